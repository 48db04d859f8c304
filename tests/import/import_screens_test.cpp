/*
 * Drives the stock, account and line import screens through their real widgets against a test
 * company database, checking captions, defaults, the rows written and the messages shown. Each
 * test writes a workbook into a temporary folder and registers handlers on a ScreenDriver under a
 * dialog's name. It then clicks the button that opens the import, so the handlers run while each
 * modal dialog is open and return its result. Outcomes are checked afterwards through committed
 * queries and the fixture's message log. The line import fixture registers its opener in SetUp and
 * clears it in TearDown, so only these tests see it.
 */
#include "entry_fixture.h"
#include "master_fixture.h"
#include "screen_driver.h"
#include "workbook_files.h"

#include "documents/line_import_opener.h"
#include "documents/tfrm_islem.h"
#include "import/column_number_edit.h"
#include "import/show_imports.h"
#include "import/tfrm_cari_excel.h"
#include "import/tfrm_islem_excel.h"
#include "import/tfrm_stok_excel.h"
#include "import/workbook_preview.h"
#include "master/tfrm_cari_liste.h"
#include "master/tfrm_stok_liste.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;
using importtest::click;
using importtest::typeNumber;
using test::buttonCaptioned;
using test::buttonNamed;

namespace {

// Gathers the text of every QLabel under the screen, so captions can be checked for presence
// without depending on layout or object names.
QStringList labelTexts(QWidget& screen) {
    QStringList texts;
    for (const QLabel* label : screen.findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// The stock and account import screens, opened from their lists as a user does.
class ImportScreensTest : public mastertest::MasterFixture {
protected:
    // Seeds a group tree: Gıda (1) with its child Çay (2), and Temizlik (3) at the top (parent
    // -1). It also adds one account group, Tedarikçi (5), and one stock card ABC in group 3, so an
    // import has an existing code to update. Tests that expect cards().size() to be 1 are counting
    // this card.
    void SetUp() override {
        MasterFixture::SetUp();
        executeCommitted(
            u"insert into stok_grup (pr_id, pr_parent, pr_name) values (1, -1, 'Gıda')"_s);
        executeCommitted(
            u"insert into stok_grup (pr_id, pr_parent, pr_name) values (2, 1, 'Çay')"_s);
        executeCommitted(
            u"insert into stok_grup (pr_id, pr_parent, pr_name) values (3, -1, 'Temizlik')"_s);
        executeCommitted(
            u"insert into cari_grup (pr_id, pr_parent, pr_name) values (5, -1, 'Tedarikçi')"_s);
        executeCommitted(u"insert into stok (id, stok_grup_id, stok_kodu, stok_adi, marka)"
                         " values (gen_id(gen_stok_id, 1), 3, 'ABC', 'Eski', 'Marka')"_s);
    }

    // Numbers each file liste1.xlsx, liste2.xlsx and so on through m_count, so several workbooks
    // in one test never overwrite each other.
    QString workbook(const std::vector<QStringList>& rows) {
        const QString file = m_files.filePath(u"liste%1.xlsx"_s.arg(++m_count));
        importtest::writeXlsx(file, rows);
        return file;
    }

    // The default user holds every right; WithoutTheAddRightNoScreenOpens passes withoutEkle()
    // instead, to reach the refusal path.
    void openStockList(const QString& user = everyRight()) {
        signIn(user);
        m_stockList = std::make_unique<TFrm_Stok_Liste>(master, company);
        // Wired as the program's launcher wires it (tests/app checks the launcher).
        m_stockList->setImportOpener(
            [this](QWidget* over) { import::showStockImport(company, over); });
        m_stockList->show();
    }

    // One pipe-joined line per stock card in id order: group id, code, name, brand and sale price,
    // with '-' for a null. For example, the seeded card after an update reads "3|ABC|Yeni
    // Ad|Marka|15.500000".
    QStringList cards() {
        return committedColumn(
            u"select coalesce(stok_grup_id, '-') || '|' || coalesce(stok_kodu, '-')"
            " || '|' || coalesce(stok_adi, '-') || '|' || coalesce(marka, '-') ||"
            " '|' || coalesce(cast(satis_fiyat as varchar(30)), '-')"
            " from stok order by id"_s);
    }

    // Fails unless exactly one item of that name exists anywhere in the tree. The item is scrolled
    // into view before the click, because the click aims at its visual rectangle and lands on it
    // only when it is shown. ASSERT_EQ returns from this helper only, so the caller goes on after
    // a failed lookup.
    static void chooseGroup(QTreeWidget* tree, const QString& name) {
        const auto items = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(items.size(), 1);
        tree->scrollToItem(items.first());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(items.first()).center());
        EXPECT_EQ(tree->currentItem(), items.first());
    }

    test::TempFolder m_files;
    int m_count = 0;
    // Held as a member so the list, the parent of the import it opens, stays alive for the whole
    // test.
    std::unique_ptr<TFrm_Stok_Liste> m_stockList;
};

// Row 1 is a header, skipped by starting at row 2. ABC already exists, so its name and price are
// updated and its brand stays as it was. ÇAY-1 appears twice: with the code check on, the first
// occurrence creates the card and the second updates it. That gives 1 added and 2 updated, and the
// last name and price win.
TEST_F(ImportScreensTest, StockImportFromTheStockList) {
    const QString file = workbook({{u"Kod"_s, u"Ad"_s, u"Fiyat"_s},
                                   {u"ABC"_s, u"Yeni Ad"_s, u"15,5"_s},
                                   {u"ÇAY-1"_s, u"Rize"_s, u"12,5"_s},
                                   {u"ÇAY-1"_s, u"Rize Filiz"_s, u"13"_s}});
    openStockList();
    importtest::ScreenDriver driver;
    // Answers the file chooser, which opens first, with the workbook's path.
    driver.on(u"excelAc"_s, [&](QDialog& dialog) { return importtest::chooseFile(dialog, file); });
    driver.on(u"TFrm_Stok_Excel"_s, [&](QDialog& dialog) {
        auto& screen = static_cast<TFrm_Stok_Excel&>(dialog);
        importtest::showAndActivate(screen);
        EXPECT_EQ(screen.windowTitle(), u"Excel'den Veri Al"_s);
        EXPECT_FALSE(screen.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_TRUE(screen.groupTree()->hasFocus());
        const QStringList texts = labelTexts(screen);
        for (const QString& text :
             {u"Aktarım yapılacak ürün grubunu seçiniz."_s,
              u"Aktarım yapılacak alanların excel'deki kolon numaralarını giriniz."_s,
              u"Not : Aktarım yapılmayacak kolonları -1 olarak değiştiriniz."_s,
              u"Ürün Kodu Kolon No :"_s, u"Maksimum Kolon No :"_s, u"Kdv Oranı Kolon No :"_s,
              u"Başlanğıç Satır No :"_s, u"Bitiş Satır No :"_s, u"Aktarım Yapılacak"_s})
            EXPECT_TRUE(texts.contains(text)) << text.toStdString();
        // Every field starts unmapped at -1, with no column letter shown beside it.
        for (const import::ImportField& field : import::stockFields()) {
            EXPECT_EQ(screen.columnEditor(field.column)->value(), -1) << field.column.toStdString();
            EXPECT_EQ(screen.columnEditor(field.column)->letters(), QString());
        }
        EXPECT_EQ(screen.codeCheck()->text(), u"Stok Kodu Kontrolü Yapılacak."_s);
        EXPECT_FALSE(screen.codeCheck()->isChecked());
        // Both row editors start at 1, so a bare import reads the first row only.
        EXPECT_EQ(screen.firstRowEditor()->value(), 1);
        EXPECT_EQ(screen.lastRowEditor()->value(), 1);

        // The group chosen here decides where new cards go: ÇAY-1 lands in group 2, while the
        // existing ABC keeps group 3.
        chooseGroup(screen.groupTree(), u"Çay"_s);
        typeNumber(screen.columnEditor(u"STOK_KODU"_s)->spinBox(), 1);
        typeNumber(screen.columnEditor(u"STOK_ADI"_s)->spinBox(), 2);
        typeNumber(screen.columnEditor(u"SATIS_FIYAT"_s)->spinBox(), 3);
        // Column 3 is echoed as its spreadsheet letter C.
        EXPECT_EQ(screen.columnEditor(u"SATIS_FIYAT"_s)->letters(), u"(C)"_s);
        typeNumber(screen.firstRowEditor(), 2);
        typeNumber(screen.lastRowEditor(), 4);
        click(screen.codeCheck());
        EXPECT_TRUE(screen.codeCheck()->isChecked());
        mastertest::saveScreenshot(screen, u"tfrm_stok_excel"_s);

        // A successful import closes the screen, so it is no longer visible and its result goes
        // back to the driver.
        click(buttonCaptioned(screen, u"Excel'den Aktar"_s));
        EXPECT_FALSE(screen.isVisible());
        return screen.result();
    });
    // The list's button goes through the opener set in openStockList, which raises the file
    // chooser and then the import screen, each answered by its handler above.
    click(buttonNamed(*m_stockList, u"btnExceldenAktar"_s));
    EXPECT_EQ(driver.shown(u"TFrm_Stok_Excel"_s), 1);
    // "15,5" in the sheet is read with a comma decimal, so the stored price prints as 15.500000.
    EXPECT_EQ(messages.messages().back(),
              mastertest::information(u"Bilgi"_s, u"Aktarım İşlemi Tamamlandı.\n1 kayıt eklendi, "
                                                  u"2 kayıt güncellendi, 0 satır atlandı."_s));
    EXPECT_EQ(cards(), (QStringList{u"3|ABC|Yeni Ad|Marka|15.500000"_s,
                                    u"2|ÇAY-1|Rize Filiz|-|13.000000"_s}));
    // The busy cursor set during the import must be restored once it ends.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A user without the add right is stopped at the list: only a warning is shown and the import
// screen never opens.
TEST_F(ImportScreensTest, WithoutTheAddRightNoScreenOpens) {
    openStockList(withoutEkle());
    importtest::ScreenDriver driver;
    click(buttonNamed(*m_stockList, u"btnExceldenAktar"_s));
    EXPECT_EQ(driver.shown(u"TFrm_Stok_Excel"_s), 0);
    EXPECT_EQ(messages.messages().back(), mastertest::warning(u"Yetkiniz Yok !"_s));
}

TEST_F(ImportScreensTest, BadNumberStopsWithTheCellNamedAndNothingWritten) {
    // Twenty rows with a code in column 1 and a purchase price in column 11 (K); only row 17 holds
    // a value that is not a number.
    std::vector<QStringList> rows;
    for (int row = 1; row <= 20; ++row)
        rows.push_back(
            {u"K%1"_s.arg(row), {}, {}, {}, {}, {}, {}, {}, {}, {}, row == 17 ? u"abc"_s : u"2"_s});
    const QString file = workbook(rows);
    openStockList();
    // Snapshot taken before the import, so the final comparison shows that rows 1 to 16 were not
    // written either: the import is all or nothing.
    const QStringList before = cards();
    importtest::ScreenDriver driver;
    driver.on(u"excelAc"_s, [&](QDialog& dialog) { return importtest::chooseFile(dialog, file); });
    driver.on(u"TFrm_Stok_Excel"_s, [&](QDialog& dialog) {
        auto& screen = static_cast<TFrm_Stok_Excel&>(dialog);
        importtest::showAndActivate(screen);
        typeNumber(screen.columnEditor(u"STOK_KODU"_s)->spinBox(), 1);
        typeNumber(screen.columnEditor(u"ALIS_FIYAT"_s)->spinBox(), 11);
        EXPECT_EQ(screen.columnEditor(u"ALIS_FIYAT"_s)->letters(), u"(K)"_s);
        // The last row must be raised to 20, because it defaults to 1 and would otherwise never
        // reach row 17.
        typeNumber(screen.lastRowEditor(), 20);
        click(buttonCaptioned(screen, u"Excel'den Aktar"_s));
        EXPECT_TRUE(screen.isVisible()); // the screen stays for another try
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // with the columns as they were typed
        EXPECT_EQ(screen.columnEditor(u"STOK_KODU"_s)->value(), 1);
        EXPECT_EQ(screen.columnEditor(u"ALIS_FIYAT"_s)->value(), 11);
        EXPECT_EQ(screen.lastRowEditor()->value(), 20);
        click(buttonCaptioned(screen, u"Kapat"_s));
        return screen.result();
    });
    click(buttonNamed(*m_stockList, u"btnExceldenAktar"_s));
    // The error names the row, the column number and its letter, and quotes the bad cell.
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_EQ(messages.messages().back().text,
              u"Satır 17, Kolon 11 (K): 'abc' sayıya çevrilemez."_s);
    EXPECT_EQ(messages.messages().back().icon, data::MessageIcon::Error);
    EXPECT_EQ(cards(), before);
}

// A cell of 30 000 characters (a longer one is refused by the reader) is quoted by its
// first 80 in the error box; the screen keeps its columns, so the corrected workbook
// imports with one more click.
TEST_F(ImportScreensTest, LongCellIsQuotedShortAndTheCorrectedFileImportsAsMapped) {
    // Thirty thousand digits followed by an x do not form a number. The error quotes only the
    // first 80 characters and then an ellipsis, as the expected text below shows.
    const QString longText = QString(30000, u'7') + u"x"_s;
    const QString file = workbook({{u"K1"_s, u"Bir"_s, u"5"_s}, {u"K2"_s, u"İki"_s, longText}});
    openStockList();
    importtest::ScreenDriver driver;
    driver.on(u"excelAc"_s, [&](QDialog& dialog) { return importtest::chooseFile(dialog, file); });
    driver.on(u"TFrm_Stok_Excel"_s, [&](QDialog& dialog) {
        auto& screen = static_cast<TFrm_Stok_Excel&>(dialog);
        importtest::showAndActivate(screen);
        typeNumber(screen.columnEditor(u"STOK_KODU"_s)->spinBox(), 1);
        typeNumber(screen.columnEditor(u"STOK_ADI"_s)->spinBox(), 2);
        typeNumber(screen.columnEditor(u"SATIS_FIYAT"_s)->spinBox(), 3);
        typeNumber(screen.lastRowEditor(), 2);
        click(buttonCaptioned(screen, u"Excel'den Aktar"_s));
        EXPECT_TRUE(screen.isVisible());
        EXPECT_EQ(messages.messages().back().text,
                  u"Satır 2, Kolon 3 (C): '"_s + QString(80, u'7') + u"…' sayıya çevrilemez."_s);
        // The same path is rewritten with a valid price, and the second click imports it with the
        // mapping still in place from the first try.
        importtest::writeXlsx(file, {{u"K1"_s, u"Bir"_s, u"5"_s}, {u"K2"_s, u"İki"_s, u"6"_s}});
        click(buttonCaptioned(screen, u"Excel'den Aktar"_s));
        EXPECT_FALSE(screen.isVisible());
        return screen.result();
    });
    click(buttonNamed(*m_stockList, u"btnExceldenAktar"_s));
    EXPECT_EQ(messages.messages().back(),
              mastertest::information(u"Bilgi"_s, u"Aktarım İşlemi Tamamlandı.\n2 kayıt eklendi, "
                                                  u"0 kayıt güncellendi, 0 satır atlandı."_s));
    EXPECT_EQ(committedColumn(u"select stok_kodu || '|' || stok_adi || '|' ||"
                              " cast(satis_fiyat as varchar(30)) from stok where stok_kodu"
                              " starting with 'K' order by id"_s),
              (QStringList{u"K1|Bir|5.000000"_s, u"K2|İki|6.000000"_s}));
}

// Thirty rows are written, but the preview lists only the first 20 sheet rows, header included:
// table row 19 is sheet row 20.
TEST_F(ImportScreensTest, PreviewShowsTheFirstRowsWithMappedColumnsMarked) {
    std::vector<QStringList> rows{{u"Kod"_s, u"Ad"_s, u"Fiyat"_s}};
    for (int row = 2; row <= 30; ++row)
        rows.push_back({u"K%1"_s.arg(row), u"Ürün %1"_s.arg(row), u"%1,5"_s.arg(row)});
    const QString file = workbook(rows);
    signIn();
    importtest::ScreenDriver driver;
    driver.on(u"excelAc"_s, [&](QDialog& dialog) { return importtest::chooseFile(dialog, file); });
    driver.on(u"excelOnizle"_s, [&](QDialog& dialog) {
        auto& preview = static_cast<import::WorkbookPreview&>(dialog);
        importtest::showAndActivate(preview);
        QTableWidget* table = preview.table();
        EXPECT_EQ(table->rowCount(), 20);
        // A header shows the column number with its letter, plus the mapped field's caption on a
        // second line. An unmapped column such as 2 shows only "2 (B)".
        EXPECT_EQ(table->horizontalHeaderItem(0)->text(), u"1 (A)\nÜrün Kodu"_s);
        EXPECT_EQ(table->horizontalHeaderItem(1)->text(), u"2 (B)"_s);
        EXPECT_EQ(table->horizontalHeaderItem(2)->text(), u"3 (C)\nSatış Fiyatı"_s);
        EXPECT_EQ(table->item(0, 0)->text(), u"Kod"_s);
        EXPECT_EQ(table->item(19, 1)->text(), u"Ürün 20"_s);
        EXPECT_EQ(table->item(19, 2)->text(), u"20,5"_s);
        mastertest::saveScreenshot(preview, u"onizle"_s);
        click(buttonCaptioned(preview, u"Kapat"_s));
        return preview.result();
    });
    // The screen is built directly rather than from the stock list, so no list or rights check is
    // involved here.
    TFrm_Stok_Excel screen(company);
    importtest::showAndActivate(screen);
    typeNumber(screen.columnEditor(u"STOK_KODU"_s)->spinBox(), 1);
    typeNumber(screen.columnEditor(u"SATIS_FIYAT"_s)->spinBox(), 3);
    click(buttonCaptioned(screen, u"Önizle"_s));
    EXPECT_EQ(driver.shown(u"excelOnizle"_s), 1);
    // Only the seeded card remains.
    EXPECT_EQ(cards().size(), 1); // the preview writes nothing
    // Escape closes the import screen.
    QTest::keyClick(&screen, Qt::Key_Escape);
    EXPECT_FALSE(screen.isVisible());
}

// Only the title is mapped (column 2), and rows 1 to 2 are read, so both rows become accounts.
// With no group clicked, they land in group 5, the one account group seeded. The code stays null
// and shows as '-'.
TEST_F(ImportScreensTest, AccountImportFromTheAccountList) {
    const QString file = workbook({{u"C1"_s, u"Yılmaz Ticaret"_s}, {u"C2"_s, u"Öz Gıda"_s}});
    signIn();
    TFrm_Cari_Liste list(master, company);
    list.setImportOpener([this](QWidget* over) { import::showAccountImport(company, over); });
    list.show();
    importtest::ScreenDriver driver;
    driver.on(u"excelAc"_s, [&](QDialog& dialog) { return importtest::chooseFile(dialog, file); });
    driver.on(u"TFrm_Cari_Excel"_s, [&](QDialog& dialog) {
        auto& screen = static_cast<TFrm_Cari_Excel&>(dialog);
        importtest::showAndActivate(screen);
        EXPECT_EQ(screen.windowTitle(), u"Excel'den Veri Al"_s);
        // The account screen has no code-check box at all.
        EXPECT_EQ(screen.codeCheck(), nullptr);
        const QStringList texts = labelTexts(screen);
        for (const QString& text :
             {u"Aktarım yapılacak cari grubu seçiniz."_s,
              u"Aktarım yapılacak alanların Excel'deki  Kolon numaralarını giriniz :"_s,
              u"Cari Ünvanı Kolon No :"_s, u"İletişim İsim Kolon No :"_s, u"Web Kolon No :"_s})
            EXPECT_TRUE(texts.contains(text)) << text.toStdString();
        typeNumber(screen.columnEditor(u"UNVANI"_s)->spinBox(), 2);
        typeNumber(screen.lastRowEditor(), 2);
        mastertest::saveScreenshot(screen, u"tfrm_cari_excel"_s);
        click(buttonCaptioned(screen, u"Excel'den Aktar"_s));
        return screen.result();
    });
    click(buttonCaptioned(list, u"<< Excel'den Aktar"_s));
    EXPECT_EQ(driver.shown(u"TFrm_Cari_Excel"_s), 1);
    EXPECT_EQ(messages.messages().back(),
              mastertest::information(u"Bilgi"_s, u"Aktarım İşlemi Tamamlandı.\n2 kayıt eklendi, "
                                                  u"0 kayıt güncellendi, 0 satır atlandı."_s));
    EXPECT_EQ(committedColumn(u"select cari_grup_id || '|' || coalesce(kodu, '-') || '|' || unvani"
                              " from cari order by id"_s),
              (QStringList{u"5|-|Yılmaz Ticaret"_s, u"5|-|Öz Gıda"_s}));
}

// The line import, opened from the document entry screen.
class LineImportScreenTest : public entrytest::EntryFixture {
protected:
    // Registered as the program registers it when it starts (tests/app checks that).
    void SetUp() override {
        // The opener set here is the one cxButton2 on the entry screen goes through.
        EntryFixture::SetUp();
        documents::setLineImportOpener(import::showLineImport);
    }
    void TearDown() override {
        // Cleared again so tests run later in the same process see no opener.
        documents::setLineImportOpener({});
        EntryFixture::TearDown();
    }

    test::TempFolder m_files;
};

// The card's code is written with spaces around it and still matches a card. The YOK row matches
// no card and is skipped. Rows 2 to 3 are read, so the header row is left out.
TEST_F(LineImportScreenTest, LinesFromAWorkbookJoinTheOpenDocument) {
    const QString file = m_files.filePath(u"satirlar.xlsx"_s);
    const QString code =
        committedScalar(u"select stok_kodu from stok where id = %1"_s.arg(stokId)).toString();
    importtest::writeXlsx(file, {{u"Kod"_s, u"Miktar"_s, u"Fiyat"_s},
                                 {u" "_s + code + u" "_s, u"3"_s, u"2,5"_s},
                                 {u"YOK"_s, u"1"_s, u"1"_s}});
    // A receipt needs a default warehouse set before the line import can run.
    setDefaultWarehouse(depoA);
    driveNew(
        documents::DocumentKind::Receipt,
        [&](TFrm_Islem& screen) {
            // The line is held in the open document before saving; bt_kaydet then commits it, so
            // the count below reads 1.
            click(screen, "cxButton2");
            EXPECT_EQ(storedLines().size(), 1u);
            EXPECT_EQ(company.Tbl_Islem_Satir.recordCount(), 1);
            click(screen, "bt_kaydet");
        },
        [&](QDialog& dialog) -> int {
            // One handler answers both dialogs of this fixture: the file chooser first, then the
            // line import screen.
            if (dialog.objectName() == u"excelAc"_s)
                return importtest::chooseFile(dialog, file);
            auto* lineScreen = qobject_cast<TFrm_Islem_Excel*>(&dialog);
            EXPECT_NE(lineScreen, nullptr);
            if (!lineScreen)
                return QDialog::Rejected;
            importtest::showAndActivate(*lineScreen);
            EXPECT_EQ(lineScreen->windowTitle(), u"Excel'den Veri Aktar"_s);
            // Unlike the stock screen, the line screen starts with columns 1, 2 and 3 already
            // mapped to code, quantity and price.
            EXPECT_EQ(lineScreen->codeColumn()->value(), 1);
            EXPECT_EQ(lineScreen->quantityColumn()->value(), 2);
            EXPECT_EQ(lineScreen->priceColumn()->value(), 3);
            EXPECT_EQ(lineScreen->priceColumn()->letters(), u"(C)"_s);
            const QStringList texts = labelTexts(*lineScreen);
            for (const QString& text :
                 {u"Stok Kodu Kolon No"_s, u"Miktar Kolon No"_s, u"Birim Fiyat Kolon No"_s,
                  u"Aktarıma Başlanacak"_s, u"Satır No"_s, u"Kayıt Sayısı :"_s})
                EXPECT_TRUE(texts.contains(text)) << text.toStdString();
            typeNumber(lineScreen->firstRowEditor(), 2);
            typeNumber(lineScreen->lastRowEditor(), 3);
            mastertest::saveScreenshot(*lineScreen, u"tfrm_islem_excel"_s);
            importtest::click(buttonCaptioned(*lineScreen, u"Excel'den Aktar"_s));
            EXPECT_FALSE(lineScreen->isVisible());
            return lineScreen->result();
        });
    // Price "2,5" is stored as 2.500000.
    EXPECT_EQ(committedScalar(u"select count(*) from islem_satir"_s).toInt(), 1);
    EXPECT_EQ(committedScalar(u"select cast(fiyat as varchar(30)) from islem_satir"_s).toString(),
              u"2.500000"_s);
    // The row whose code names no card is skipped, and the message says so.
    const auto said = std::find_if(
        messages.messages().begin(), messages.messages().end(),
        [](const data::Message& m) { return m.text.startsWith(u"Aktarım İşlemi Tamamlandı."_s); });
    // The completion message is found by its opening words rather than taken as the last message.
    ASSERT_NE(said, messages.messages().end());
    EXPECT_EQ(*said, mastertest::information(
                         u"Bilgi"_s, u"Aktarım İşlemi Tamamlandı.\n1 satır eklendi, 1 satır "
                                     u"atlandı.\nKodu hiçbir stok kartında bulunmayan satırlar: "
                                     u"satır 3: 'YOK'."_s));
}

// A transfer with no destination warehouse chosen must stop at an information message. Any dialog
// opening counts as a failure.
TEST_F(LineImportScreenTest, TransferWithoutDestinationOpensNoImport) {
    driveNew(
        documents::DocumentKind::Transfer,
        [&](TFrm_Islem& screen) {
            click(screen, "cxButton2");
            EXPECT_EQ(messages.messages().back(),
                      mastertest::information(u"Bilgi"_s, u"Giriş Depo Seçiniz !"_s));
            click(screen, "bt_iptal");
        },
        [&](QDialog& dialog) -> int {
            ADD_FAILURE() << "opened " << dialog.objectName().toStdString();
            return QDialog::Rejected;
        });
}

} // namespace

namespace {

// Pressing Enter in a column editor moves the focus to the next field's editor. A file that is not
// a workbook is refused by name, with the accepted kinds listed.
TEST_F(ImportScreensTest, EnterMovesOnAndAFileThatIsNoWorkbookIsNamed) {
    const QString notWorkbook = m_files.filePath(u"resim.png"_s);
    QFile out(notWorkbook);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Bytes that no workbook reader accepts, under a .png name.
    out.write("\x89PNG\r\n\x1a\n....");
    out.close();
    signIn();
    importtest::ScreenDriver driver;
    driver.on(u"excelAc"_s,
              [&](QDialog& dialog) { return importtest::chooseFile(dialog, notWorkbook); });
    TFrm_Stok_Excel screen(company);
    importtest::showAndActivate(screen);
    QSpinBox* code = screen.columnEditor(u"STOK_KODU"_s)->spinBox();
    code->setFocus(Qt::OtherFocusReason);
    // Focus arrives through the event loop once the window is active, so the test waits for it
    // before pressing Enter.
    ASSERT_TRUE(QTest::qWaitFor([code] { return code->hasFocus(); }));
    mastertest::press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), screen.columnEditor(u"STOK_ADI"_s)->spinBox());

    // A code column is mapped before the click, so the import reaches the file stage.
    typeNumber(code, 1);
    click(buttonCaptioned(screen, u"Excel'den Aktar"_s));
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_EQ(messages.messages().back().text,
              u"'%1' bir çalışma kitabı değil: .xlsx, .xls, .ods ya da .csv dosyası seçiniz."_s.arg(
                  notWorkbook));
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Only the seeded card exists, so nothing was written.
    EXPECT_EQ(cards().size(), 1);
    click(buttonCaptioned(screen, u"Kapat"_s));
    EXPECT_FALSE(screen.isVisible());
}

} // namespace
