// The movement list driven with real keys and clicks on a real company database: the
// transfer's two rows and the rules for deleting them, deleting a line out of every
// balance, the place of use of the line, "Temizle", typed quotes and wildcards, the preset
// of the stock list's "Ürün Hareket", the line's document, rights, the report dates and
// the layout file.
#include "documents/show_movements.h"
#include "documents/tfrm_hareket.h"
#include "line_fixture.h"
#include "movement_fixture.h"

#include "data/demo_data.h"
#include "data/paths.h"
#include "db/decimal.h"
#include "documents/filter_date_edit.h"
#include "documents/tfrm_islem.h"
#include "master/tfrm_stok_liste.h"
#include "reports/print/report_marks.h"
#include "support/date_typing_check.h"
#include "ui/data_grid.h"
#include "ui/grid_row_model.h"
#include "ui/layout_store.h"
#include "ui/modal_runner.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using mastertest::information;
using mastertest::press;
using mastertest::question;
using mastertest::typeText;
using mastertest::warning;

// Asked before every delete this screen makes; several tests expect it as the first message.
const QString deleteQuestion = u"Seçili kaydı silmek istiyor musunuz ?"_s;

// Drives TFrm_Hareket over the lines the movement fixture stores. The tests rely on that data:
// nine lines, the transfer T-1 with line IDs 5 and 51, and the documents with IDs 2 and 3.
class HareketTest : public movementtest::MovementFixture {
protected:
    // Layout files go to a temporary program folder. The movement list starts unmarked, so its
    // dates feed no report unless a test marks it.
    void SetUp() override {
        MovementFixture::SetUp();
        data::setProgramFolder(program.path());
        reports::setMarked(reports::ReportSource::MovementList, false);
    }

    void TearDown() override {
        // The screen is destroyed while the temporary program folder is still set, before the
        // folder is reset.
        screen.reset();
        data::setProgramFolder({});
        MovementFixture::TearDown();
    }

    void open() {
        // Signs in only when no test has already signed in as a particular user.
        if (!master.Tbl_Kullanicilar.isOpen())
            signIn();
        screen = std::make_unique<TFrm_Hareket>(master, company);
        screen->show();
        screen->activateWindow();
        // The check waits until the screen is the active window, so clicks and keys reach it.
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return QApplication::activeWindow() == screen.get(); }));
        // Caches the new screen's grid, which each open() replaces.
        grid = screen->grid();
    }

    template <typename Widget = QWidget> Widget* child(const char* name) const {
        auto* found = screen->findChild<Widget*>(QString::fromLatin1(name));
        // EXPECT instead of ASSERT: a missing child fails the test but returns nullptr to the
        // caller.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(const char* name) { test::clickNamed(*screen, name); }
    // Types into a filter and presses Enter there.
    void search(const char* editor, const QString& text) {
        test::typeAndEnter(child(editor), text);
    }
    // Moves a closed drop-down with the arrow keys until it shows `text`.
    void choose(const char* comboName, const QString& text) {
        test::chooseByKeys(child<QComboBox>(comboName), text);
    }

    // One text per row of the grid: "Evrak No", "Ürün Kodu", "Depo", "Transfer" and
    // "Giriş/Çıkış" as shown.
    QStringList shownRows() const {
        // Rows are joined with " | ", so one list comparison checks both order and content.
        QStringList rows;
        for (int row = 0; row < grid->rowCount(); ++row) {
            QStringList cells;
            for (const QString& field :
                 {u"EVRAK_NO"_s, u"STOK_KODU"_s, u"DEPO_ADI"_s, u"TRANSFER"_s, u"GIRIS_CIKIS"_s})
                cells.append(grid->displayText(row, field));
            rows.append(cells.join(u" | "_s));
        }
        return rows;
    }

    // Clicks the product name cell of a row, which makes it the current line.
    void clickRow(int row) {
        // The click goes to the centre of the "STOK_ADI" cell in the middle band. scrollTo first
        // makes sure the cell is on screen, so its rectangle is valid.
        QTableView* view = grid->view(ui::GridBand::Middle);
        const QModelIndex cell = grid->rowModel().index(row, grid->columnIndex(u"STOK_ADI"_s));
        view->scrollTo(cell);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    }
    int rowOfLine(qint64 id) const {
        // Looks a line up by its ID among the records the search returned. It returns -1 and fails
        // the test when the line is absent.
        const db::Dataset& list = screen->dataset();
        for (int row = 0; row < list.recordCount(); ++row)
            if (list.value(row, list.fieldIndex(u"ID"_s)).toLongLong() == id)
                return row;
        ADD_FAILURE() << "line " << id << " not listed";
        return -1;
    }

    // The committed balance of a stock, summed here over its lines: in one warehouse or in
    // all of them.
    db::Decimal balance(qint64 stokId, std::optional<qint64> depoId = std::nullopt) {
        // coalesce makes a stock or warehouse without lines count as 0 instead of null.
        QString sql = u"select coalesce(sum(giris), 0) - coalesce(sum(cikis), 0) from "
                      u"islem_satir where stok_id = %1"_s.arg(stokId);
        if (depoId)
            sql += u" and depo_id = %1"_s.arg(*depoId);
        return committedScalar(sql).value<db::Decimal>();
    }
    qint64 committedLines() {
        return committedScalar(u"select count(*) from islem_satir"_s).toLongLong();
    }

    // The temporary folder lives as long as the fixture, so layout files written on closing
    // survive a reopen within one test.
    test::TempFolder program;
    std::unique_ptr<TFrm_Hareket> screen;
    ui::DataGrid* grid = nullptr;
};

