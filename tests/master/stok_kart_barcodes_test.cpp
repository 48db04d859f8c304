// The barcodes of the stock card on a real company database: the generated main barcode,
// and the extra barcodes added, generated, typed in place and deleted through the buttons
// of the page "Barkod Bilgileri".
#include "stok_kart_fixture.h"

#include "data/ean13_check_digit.h"
#include "db/statement.h"
#include "master/tfrm_stok_kart.h"
#include "ui/data_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using mastertest::information;
using mastertest::press;
using mastertest::question;
using mastertest::typeText;

using StokKartBarcodeTest = mastertest::StokKartFixture;

// Whether a text is a code the generator may make: 13 digits, "869", no 9 among the random
// digits, and the EAN-13 check digit last.
::testing::AssertionResult generatedCode(const QString& code) {
    // Positions 3 to 11 are the nine digits between the prefix and the check digit, and none of
    // them may be 9.
    if (code.size() != 13 || !code.startsWith(u"869"_s) || code.mid(3, 9).contains(u'9'))
        return ::testing::AssertionFailure() << code.toStdString();
    // The check digit is recomputed from the first twelve characters and compared with the last
    // one.
    if (data::ean13CheckDigit(QStringView(code).left(12)) != code.at(12).digitValue())
        return ::testing::AssertionFailure() << code.toStdString() << ": check digit";
    return ::testing::AssertionSuccess();
}

// Card 1 is the filled card, whose stored barcode 8690000000017 the generated one must replace.
TEST_F(StokKartBarcodeTest, MainBarcodeIsGeneratedAndReplacesTheOldOneWithoutAQuestion) {
    addFilledCard();
    withChangedCard(1, [&](TFrm_Stok_Kart& card) {
        // A name typed just before reaches the database with the code.
        QTest::mouseClick(field(card, "STOK_ADI"), Qt::LeftButton);
        // Ctrl+A selects the current name, so the typed text replaces it.
        press(Qt::Key_A, Qt::ControlModifier);
        typeText(u"Kalem"_s);
        click(card, "otomatikBarkod");
        const QString first = stok().text(u"BARKOD"_s);
        EXPECT_TRUE(generatedCode(first));
        EXPECT_NE(first, u"8690000000017"_s);
        EXPECT_EQ(shownText(card, "BARKOD"), first);
        EXPECT_EQ(stok().state(), db::Dataset::State::Edit);
        // pendingCount sees the card's unsaved row, which already holds both the generated barcode
        // and the name typed just before.
        EXPECT_EQ(pendingCount(u"select count(*) from stok where barkod = '%1' and "
                               "stok_adi = 'Kalem'"_s.arg(first)),
                  1);
        // A second click replaces the first code without a question, and the card stays in edit
        // until kaydet commits the second code.
        click(card, "otomatikBarkod");
        const QString second = stok().text(u"BARKOD"_s);
        EXPECT_TRUE(generatedCode(second));
        EXPECT_TRUE(messages.messages().empty());
        click(card, "kaydet");
        EXPECT_EQ(committedScalar(u"select barkod from stok"_s).toString(), second);
    });
}

TEST_F(StokKartBarcodeTest, ExtraBarcodeGeneratorNeedsARow) {
    withNewCard([&](TFrm_Stok_Kart& card) {
        // Page 2 is Barkod Bilgileri. With no barcode row, the generator only shows an information
        // message and writes nothing.
        showPage(card, 2);
        click(card, "ekBarkodOlustur");
        EXPECT_EQ(messages.messages(),
                  std::vector{information(u"Bilgi"_s, u"Kayıt Bulunamadı !"_s)});
        EXPECT_EQ(pendingCount(u"select count(*) from barkod"_s), 0);
        EXPECT_EQ(card.barcodeGrid()->rowCount(), 0);

        messages.clear();
        // Once barkodEkle adds a row, the generator fills that row. The row belongs to the new
        // card, whose id is 100 after the fixture's sequence restart.
        click(card, "barkodEkle");
        click(card, "ekBarkodOlustur");
        EXPECT_TRUE(messages.messages().empty());
        const QString code = barcodes().text(u"BARKOD"_s);
        EXPECT_TRUE(generatedCode(code));
        EXPECT_EQ(
            pendingCount(
                u"select count(*) from barkod where barkod = '%1' and stok_id = 100"_s.arg(code)),
            1);
        EXPECT_EQ(card.barcodeGrid()->displayText(0, u"BARKOD"_s), code);
        click(card, "iptal");
    });
}

TEST_F(StokKartBarcodeTest, BarkodEkleTwiceThenIptalLeavesNoTrace) {
    withNewCard([&](TFrm_Stok_Kart& card) {
        showPage(card, 2);
        // The two rows and the new card's stok row exist only in the open transaction; iptal
        // rejects the dialog, and nothing remains, committed or pending.
        click(card, "barkodEkle");
        click(card, "barkodEkle");
        EXPECT_EQ(card.barcodeGrid()->rowCount(), 2);
        EXPECT_EQ(pendingCount(u"select count(*) from barkod where stok_id = 100"_s), 2);
        EXPECT_EQ(pendingCount(u"select count(*) from stok"_s), 1);
        click(card, "iptal");
        EXPECT_EQ(card.result(), QDialog::Rejected);
    });
    EXPECT_EQ(committedScalar(u"select count(*) from barkod"_s).toInt(), 0);
    EXPECT_EQ(committedScalar(u"select count(*) from stok"_s).toInt(), 0);
    EXPECT_EQ(pendingCount(u"select count(*) from stok"_s), 0);
}

