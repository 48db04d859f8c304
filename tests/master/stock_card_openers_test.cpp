// The ways the stock card is opened - for inspection, as a copy, for a change - and the
// picture viewer, over a real company database.
#include "stok_kart_fixture.h"

#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "master/stock_card_openers.h"
#include "master/tfrm_resim_goster.h"
#include "ui/data_grid.h"
#include "ui/db_image_edit.h"
#include "ui/modal_runner.h"

#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using mastertest::information;
using mastertest::press;
using mastertest::typeText;

// Adds inspect and copy openers beside the fixture's withChangedCard. Each one passes an opener to
// withCard, together with the steps to run on the card that opens.
class StockCardOpenersTest : public mastertest::StokKartFixture {
protected:
    void withInspectedCard(qint64 stokId, const Steps& steps) {
        withCard(
            [this, stokId] { master::inspectStockCard(master, company, stokId, mainWindow.get()); },
            steps);
    }
    void withCopiedCard(qint64 sourceId, const Steps& steps) {
        withCard([this,
                  sourceId] { master::copyStockCard(master, company, sourceId, mainWindow.get()); },
                 steps);
    }

    // The picture is stored as JPEG in a committed transaction, so the openers' own transactions
    // read it.
    void setCommittedPicture(qint64 stokId, const QImage& image) {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, "JPG"));
        db::Transaction transaction(company.IBDatabase);
        db::execute(transaction, u"update stok set urun_resmi = :resim where id = :id"_s,
                    {{u"resim"_s, jpeg}, {u"id"_s, stokId}});
        transaction.commit();
    }

    // Every column of a card but its key, as text, for comparing a copy with its source.
    QString cardWithoutKey(qint64 id) {
        // SQL's || yields NULL if any column is NULL, so the result is non-empty only when every
        // column is filled. The picture is compared by its byte length alone.
        return committedScalar(
                   u"select stok_kodu || '|' || stok_adi || '|' || stok_grup_id || '|' || "
                   "uretici_kodu || '|' || barkod || '|' || uretici || '|' || stok_tipi || '|' || "
                   "marka || '|' || model || '|' || birim || '|' || raf || '|' || kdv || '|' || "
                   "alis_fiyat || '|' || satis_fiyat || '|' || ozelkod1 || '|' || ozelkod2 || "
                   "'|' || ozelkod3 || '|' || agirlik || '|' || goz || '|' || \"MINIMUM\" || "
                   "'|' || maksimum || '|' || notlar || '|' || octet_length(urun_resmi) "
                   "from stok where id = %1"_s.arg(id))
            .toString();
    }
    // Each extra barcode appears as barkod|birim|katsayi, in key order, so a copy's rows can be
    // compared with its source's rows.
    QStringList barcodesOf(qint64 id) {
        return committedColumn(u"select barkod || '|' || birim || '|' || katsayi from barkod "
                               "where stok_id = %1 order by id"_s.arg(id));
    }
};

TEST_F(StockCardOpenersTest, InspectedCardCannotBeChangedOrSaved) {
    // Card 1, KLM-01, with two extra barcodes.
    addFilledCard(2);
    withInspectedCard(1, [&](TFrm_Stok_Kart& card) {
        // During inspection only iptal and depoDurum stay enabled, and both datasets refuse
        // changes.
        EXPECT_EQ(card.mode(), master::CardMode::Inspect);
        EXPECT_FALSE(button(card, "yeni")->isEnabled());
        EXPECT_FALSE(button(card, "kaydet")->isEnabled());
        EXPECT_TRUE(button(card, "iptal")->isEnabled());
        EXPECT_TRUE(button(card, "depoDurum")->isEnabled());
        EXPECT_FALSE(company.Tbl_Stok_Kart.canModify());
        EXPECT_FALSE(company.Tbl_Stok_Barkod.canModify());

        auto* code = static_cast<QLineEdit*>(field(card, "STOK_KODU"));
        EXPECT_EQ(code->text(), u"KLM-01"_s);
        QTest::mouseClick(code, Qt::LeftButton);
        // The typed X is dropped, and the card dataset stays in Browse.
        typeText(u"X"_s);
        EXPECT_EQ(code->text(), u"KLM-01"_s);
        EXPECT_EQ(company.Tbl_Stok_Kart.state(), db::Dataset::State::Browse);

        // A command that would change the card is refused by the database layer.
        click(card, "otomatikBarkod");
        // The refused change shows one error message, and the grid keeps its two rows.
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].icon, data::MessageIcon::Error);
        EXPECT_EQ(card.barcodeGrid()->rowCount(), 2);
        // Clicking the disabled button does nothing.
        QTest::mouseClick(button(card, "kaydet"), Qt::LeftButton);
        EXPECT_TRUE(card.isVisible());
        // Closing the card is still possible during inspection.
        click(card, "iptal");
    });
    // The committed card keeps its code and its main barcode.
    EXPECT_EQ(committedColumn(u"select stok_kodu || '|' || barkod from stok"_s),
              QStringList{u"KLM-01|8690000000017"_s});
    EXPECT_EQ(barcodesOf(1).size(), 2);
    // The datasets may change rows again for the next card.
    EXPECT_TRUE(company.Tbl_Stok_Kart.canModify());
    EXPECT_TRUE(company.Tbl_Stok_Barkod.canModify());
    EXPECT_FALSE(company.Tbl_Stok_Kart.isOpen());

    // A card changed afterwards is editable again.
    withChangedCard(1, [&](TFrm_Stok_Kart& card) {
        // Opening the same card for a change is not held back by the earlier inspection.
        EXPECT_EQ(card.mode(), master::CardMode::Editable);
        typeText(u"B"_s); // over the selected code
        click(card, "kaydet");
    });
    // The saved code is the single B typed over the selection.
    EXPECT_EQ(committedScalar(u"select stok_kodu from stok"_s).toString(), u"B"_s);
}