// "Evrak Tarihi", both editors, typed as users type dates.
TEST_F(HareketTest, DatesTakeEveryUsualWayOfTypingThem) {
    open();
    {
        SCOPED_TRACE("first date");
        // The lambdas read the filter dates the screen will search with.
        test::checkDateTyping({child<documents::FilterDateEdit>("deFTarih"),
                               [this] { return screen->filter().ftarih; }},
                              messages);
    }
    {
        SCOPED_TRACE("last date");
        test::checkDateTyping({child<documents::FilterDateEdit>("deETarih"),
                               [this] { return screen->filter().etarih; }},
                              messages);
    }
}

TEST_F(HareketTest, LooksAsDesigned) {
    open();
    EXPECT_EQ(screen->windowTitle(), u"Ürün Hareket Listesi"_s);
    EXPECT_EQ(child<QLabel>("baslik")->text(), u"ÜRÜN HAREKET LİSTESİ"_s);
    // The full list of captions in order, 35 in all, so a column that is added, dropped or moved
    // fails the test.
    const QStringList captions{u"Evrak No"_s,      u"Evrak Tarihi"_s,  u"Saat"_s,
                               u"Ürün Kodu"_s,     u"Ürün Adı"_s,      u"Miktar"_s,
                               u"Birim"_s,         u"Birim Fiyat"_s,   u"Tutar"_s,
                               u"Transfer"_s,      u"Transfer Depo"_s, u"Cari Hesap"_s,
                               u"Depo"_s,          u"Sarf Yeri"_s,     u"Barkod"_s,
                               u"Üretici Kodu"_s,  u"Üretici"_s,       u"Marka"_s,
                               u"Model"_s,         u"Özel Alan 1"_s,   u"Özel Alan 2"_s,
                               u"Özel Alan 3"_s,   u"Ürün Tipi"_s,     u"Ürün Grubu"_s,
                               u"Raf"_s,           u"Göz"_s,           u"İşlem Tipi"_s,
                               u"Teslim Eden"_s,   u"Teslim Alan"_s,   u"Gönderim Tarihi"_s,
                               u"Teslim Tarihi"_s, u"Teslim Şekli"_s,  u"Teslim Yeri"_s,
                               u"Notlar"_s,        u"Giriş/Çıkış"_s};
    QStringList shown;
    for (int i = 0; i < grid->columnCount(); ++i)
        shown.append(grid->columnCaption(i));
    EXPECT_EQ(shown, captions);
    // "Barkod" has a column but is hidden at first.
    EXPECT_FALSE(grid->isColumnVisible(grid->columnIndex(u"BARKOD"_s)));
    EXPECT_EQ(grid->column(grid->columnIndex(u"EVRAK_NO"_s)).band, ui::GridBand::Left);
    EXPECT_EQ(grid->column(grid->columnIndex(u"SAAT"_s)).band, ui::GridBand::Left);
    EXPECT_EQ(grid->column(grid->columnIndex(u"GIRIS_CIKIS"_s)).band, ui::GridBand::Right);
    // The look-ups offer nothing chosen first, then their lists; "Tümü" is chosen.
    EXPECT_EQ(child<QComboBox>("cbDepo")->count(), 3);
    // Index 0 of each look-up is the empty choice, so cbDepo's 3 items are that choice and two
    // warehouses, and Bahçe is the second place of use.
    EXPECT_EQ(child<QComboBox>("cbSarfYeri")->itemText(2), u"Bahçe"_s);
    EXPECT_EQ(child<QComboBox>("cbGirisCikis")->currentText(), u"Tümü"_s);
    EXPECT_TRUE(child<QPushButton>("btnYazdir")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("btnCiktiTasarla")->isEnabled());
    // The cursor starts in the document-number editor.
    EXPECT_EQ(QApplication::focusWidget(), child("edEvrakNo"));
    // Nothing is searched until asked.
    EXPECT_FALSE(screen->dataset().isOpen());
}