TEST_F(StokKartBarcodeTest, ExtraBarcodeIsTypedInPlaceAndSaved) {
    withNewCard([&](TFrm_Stok_Kart& card) {
        // Typing before any click goes to the card's focused field, which is saved as the stock
        // code KOD.
        typeText(u"KOD"_s);
        showPage(card, 2);
        click(card, "barkodEkle");
        // The new row's code cell is open for typing.
        EXPECT_EQ(card.barcodeGrid()->currentField(), u"BARKOD"_s);
        typeText(u"4006381333931"_s);
        press(Qt::Key_Return);
        EXPECT_EQ(card.barcodeGrid()->currentField(), u"BIRIM"_s);
        // F2 opens the unit editor, and the saved row shows Kol becoming Koli.
        press(Qt::Key_F2);
        typeText(u"Kol"_s);
        press(Qt::Key_Return);
        EXPECT_EQ(card.barcodeGrid()->currentField(), u"KATSAYI"_s);
        typeText(u"12"_s);
        press(Qt::Key_Return);
        click(card, "kaydet");
    });
    // katsayi is stored with four decimals, so 12 reads back as 12.0000.
    EXPECT_EQ(committedColumn(u"select stok_id || '|' || barkod || '|' || birim || '|' || katsayi "
                              "from barkod"_s),
              QStringList{u"100|4006381333931|Koli|12.0000"_s});
    EXPECT_EQ(committedColumn(u"select stok_kodu from stok"_s), QStringList{u"KOD"_s});
}

TEST_F(StokKartBarcodeTest, ExtraBarcodeCellsAreAlwaysOpenForTyping) {
    // Card 1 gets barcode 10 (Adet, multiplier 1) and barcode 11 (Koli, 12).
    addFilledCard(2);
    // A unit deleted from its list since: the barcode still holds its name.
    executeCommitted(u"update barkod set birim = 'Kutu' where id = 10"_s);
    withChangedCard(1, [&](TFrm_Stok_Kart& card) {
        showPage(card, 2);
        ui::DataGrid* grid = card.barcodeGrid();
        QTableView* view = grid->view(ui::GridBand::Middle);
        const auto clickCell = [&](int row, const QString& field) {
            const QModelIndex cell = view->model()->index(row, grid->columnIndex(field));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(cell).center());
        };
        // The editor opens once the click or key that moved the cell is done.
        const auto openEditor = [] {
            QCoreApplication::processEvents();
            return QApplication::focusWidget();
        };
        EXPECT_EQ(grid->displayText(0, u"BIRIM"_s), u"Kutu"_s);
        // One click opens a cell; passing through the unit keeps the unlisted name.
        clickCell(0, u"BIRIM"_s);
        auto* unit = qobject_cast<QComboBox*>(openEditor());
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->currentText(), u"Kutu"_s);
        clickCell(1, u"KATSAYI"_s);
        auto* multiplier = qobject_cast<QLineEdit*>(openEditor());
        ASSERT_NE(multiplier, nullptr);
        // In the quantity format's edit form, with the company's decimals (none here).
        EXPECT_EQ(multiplier->text(), u"12"_s);
        // The cell the arrows move to is open too.
        typeText(u"6"_s);
        // Up commits 6 to row 1 and moves to row 0's multiplier, whose editor opens showing 1.
        press(Qt::Key_Up);
        multiplier = qobject_cast<QLineEdit*>(openEditor());
        ASSERT_NE(multiplier, nullptr);
        EXPECT_EQ(grid->currentRow(), 0);
        EXPECT_EQ(grid->currentField(), u"KATSAYI"_s);
        EXPECT_EQ(multiplier->text(), u"1"_s);
        click(card, "kaydet");
    });
    // Row 10 keeps the unlisted Kutu and its multiplier 1, and row 11 gets the 6 typed over 12.
    EXPECT_EQ(committedColumn(u"select birim || '|' || katsayi from barkod order by id"_s),
              (QStringList{u"Kutu|1.0000"_s, u"Koli|6.0000"_s}));
}

TEST_F(StokKartBarcodeTest, BarkodSilAsksAndDeletesTheCurrentRow) {
    addFilledCard(2);
    withChangedCard(1, [&](TFrm_Stok_Kart& card) {
        showPage(card, 2);
        ui::DataGrid* grid = card.barcodeGrid();
        ASSERT_EQ(grid->rowCount(), 2);
        // Deletion asks first: No keeps both rows, and each Yes deletes only the current row, so
        // two rows take two answered clicks.
        messages.queueAnswer(data::MessageAnswer::No);
        click(card, "barkodSil");
        EXPECT_EQ(messages.messages(),
                  std::vector{question(u"Seçili kaydı silmek istiyor musunuz ?"_s)});
        EXPECT_EQ(grid->rowCount(), 2);

        messages.queueAnswer(data::MessageAnswer::Yes);
        click(card, "barkodSil");
        messages.queueAnswer(data::MessageAnswer::Yes);
        click(card, "barkodSil");
        EXPECT_EQ(grid->rowCount(), 0);
        EXPECT_EQ(pendingCount(u"select count(*) from barkod"_s), 0);

        messages.clear();
        // With the grid empty, a further click shows only an information message.
        click(card, "barkodSil");
        EXPECT_EQ(messages.messages(),
                  std::vector{information(u"Bilgi"_s, u"Silinecek kayıt bulunumadı !"_s)});
        click(card, "iptal");
    });
    // iptal drops the deletions, so both committed barcodes remain.
    EXPECT_EQ(committedScalar(u"select count(*) from barkod"_s).toInt(), 2);
}

} // namespace