TEST_F(StockCardOpenersTest, CopyTakesEveryColumnAndTheExtraBarcodesUntilIptal) {
    addFilledCard(3);
    // A 40 by 30 picture is put on card 1 so that the copy can be checked for it.
    setCommittedPicture(1, QImage(40, 30, QImage::Format_RGB32));
    withCopiedCard(1, [&](TFrm_Stok_Kart& card) {
        // The copy is a new row with key 100, already in Edit, showing the source's code, picture
        // and three extra barcodes.
        EXPECT_EQ(company.Tbl_Stok_Kart.value(u"ID"_s).toLongLong(), 100);
        EXPECT_EQ(company.Tbl_Stok_Kart.state(), db::Dataset::State::Edit);
        EXPECT_EQ(static_cast<QLineEdit*>(field(card, "STOK_KODU"))->text(), u"KLM-01"_s);
        EXPECT_EQ(card.picture()->image().size(), QSize(40, 30));
        EXPECT_EQ(card.barcodeGrid()->rowCount(), 3);
        // The copied barcodes and the new card are already written, but they are pending in the
        // editing transaction.
        EXPECT_EQ(pendingCount(u"select count(*) from barkod where stok_id = 100"_s), 3);
        EXPECT_EQ(pendingCount(u"select count(*) from stok"_s), 2);
        click(card, "iptal");
    });
    // After iptal nothing of the copy is committed, and the pending count of 3 shows that the
    // copied barcodes were discarded as well.
    EXPECT_EQ(committedScalar(u"select count(*) from stok"_s).toInt(), 1);
    EXPECT_EQ(committedScalar(u"select count(*) from barkod"_s).toInt(), 3);
    EXPECT_EQ(pendingCount(u"select count(*) from barkod"_s), 3);
}

TEST_F(StockCardOpenersTest, SavedCopyEqualsItsSourceButForTheKey) {
    addFilledCard(3);
    setCommittedPicture(1, QImage(40, 30, QImage::Format_RGB32));
    withCopiedCard(1, [&](TFrm_Stok_Kart& card) { click(card, "kaydet"); });
    // Saving commits the copy beside its source.
    EXPECT_EQ(committedColumn(u"select id from stok order by id"_s),
              (QStringList{u"1"_s, u"100"_s}));
    // Guards the comparison below, since two NULL results would compare equal.
    EXPECT_FALSE(cardWithoutKey(1).isEmpty());
    EXPECT_EQ(cardWithoutKey(100), cardWithoutKey(1));
    const QStringList source = barcodesOf(1);
    ASSERT_EQ(source.size(), 3);
    // The barcode, unit and factor of each extra barcode are copied.
    EXPECT_EQ(barcodesOf(100), source);
}

TEST_F(StockCardOpenersTest, CopyOfACardWithoutExtraBarcodes) {
    addFilledCard(0);
    withCopiedCard(1, [&](TFrm_Stok_Kart& card) {
        // With no extra barcodes, the copy's grid is empty and saving adds none.
        EXPECT_EQ(card.barcodeGrid()->rowCount(), 0);
        click(card, "kaydet");
    });
    EXPECT_EQ(cardWithoutKey(100), cardWithoutKey(1));
    EXPECT_TRUE(barcodesOf(100).isEmpty());
}