TEST_F(HareketTest, ATransferShowsTwoEvetRowsInItsTwoWarehouses) {
    open();
    click("btnSorgula");
    // The transfer T-1 appears twice, both times as EVET: as an issue from Merkez and as a receipt
    // in Şube.
    EXPECT_EQ(shownRows(), (QStringList{
                               u"2012-5 | A1 | Merkez | HAYIR | Ürün Giriş"_s,
                               u"2012-5 | A10 | Merkez | HAYIR | Ürün Giriş"_s,
                               u"A12 | A1 | Merkez | HAYIR | Ürün Çıkış"_s,
                               u"A12 | B2 | Merkez | HAYIR | Ürün Çıkış"_s,
                               u"T-1 | A1 | Merkez | EVET | Ürün Çıkış"_s,
                               u"a'b | C'D | Şube | HAYIR | Ürün Giriş"_s,
                               u"a'b | %' OR 1=1 -- | Şube | HAYIR | Ürün Giriş"_s,
                               u"x_y | B2 | Şube | HAYIR | Ürün Giriş"_s,
                               u"T-1 | A1 | Şube | EVET | Ürün Giriş"_s,
                           }));
    const int issuing = rowOfLine(5);
    EXPECT_EQ(grid->displayText(issuing, u"TRANSFERDEPO"_s), u"Şube"_s);
    EXPECT_EQ(grid->displayText(issuing, u"EVRAK_NO"_s), u"T-1"_s);
    EXPECT_EQ(grid->displayText(0, u"TARIH"_s), u"10.01.2024"_s);
    EXPECT_EQ(grid->displayText(0, u"UNVANI"_s), u"İPEK TEKSTİL"_s);
    EXPECT_EQ(grid->displayText(0, u"SARFYERI"_s), u"Atölye"_s);
    EXPECT_EQ(grid->displayText(1, u"SARFYERI"_s), u"Bahçe"_s);
    EXPECT_EQ(grid->displayText(0, u"ISLEM_TIPI"_s), u"Alış"_s);
    EXPECT_EQ(grid->displayText(0, u"PR_NAME"_s), u"Vida"_s);
    EXPECT_EQ(grid->displayText(0, u"BIRIM"_s), u"Adet"_s);
}

TEST_F(HareketTest, TheReceivingLineIsRefusedAfterTheQuestion) {
    open();
    click("btnSorgula");
    clickRow(rowOfLine(51));
    const qint64 before = committedLines();
    messages.queueAnswer(data::MessageAnswer::Yes);
    click("btnSil");
    // The question is asked first and the refusal comes after the answer; nothing is deleted and
    // all nine rows stay.
    EXPECT_EQ(messages.messages(), (std::vector<data::Message>{
                                       question(deleteQuestion),
                                       information(u"Bilgi"_s, u"Transfer işlemi Silinemez !"_s)}));
    EXPECT_EQ(committedLines(), before);
    EXPECT_EQ(grid->rowCount(), 9);
}

TEST_F(HareketTest, TheIssuingLineTakesItsReceivingLineWithIt) {
    open();
    click("btnSorgula");
    // Before the delete, stock 1 holds 5 in Merkez and 2 in Şube.
    EXPECT_EQ(balance(1, merkez), linetest::dec("5"));
    EXPECT_EQ(balance(1, sube), linetest::dec("2"));
    clickRow(rowOfLine(5));
    messages.queueAnswer(data::MessageAnswer::Yes);
    click("btnSil");
    EXPECT_EQ(messages.messages(), std::vector<data::Message>{question(deleteQuestion)});
    // Permanent at once, and the list read again.
    EXPECT_EQ(committedScalar(u"select count(*) from islem_satir where islem_id = 3"_s).toInt(), 0);
    EXPECT_EQ(committedScalar(u"select count(*) from islem where id = 3"_s).toInt(), 1);
    // Removing the issue of 2 raises Merkez from 5 to 7. Removing the receipt takes Şube from 2 to
    // 0. The header of document 3 stays, with no lines.
    EXPECT_EQ(balance(1, merkez), linetest::dec("7"));
    EXPECT_EQ(balance(1, sube), linetest::dec("0"));
    EXPECT_EQ(balance(1), linetest::dec("7"));
    // Both T-1 rows leave the list, so 9 become 7.
    EXPECT_EQ(grid->rowCount(), 7);
    EXPECT_FALSE(shownRows().join(u'\n').contains(u"T-1"_s));
}

TEST_F(HareketTest, DeletingALineTakesItOutOfEveryBalance) {
    open();
    // The lower-case "a12" finds "A12" and its two lines.
    search("edEvrakNo", u"a12"_s);
    ASSERT_EQ(grid->rowCount(), 2);
    clickRow(0); // A1 3 issued from Merkez
    // "Hayır" deletes nothing.
    click("btnSil");
    EXPECT_EQ(balance(1), linetest::dec("7"));
    messages.clear();
    messages.queueAnswer(data::MessageAnswer::Yes);
    click("btnSil");
    EXPECT_EQ(messages.messages(), std::vector<data::Message>{question(deleteQuestion)});
    // Removing the issue of 3 raises stock 1 from 7 to 10 overall and from 5 to 8 in Merkez.
    EXPECT_EQ(balance(1), linetest::dec("10"));
    EXPECT_EQ(balance(1, merkez), linetest::dec("8"));
    // Only the line: the document keeps its other line, and the list shows it alone.
    EXPECT_EQ(committedColumn(u"select stok_id from islem_satir where islem_id = 2"_s),
              QStringList{u"3"_s});
    // The list is read again by the same search, so only the document's remaining B2 line shows.
    EXPECT_EQ(shownRows(), QStringList{u"A12 | B2 | Merkez | HAYIR | Ürün Çıkış"_s});
    // The last line of a document leaves it empty, but there.
    messages.queueAnswer(data::MessageAnswer::Yes);
    click("btnSil");
    EXPECT_EQ(committedScalar(u"select count(*) from islem where id = 2"_s).toInt(), 1);
    EXPECT_EQ(balance(3), linetest::dec("4"));
    // The search "a12" now finds no lines at all.
    EXPECT_EQ(grid->rowCount(), 0);
    // Nothing left to delete.
    messages.clear();
    click("btnSil");
    EXPECT_EQ(messages.messages(), std::vector<data::Message>{
                                       information(u"Bilgi"_s, u"Silinecek kayıt bulunumadı !"_s)});
}

TEST_F(HareketTest, DeletingNeedsTheRight) {
    // Signs in as a user the fixture gives without the delete right. The warning comes without the
    // question, and all nine lines stay.
    signIn(withoutSil());
    open();
    click("btnSorgula");
    click("btnSil");
    EXPECT_EQ(messages.messages(), std::vector<data::Message>{warning(u"Yetkiniz Yok !"_s)});
    EXPECT_EQ(committedLines(), 9);
}

TEST_F(HareketTest, PlaceOfUseFindsLinesByTheirOwnPlace) {
    open();
    // Only the place of use is chosen; every other criterion is empty.
    choose("cbSarfYeri", u"Bahçe"_s);
    click("btnSorgula");
    // The header of "2012-5" names Atölye; its A10 line was moved to Bahçe.
    EXPECT_EQ(shownRows(), QStringList{u"2012-5 | A10 | Merkez | HAYIR | Ürün Giriş"_s});
    // Delete on a look-up chooses nothing again.
    child<QComboBox>("cbSarfYeri")->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Delete);
    EXPECT_EQ(child<QComboBox>("cbSarfYeri")->currentText(), QString());
    click("btnSorgula");
    // With the look-up empty again, all nine lines are found.
    EXPECT_EQ(grid->rowCount(), 9);
}