TEST_F(StockCardOpenersTest, ACardGoneMeanwhileIsToldAndNoCardOpens) {
    // Another copy of the program may have deleted the card the list still shows; an
    // empty card would make a new card of the first keystroke.
    int shown = 0;
    // Counts any modal dialog; none may appear when the card is missing.
    const ui::ScopedModalHandler handler([&](QDialog&) {
        ++shown;
        return int(QDialog::Rejected);
    });
    QWidget* parent = mainWindow.get();
    // Card 42 does not exist, so each opener returns false.
    EXPECT_FALSE(master::copyStockCard(master, company, 42, parent));
    EXPECT_FALSE(master::changeStockCard(master, company, 42, parent));
    EXPECT_FALSE(master::inspectStockCard(master, company, 42, parent));
    EXPECT_EQ(shown, 0);
    // Each opener reports the missing card once, in the order the openers were called.
    EXPECT_EQ(messages.messages(), (std::vector{information(u"Bilgi"_s, u"Kayıt bulunamadı !"_s),
                                                information(u"Bilgi"_s, u"Kayıt bulunumadı !"_s),
                                                information(u"Bilgi"_s, u"Kayıt bulunumadı !"_s)}));
    // The failed openers leave the card dataset closed, modifiable and with nothing pending.
    EXPECT_FALSE(company.Tbl_Stok_Kart.isOpen());
    EXPECT_TRUE(company.Tbl_Stok_Kart.canModify());
    EXPECT_TRUE(company.Tbl_Stok_Barkod.canModify());
    EXPECT_EQ(pendingCount(u"select count(*) from stok"_s), 0);
}

TEST_F(StockCardOpenersTest, ChangedCardShowsOnlyItsOwnExtraBarcodes) {
    addFilledCard(2);
    executeCommitted(u"insert into stok (id, stok_kodu) values (2, 'BAŞKA')"_s);
    executeCommitted(u"insert into barkod (id, stok_id, barkod) values (90, 2, '111')"_s);
    withChangedCard(2, [&](TFrm_Stok_Kart& card) {
        EXPECT_EQ(static_cast<QLineEdit*>(field(card, "STOK_KODU"))->text(), u"BAŞKA"_s);
        // Card 1's two barcodes must not appear under card 2.
        ASSERT_EQ(card.barcodeGrid()->rowCount(), 1);
        EXPECT_EQ(card.barcodeGrid()->displayText(0, u"BARKOD"_s), u"111"_s);
        click(card, "iptal");
    });
}

TEST_F(StockCardOpenersTest, PictureViewerStartsAtTheOwnSizeAndSwitches) {
    addFilledCard();
    setCommittedPicture(1, QImage(240, 180, QImage::Format_RGB32));
    // A list on Tr_List whose current row is card 1 with its picture; this is what the viewer
    // receives.
    db::Dataset list(company.Tr_List);
    list.setSelectSql(u"select * from stok"_s);
    list.open();
    bool shown = false;
    {
        // The handler receives the viewer when it opens; it shows the viewer, works it, and
        // returns its result.
        const ui::ScopedModalHandler handler([&](QDialog& dialog) {
            shown = true;
            auto* viewer = qobject_cast<TFrm_Resim_Goster*>(&dialog);
            EXPECT_NE(viewer, nullptr);
            if (!viewer)
                return int(QDialog::Rejected);
            EXPECT_EQ(dialog.parentWidget(), mainWindow.get());
            dialog.show();
            activate(dialog);
            EXPECT_EQ(dialog.windowTitle(), u"Resim Göster"_s);
            EXPECT_TRUE(dialog.isSizeGripEnabled());
            ui::DbImageEdit* picture = viewer->picture();
            EXPECT_EQ(picture->image().size(), QSize(240, 180));
            // The viewer starts at the picture's own size, not fitted to the window.
            EXPECT_FALSE(picture->fitToWindow());
            // The whole picture is in view at first.
            EXPECT_GE(picture->viewport()->width(), 240);
            EXPECT_GE(picture->viewport()->height(), 180);
            const auto pushButton = [&](const char* name) {
                return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
            };
            EXPECT_EQ(pushButton("orjinalBoyut")->text(), u"Orjinal &Boyut"_s);
            EXPECT_EQ(pushButton("sigdir")->text(), u"&Sığdır"_s);
            EXPECT_EQ(pushButton("kapat")->text(), u"&Kapat"_s);
            // sigdir fits the picture to the window, and orjinalBoyut returns it to its own size.
            QTest::mouseClick(pushButton("sigdir"), Qt::LeftButton);
            EXPECT_TRUE(picture->fitToWindow());
            QTest::mouseClick(pushButton("orjinalBoyut"), Qt::LeftButton);
            EXPECT_FALSE(picture->fitToWindow());
            // The list's row is not the viewer's to change.
            EXPECT_FALSE(picture->clear());
            // Escape closes the viewer.
            press(Qt::Key_Escape);
            EXPECT_FALSE(dialog.isVisible());
            return dialog.result();
        });
        master::showPicture(list, mainWindow.get());
    }
    EXPECT_TRUE(shown);
    // The list is left in Browse with its picture in place.
    EXPECT_EQ(list.state(), db::Dataset::State::Browse);
    EXPECT_FALSE(list.isNull(u"URUN_RESMI"_s));
}

} // namespace