TEST_F(HareketTest, DirectionAndWarehouseFindEachSideOfTheTransfer) {
    open();
    choose("cbDepo", u"Şube"_s);
    choose("cbGirisCikis", u"Ürün Giriş"_s);
    // Enter in the code editor searches with the chosen look-ups. In Şube, only T-1's receipt is
    // an incoming line whose code contains "a1".
    search("edUrunKodu", u"a1"_s);
    EXPECT_EQ(shownRows(), QStringList{u"T-1 | A1 | Şube | EVET | Ürün Giriş"_s});
    choose("cbDepo", u"Merkez"_s);
    choose("cbGirisCikis", u"Ürün Çıkış"_s);
    // In Merkez, the outgoing lines with "a1" in their code are A12's A1 and T-1's A1. The A10
    // line is incoming, so it is not listed.
    click("btnSorgula");
    EXPECT_EQ(shownRows(), (QStringList{u"A12 | A1 | Merkez | HAYIR | Ürün Çıkış"_s,
                                        u"T-1 | A1 | Merkez | EVET | Ürün Çıkış"_s}));
}

TEST_F(HareketTest, TemizleEmptiesTheCriteriaButKeepsTheResult) {
    open();
    choose("cbDepo", u"Merkez"_s);
    choose("cbIslemTipi", u"Satış"_s);
    choose("cbGirisCikis", u"Ürün Çıkış"_s);
    choose("cbUrunGrup", u"Boya"_s);
    screen->findChild<documents::FilterDateEdit*>(u"deFTarih"_s)->setValue(QDate(2024, 1, 1));
    screen->findChild<documents::FilterDateEdit*>(u"deETarih"_s)->setValue(QDate(2024, 12, 31));
    child<QLineEdit>("edCari")->setText(u"b"_s);
    child<QLineEdit>("edUrunAdi")->setText(u"boya"_s);
    // All criteria together match the single B2 line of A12.
    search("edEvrakNo", u"a"_s);
    const QStringList found = shownRows();
    EXPECT_EQ(found, QStringList{u"A12 | B2 | Merkez | HAYIR | Ürün Çıkış"_s});
    // Chosen after the search, so "Temizle" must clear a criterion that the result never used.
    choose("cbSarfYeri", u"Atölye"_s);
    click("btnTemizle");
    EXPECT_EQ(shownRows(), found);
    // The filter as well as the editors is empty; the date editor holds no valid date.
    EXPECT_TRUE(screen->filter().isEmpty());
    EXPECT_EQ(child<QComboBox>("cbGirisCikis")->currentText(), u"Tümü"_s);
    EXPECT_EQ(child<QLineEdit>("edEvrakNo")->text(), QString());
    EXPECT_FALSE(screen->findChild<documents::FilterDateEdit*>(u"deFTarih"_s)->value().isValid());
    EXPECT_EQ(QApplication::focusWidget(), child("edEvrakNo"));
    // A deletion reads the list again by the search it shows, not by the emptied editors.
    ASSERT_EQ(found.size(), 1);
    messages.queueAnswer(data::MessageAnswer::Yes);
    // The delete re-reads the list by the search that found one line, so the list is left empty. A
    // fresh search with empty criteria then shows the other eight.
    click("btnSil");
    EXPECT_EQ(grid->rowCount(), 0);
    click("btnSorgula");
    EXPECT_EQ(grid->rowCount(), 8);
}

TEST_F(HareketTest, TypedQuotesAndWildcardsFindOnlyWhatContainsThem) {
    open();
    // The quote is matched as a character, and the two A12 lines are found by their account.
    search("edCari", u"a'b"_s);
    EXPECT_EQ(shownRows(), (QStringList{u"A12 | A1 | Merkez | HAYIR | Ürün Çıkış"_s,
                                        u"A12 | B2 | Merkez | HAYIR | Ürün Çıkış"_s}));
    child<QLineEdit>("edCari")->clear();
    // The text is taken literally: "%" and "'" match only the stock code that contains them.
    search("edUrunKodu", u"%' OR 1=1 --"_s);
    EXPECT_EQ(shownRows(), QStringList{u"a'b | %' OR 1=1 -- | Şube | HAYIR | Ürün Giriş"_s});
    child<QLineEdit>("edUrunKodu")->clear();
    search("edEvrakNo", u"a'b"_s);
    EXPECT_EQ(grid->rowCount(), 2);
    // None of these searches showed a message.
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(HareketTest, DatesFilterOnlyWithBothEnds) {
    open();
    auto* from = screen->findChild<documents::FilterDateEdit*>(u"deFTarih"_s);
    auto* to = screen->findChild<documents::FilterDateEdit*>(u"deETarih"_s);
    from->setValue(QDate(2024, 3, 1));
    click("btnSorgula");
    // With only the start date set, no date bound applies and all nine lines are listed.
    EXPECT_EQ(grid->rowCount(), 9);
    to->setValue(QDate(2024, 3, 31));
    click("btnSorgula");
    EXPECT_EQ(grid->rowCount(), 4); // the transfer's two lines and "a'b"
    // Delete empties a date editor again.
    to->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Delete);
    EXPECT_FALSE(to->value().isValid());
}

TEST_F(HareketTest, OpenedForAStockFromTheStockListItSearchesAtOnce) {
    signIn();
    TFrm_Stok_Liste stockList(master, company);
    // The stock list opens the movements through showMovementsOfStock with the current stock's
    // code and name.
    stockList.setMovementOpener([&](const QString& code, const QString& name) {
        documents::showMovementsOfStock(master, company, code, name, &stockList);
    });
    stockList.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&stockList));
    auto* code = stockList.findChild<QLineEdit*>(u"edStokKodu"_s);
    code->setFocus(Qt::TabFocusReason);
    typeText(u"A1"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(stockList.dataset().text(u"STOK_KODU"_s), u"A1"_s);

    QStringList shown;
    // Starts as "unset", so a handler that never ran cannot pass for an absent variable.
    std::optional<QString> baslangic = u"unset"_s;
    // The movement list is shown modally. The handler inspects it while it is open, then rejects
    // it.
    ui::ScopedModalHandler nested([&](QDialog& dialog) {
        auto& movements = dynamic_cast<TFrm_Hareket&>(dialog);
        movements.show();
        grid = movements.grid();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&movements));
        for (int row = 0; row < grid->rowCount(); ++row)
            shown.append(grid->displayText(row, u"STOK_KODU"_s));
        EXPECT_EQ(movements.findChild<QLineEdit*>(u"edUrunKodu"_s)->text(), u"A1"_s);
        // The name is preset from the stock list's record, as "VİDA".
        EXPECT_EQ(movements.findChild<QLineEdit*>(u"edUrunAdi"_s)->text(), u"VİDA"_s);
        movements.findChild<documents::FilterDateEdit*>(u"deFTarih"_s)->setValue(QDate(2024, 1, 1));
        movements.findChild<documents::FilterDateEdit*>(u"deETarih"_s)->setValue(QDate(2024, 2, 1));
        // Not opened from the main window: its dates are not the report's.
        baslangic = reports::reportVariable(u"Baslangic"_s);
        movements.reject();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(stockList.findChild<QPushButton*>(u"btnUrunHareket"_s), Qt::LeftButton);
    // Code containing A1 and name containing VİDA: A10 "vida uzun" too.
    EXPECT_EQ(shown, (QStringList{u"A1"_s, u"A10"_s, u"A1"_s, u"A1"_s, u"A1"_s}));
    EXPECT_EQ(baslangic, std::nullopt);
}

TEST_F(HareketTest, TheStockListWithoutRowsOpensNothing) {
    signIn();
    TFrm_Stok_Liste stockList(master, company);
    int opened = 0;
    // Counts calls instead of opening anything, so the test sees whether the button tries at all.
    stockList.setMovementOpener([&opened](const QString&, const QString&) { ++opened; });
    stockList.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&stockList));
    auto* urunHareket = stockList.findChild<QPushButton*>(u"btnUrunHareket"_s);
    // Clicked before any search, and again after a search that finds nothing. Neither opens the
    // movements or shows a message.
    QTest::mouseClick(urunHareket, Qt::LeftButton); // not searched yet
    auto* code = stockList.findChild<QLineEdit*>(u"edStokKodu"_s);
    code->setFocus(Qt::TabFocusReason);
    typeText(u"yok"_s);
    press(Qt::Key_Return);
    ASSERT_TRUE(stockList.dataset().isEmpty());
    QTest::mouseClick(urunHareket, Qt::LeftButton);
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(HareketTest, OpenedFromTheMainWindowItsDatesAreTheReportVariables) {
    signIn();
    std::optional<QString> baslangic, bitis;
    // Reads the report variables while the modal list is open. It also checks that setting dates
    // alone does not run a search.
    ui::ScopedModalHandler nested([&](QDialog& dialog) {
        auto& movements = dynamic_cast<TFrm_Hareket&>(dialog);
        movements.show();
        movements.findChild<documents::FilterDateEdit*>(u"deFTarih"_s)->setValue(QDate(2024, 1, 1));
        movements.findChild<documents::FilterDateEdit*>(u"deETarih"_s)
            ->setValue(QDate(2024, 3, 31));
        baslangic = reports::reportVariable(u"Baslangic"_s);
        bitis = reports::reportVariable(u"bitis"_s);
        EXPECT_FALSE(movements.dataset().isOpen());
        movements.reject();
        return int(QDialog::Rejected);
    });
    // Marked as the main window marks it before opening.
    reports::setMarked(reports::ReportSource::MovementList, true);
    documents::showMovementList(master, company, nullptr);
    EXPECT_EQ(baslangic, u"01.01.2024"_s);
    EXPECT_EQ(bitis, u"31.03.2024"_s);
    // Closed: the mark and the dates are gone.
    EXPECT_FALSE(reports::isMarked(reports::ReportSource::MovementList));
    EXPECT_EQ(reports::reportVariable(u"Baslangic"_s), std::nullopt);
}

TEST_F(HareketTest, DuzenleAndInceleOpenTheLinesDocument) {
    open();
    click("btnSorgula");
    clickRow(rowOfLine(51)); // the receiving line of "T-1"
    QList<qint64> opened;
    QList<bool> modifiable;
    // Each opened entry screen records the document loaded into Tbl_Islem and whether it can be
    // modified, then closes.
    ui::ScopedModalHandler nested([&](QDialog& dialog) {
        EXPECT_NE(dynamic_cast<TFrm_Islem*>(&dialog), nullptr);
        opened.append(company.Tbl_Islem.value(u"ID"_s).toLongLong());
        modifiable.append(company.Tbl_Islem.canModify());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        dialog.reject();
        return int(QDialog::Rejected);
    });
    click("btnDuzenle");
    click("btnIncele");
    // Both buttons load document 3 from its receiving line. Only "Düzenle" leaves the document
    // modifiable.
    EXPECT_EQ(opened, (QList<qint64>{3, 3}));
    EXPECT_EQ(modifiable, (QList<bool>{true, false}));
    // Copying a transfer's line is refused.
    messages.clear();
    click("btnKopyala");
    EXPECT_EQ(messages.messages(),
              std::vector<data::Message>{warning(u"Transfer Fişi Kopyalanamaz !"_s)});
}

TEST_F(HareketTest, KopyalaCopiesTheLinesDocumentWhichIptalLeavesWithoutTrace) {
    open();
    search("edEvrakNo", u"a12"_s);
    clickRow(1); // B2 of the issue "A12"
    // A text of every header and every line, to compare the database before and after the
    // cancelled copy.
    const QStringList before = committedColumn(
        u"select id || ' ' || evrak_no from islem union all select id || ' ' || islem_id || "
        u"' ' || stok_id || ' ' || miktar from islem_satir"_s);
    // Opens the copy, records its number and line codes, then closes it with the given button. The
    // dialog's result is returned as the modal result.
    auto copy = [&](const char* button) {
        QString number;
        QStringList lines;
        ui::ScopedModalHandler nested([&](QDialog& dialog) {
            // The copy: a new, unsaved header with the same number, and the same lines.
            EXPECT_EQ(company.Tbl_Islem.state(), db::Dataset::State::Insert);
            EXPECT_NE(company.Tbl_Islem.value(u"ID"_s).toLongLong(), 2);
            number = company.Tbl_Islem.text(u"EVRAK_NO"_s);
            EXPECT_EQ(company.Tbl_Islem.value(u"TARIH"_s).toDate(), QDate(2024, 2, 15));
            const db::Dataset& shown = company.Tbl_Islem_Satir;
            for (int row = 0; row < shown.recordCount(); ++row)
                lines.append(shown.value(row, shown.fieldIndex(u"STOK_KODU"_s)).toString());
            QTest::mouseClick(dialog.findChild<QPushButton*>(QString::fromLatin1(button)),
                              Qt::LeftButton);
            return dialog.result();
        });
        click("btnKopyala");
        EXPECT_EQ(number, u"A12"_s);
        EXPECT_EQ(lines, (QStringList{u"A1"_s, u"B2"_s}));
    };
    copy("bt_iptal");
    EXPECT_EQ(committedColumn(u"select id || ' ' || evrak_no from islem union all select id || "
                              u"' ' || islem_id || ' ' || stok_id || ' ' || miktar from "
                              u"islem_satir"_s),
              before);
    // This time the copy is saved.
    copy("bt_kaydet");
    // Saved: two documents "A12", and the list read again still on its filter.
    EXPECT_EQ(committedScalar(u"select count(*) from islem where evrak_no = 'A12'"_s).toInt(), 2);
    EXPECT_EQ(balance(3), linetest::dec("2"));
    // The list is read again on "a12" and finds the two lines of each A12 document.
    EXPECT_EQ(grid->rowCount(), 4);
}

TEST_F(HareketTest, TheLayoutIsStoredOnClosingUnlessShiftIsHeld) {
    open();
    const int model = grid->columnIndex(u"MODEL"_s);
    // A hidden "MODEL" column is the layout change that must survive a reopen.
    grid->setColumnVisible(model, false);
    click("btnKapat");
    screen.reset();
    // The file sits in the temporary program folder, under "Ayarlar/Hareket".
    QFile file(ui::gridLayoutPath(TFrm_Hareket::layoutFileName()));
    ASSERT_TRUE(file.exists());
    EXPECT_TRUE(file.fileName().endsWith(u"Ayarlar/Hareket"_s)) << file.fileName().toStdString();
    open();
    EXPECT_FALSE(grid->isColumnVisible(model));
    grid->setColumnVisible(model, true);
    {
        // With Shift held while closing, the shown column is not stored. The reopened grid keeps
        // the layout saved before.
        ui::ScopedShiftHeld shift(true);
        click("btnKapat");
    }
    screen.reset();
    open();
    EXPECT_FALSE(grid->isColumnVisible(model));
}

// The demo company's movements, for the screenshot and against a sum over its lines.
TEST_F(HareketTest, ScreenshotWithDemoData) {
    // The fixture's rows are removed before the demo data fills the tables.
    executeCommitted(u"delete from islem"_s);
    executeCommitted(u"delete from stok"_s);
    executeCommitted(u"delete from depo"_s);
    executeCommitted(u"delete from cari"_s);
    executeCommitted(u"delete from sarf_yeri"_s);
    executeCommitted(u"delete from islem_tipi"_s);
    executeCommitted(u"delete from stok_grup"_s);
    data::fillDemoData(companyDatabase());
    open();
    click("btnSorgula");
    // fetchAll loads every row, so the count and the sum below cover the whole result.
    screen->dataset().fetchAll();
    ASSERT_GT(grid->rowCount(), 0);
    db::Decimal net;
    const db::Dataset& list = screen->dataset();
    // Sums received minus issued over the listed rows. The total must match the same sum taken
    // over the table.
    for (int row = 0; row < list.recordCount(); ++row)
        net = net + list.value(row, list.fieldIndex(u"GIRIS"_s)).value<db::Decimal>() -
              list.value(row, list.fieldIndex(u"CIKIS"_s)).value<db::Decimal>();
    EXPECT_EQ(list.recordCount(), committedScalar(u"select count(*) from islem_satir"_s).toInt());
    EXPECT_EQ(
        net,
        committedScalar(u"select sum(giris) - sum(cikis) from islem_satir"_s).value<db::Decimal>());
    mastertest::saveScreenshot(*screen, u"hareket_listesi_demo"_s);
}

} // namespace
