/*
 * Tests the main window's stock needs page against the fixture's installation. SetUp signs the
 * administrator in and fills the company database with two warehouses, a stock group, three stock
 * cards and three movement lines for Defter. Each test opens the main window, clicks the page's
 * tab and reads the page's grid through rows(), which turns every row into one sorted line of
 * text. The tests cover the maximum and minimum tabs, transfers, column bands and captions, number
 * formats, reading the list again, search by typing, saving the layout file with and without
 * Shift, and export.
 */
#include "app/needs_page.h"

#include "app/tfrm_ana_form.h"
#include "data/paths.h"
#include "installation_fixture.h"
#include "ui/data_grid.h"
#include "ui/layout_store.h"
#include "ui/modal_runner.h"
#include "ui/tfrm_kolon_ayarla.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The main window of a signed-in administrator over a company with three stock cards:
// "A001" Kalem without document lines, "A002" Defter moved in two warehouses, "A003"
// Silgi without a maximum.
class NeedsPageTest : public apptest::InstallationFixture {
protected:
    void SetUp() override {
        // The base SetUp must run first: it builds the installation that signIn opens.
        InstallationFixture::SetUp();
        signIn(administrator());
        // Each statement goes through executeOnCompany and is committed on its own, so every row
        // is stored before the window reads it.
        for (
            const QString& sql : {
                u"insert into depo (id, depo_kodu, depo_adi) values (1, 'M', 'Merkez Depo')"_s,
                u"insert into depo (id, depo_kodu, depo_adi) values (2, 'S', 'Şube Depo')"_s,
                u"insert into stok_grup (pr_id, pr_parent, pr_name) values (1, 0, 'Kırtasiye')"_s,
                u"insert into stok (id, stok_grup_id, stok_kodu, stok_adi, uretici_kodu, marka, "
                "birim, alis_fiyat, satis_fiyat, maksimum, \"MINIMUM\") values "
                "(1, 1, 'A001', 'Kalem', 'U-1', 'Yazar', 'Adet', 1234.5, 1500, 100, 10)"_s,
                u"insert into stok (id, stok_grup_id, stok_kodu, stok_adi, birim, alis_fiyat, "
                "satis_fiyat, maksimum, \"MINIMUM\") values "
                "(2, 1, 'A002', 'Defter', 'Adet', 20, 25.75, 50, 15)"_s,
                u"insert into stok (id, stok_kodu, stok_adi, birim, \"MINIMUM\") values "
                "(3, 'A003', 'Silgi', 'Kutu', 3)"_s,
                // Receipts of 30 into Merkez and 12 into Şube, an issue of 4 from Merkez.
                u"insert into islem (id, giris_cikis, tarih, depo_id) values (1, 1, '2025-01-10', 1)"_s,
                u"insert into islem (id, giris_cikis, tarih, depo_id) values (2, 1, '2025-01-11', 2)"_s,
                u"insert into islem (id, giris_cikis, tarih, depo_id) values (3, 2, '2025-01-12', 1)"_s,
                u"insert into islem_satir (id, islem_id, stok_id, miktar, fiyat, giris_cikis, "
                "depo_id) values (1, 1, 2, 30, 20, 1, 1)"_s,
                u"insert into islem_satir (id, islem_id, stok_id, miktar, fiyat, giris_cikis, "
                "depo_id) values (2, 2, 2, 12, 20, 1, 2)"_s,
                u"insert into islem_satir (id, islem_id, stok_id, miktar, fiyat, giris_cikis, "
                "depo_id) values (3, 3, 2, 4, 25.75, 2, 1)"_s,
            })
            executeOnCompany(sql);
    }

    void openWindow() {
        window = std::make_unique<TFrm_Ana_Form>(master, company);
        // A fixed size keeps the tab rectangles and the saved screenshots the same from run to
        // run.
        window->setFixedSize(1366, 728);
        window->show();
        // An ASSERT here only returns from openWindow, and the test then goes on with a window
        // that may not be exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void showPage(int index) {
        QTabBar* tabs = window->findChild<QTabWidget*>(u"sayfalar"_s)->tabBar();
        // The tab is clicked at the centre of its rectangle, so the page change goes through the
        // tab bar's own mouse handling.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    }

    void openNeedsPage() {
        openWindow();
        showPage(1);
        // Found by type among the window's children, so the page is destroyed with the window and
        // must be looked up again after each openWindow.
        page = window->findChild<app::NeedsPage*>();
        ASSERT_NE(page, nullptr);
        grid = page->grid();
        // A visible grid shows that the click above really brought the page up.
        ASSERT_TRUE(grid->isVisible());
    }

    void clickTab(int index) {
        // These are the page's own inner tabs: 0 lists needs up to the maximum and 1 up to the
        // minimum.
        QTest::mouseClick(page->tabs(), Qt::LeftButton, {}, page->tabs()->tabRect(index).center());
    }

    // "code warehouse | on hand | need | in | out" for each row, as the grid shows them.
    QStringList rows() const {
        // A row without a warehouse leaves an empty name, which gives two spaces, as in "A001  | 0
        // | 100 | 0 | 0 ". Each number is taken as displayText returns it, trailing space
        // included.
        QStringList lines;
        for (int row = 0; row < grid->rowCount(); ++row) {
            const auto text = [&](const char* field) {
                return grid->displayText(row, QString::fromLatin1(field));
            };
            lines.append(u"%1 %2 | %3| %4| %5| %6"_s.arg(text("STOK_KODU"), text("DEPO_ADI"),
                                                         text("MEVCUT"), text("ihtiyac"),
                                                         text("Tgiris"), text("Tcikis")));
        }
        // Sorting makes the comparisons independent of the grid's row order.
        lines.sort();
        return lines;
    }

    bool visible(const char* field) const {
        return grid->isColumnVisible(grid->columnIndex(QString::fromLatin1(field)));
    }

    // The page's layout file is StokMiktar in the settings folder.
    QString layoutFile() const { return data::joinPath(data::settingsFolder(), u"StokMiktar"_s); }

    // Hides a column through "Kolon Göster/Gizle" as a user does.
    void hideWithChooser(const QString& caption) {
        // Set inside the handler and checked after the click, to prove that the needs page opened
        // the chooser.
        int caller = 0;
        // The handler takes the place of the dialog's modal run. It toggles the item whose text
        // equals caption with Space, presses btnKapat and returns the dialog's result as the run's
        // result.
        ui::ScopedModalHandler handler([&](QDialog& dialog) {
            dialog.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            caller = ui::columnChooserCaller();
            auto& chooser = static_cast<TFrm_Kolon_Ayarla&>(dialog);
            const auto found = chooser.checkList()->findItems(caption, Qt::MatchExactly);
            // With no single match nothing is toggled and the test fails here instead of at the
            // visibility check.
            EXPECT_EQ(found.size(), 1);
            if (!found.isEmpty()) {
                chooser.checkList()->setCurrentItem(found.first());
                QTest::keyClick(chooser.checkList(), Qt::Key_Space);
            }
            QTest::mouseClick(chooser.findChild<QPushButton*>(u"btnKapat"_s), Qt::LeftButton);
            return dialog.result();
        });
        // The click runs the chooser through the handler before it returns, so caller has been set
        // by the next line.
        QTest::mouseClick(window->findChild<QPushButton*>(u"btnKolonGosterGizle"_s),
                          Qt::LeftButton);
        EXPECT_EQ(caller, ui::column_chooser_caller::anaFormIhtiyac);
    }

    // Resetting the window destroys the page and grid, so those pointers are only valid until
    // openNeedsPage sets them again.
    std::unique_ptr<TFrm_Ana_Form> window;
    app::NeedsPage* page = nullptr;
    ui::DataGrid* grid = nullptr;
};

TEST_F(NeedsPageTest, ListsEveryStockPerWarehouseWithItsNeedUpToTheMaximum) {
    // On tab 0 the need is the maximum less the stock on hand. Defter in Merkez has 30 in and 4
    // out, so 26 on hand and 50 - 26 = 24 needed; in Şube 12 on hand gives 38.
    openNeedsPage();
    EXPECT_EQ(page->tabs()->currentIndex(), 0);
    EXPECT_TRUE(page->dataset().isOpen());
    // Kalem has no line: once, without a warehouse, needing its whole maximum. Defter moved
    // in two warehouses: once in each. Silgi has no maximum: no need is shown.
    EXPECT_EQ(rows(),
              (QStringList{u"A001  | 0 | 100 | 0 | 0 "_s, u"A002 Merkez Depo | 26 | 24 | 30 | 4 "_s,
                           u"A002 Şube Depo | 12 | 38 | 12 | 0 "_s, u"A003  | 0 | | 0 | 0 "_s}));
    EXPECT_TRUE(visible("MAKSIMUM"));
    EXPECT_FALSE(visible("MINIMUM"));
    // Saved as ihtiyac_olan_stoklar in the screenshot folder.
    apptest::saveScreenshot(*window, u"ihtiyac_olan_stoklar"_s);
}

TEST_F(NeedsPageTest, TheOtherTabListsTheNeedsUpToTheMinimum) {
    openNeedsPage();
    clickTab(1);
    // Here the need is the minimum less the stock on hand: Merkez 15 - 26 = -11, Şube 15 - 12 = 3,
    // and Silgi's minimum of 3 now shows although it has no maximum.
    EXPECT_EQ(rows(),
              (QStringList{u"A001  | 0 | 10 | 0 | 0 "_s, u"A002 Merkez Depo | 26 | -11 | 30 | 4 "_s,
                           u"A002 Şube Depo | 12 | 3 | 12 | 0 "_s, u"A003  | 0 | 3 | 0 | 0 "_s}));
    EXPECT_FALSE(visible("MAKSIMUM"));
    EXPECT_TRUE(visible("MINIMUM"));
    // The column without a caption is headed by its field's name.
    EXPECT_EQ(grid->columnCaption(grid->columnIndex(u"MINIMUM"_s)), u"MINIMUM"_s);
    // Going back to tab 0 swaps the column visibility back and lists the maximum needs again.
    clickTab(0);
    EXPECT_EQ(rows().first(), u"A001  | 0 | 100 | 0 | 0 "_s);
    EXPECT_TRUE(visible("MAKSIMUM"));
}

// A transfer of 5 Defter from Merkez to Şube: the goods stand in Şube, which received them,
// and left Merkez - each warehouse's lines are its own, whichever document's warehouse.
TEST_F(NeedsPageTest, ATransferCountsInTheWarehouseThatReceivedIt) {
    // The lines above were written with their own numbers; the receiving line the
    // database adds takes the next one from the generator.
    scalarOnCompany(u"select gen_id(GEN_ISLEM_SATIR_ID, 100) from rdb$database"_s);
    // Document 4 is an issue (giris_cikis 2) from warehouse 1 with transfer_depo 2, and its line
    // repeats those values.
    executeOnCompany(u"insert into islem (id, giris_cikis, tarih, depo_id, transfer, "
                     u"transfer_depo) values (4, 2, '2025-01-13', 1, 1, 2)"_s);
    executeOnCompany(u"insert into islem_satir (id, islem_id, stok_id, miktar, fiyat, "
                     u"giris_cikis, depo_id, transfer, transfer_depo) values "
                     u"(4, 4, 2, 5, 20, 2, 1, 1, 2)"_s);
    openNeedsPage();
    // Merkez now has 4 + 5 = 9 out, so 21 on hand and a need of 29; Şube has 12 + 5 = 17 in, so a
    // need of 33.
    EXPECT_EQ(rows(),
              (QStringList{u"A001  | 0 | 100 | 0 | 0 "_s, u"A002 Merkez Depo | 21 | 29 | 30 | 9 "_s,
                           u"A002 Şube Depo | 17 | 33 | 17 | 0 "_s, u"A003  | 0 | | 0 | 0 "_s}));
}

TEST_F(NeedsPageTest, ColumnsSitInTheirBandsWithTheSharedFormats) {
    openNeedsPage();
    const auto band = [this](const char* field) {
        return grid->column(grid->columnIndex(QString::fromLatin1(field))).band;
    };
    EXPECT_EQ(band("STOK_KODU"), ui::GridBand::Left);
    EXPECT_EQ(band("STOK_ADI"), ui::GridBand::Left);
    EXPECT_EQ(band("MEVCUT"), ui::GridBand::Right);
    EXPECT_EQ(band("BIRIM"), ui::GridBand::Right);
    EXPECT_EQ(band("PR_NAME"), ui::GridBand::Middle);
    QStringList captions;
    // Captions are listed in the order the columns are shown, not the order of the model.
    for (int column : grid->columnsInViewOrder())
        captions.append(grid->columnCaption(column));
    EXPECT_EQ(captions, (QStringList{u"Ürün Kodu"_s, u"Ürün Adı"_s, u"Depo"_s, u"Üretici Kodu"_s,
                                     u"Marka"_s, u"Alış Fiyatı"_s, u"Satış Fiyatı"_s,
                                     u"Ürün Grubu"_s, u"Maksimum"_s, u"MINIMUM"_s, u"İhtiyac"_s,
                                     u"Giriş"_s, u"Çıkış"_s, u"Mevcut"_s, u"Birim"_s}));
    // No settings row: money with no decimals either (an empty row reads as 0).
    const int kalem = 0;
    // Row 0 must be Kalem for the checks below to read the right prices.
    ASSERT_EQ(grid->displayText(kalem, u"STOK_KODU"_s), u"A001"_s);
    // 1234.5 with no decimals rounds to 1235 and shows with a dot as the thousands separator.
    EXPECT_EQ(grid->displayText(kalem, u"ALIS_FIYAT"_s), u"1.235 "_s);
    EXPECT_EQ(grid->displayText(kalem, u"PR_NAME"_s), u"Kırtasiye"_s);
}

TEST_F(NeedsPageTest, DecimalsChangeAtOnceWhenTheSettingsChange) {
    openNeedsPage();
    const int kalem = 0;
    ASSERT_EQ(grid->displayText(kalem, u"STOK_KODU"_s), u"A001"_s);
    // A settings row with 2 money decimals and 1 quantity decimal.
    executeOnCompany(u"insert into tanimlar (id, para_ondalik, miktar_ondalik) values (1, 2, 1)"_s);
    // The grid is not reopened: the new formats must reach the open columns directly.
    company.openSettingsAndApplyFormats();
    // 1234.5 now keeps two decimals: "1.234,50 ".
    EXPECT_EQ(grid->displayText(kalem, u"ALIS_FIYAT"_s), u"1.234,50 "_s);
    EXPECT_EQ(grid->displayText(kalem, u"SATIS_FIYAT"_s), u"1.500,00 "_s);
    EXPECT_EQ(grid->displayText(kalem, u"ihtiyac"_s), u"100,0 "_s);
    EXPECT_EQ(grid->displayText(kalem, u"MEVCUT"_s), u"0,0 "_s);
}

TEST_F(NeedsPageTest, LeavingThePageClosesTheListAndComingBackReadsItAfresh) {
    openNeedsPage();
    // Showing the start page must close the page's dataset.
    showPage(0);
    EXPECT_FALSE(page->dataset().isOpen());
    // Added while the list is closed; with maximum 7 and no lines it should appear with a need of
    // 7.
    executeOnCompany(
        u"insert into stok (id, stok_kodu, stok_adi, maksimum) values (4, 'A004', 'Cetvel', 7)"_s);
    clickTab(1); // left on tab 1: the page still opens on tab 0
    showPage(1);
    EXPECT_EQ(page->tabs()->currentIndex(), 0);
    EXPECT_TRUE(rows().contains(u"A004  | 0 | 7 | 0 | 0 "_s));
}

TEST_F(NeedsPageTest, TypingSearchesTheFocusedColumnAndEnterMovesOn) {
    openNeedsPage();
    grid->focusCell(0, u"STOK_ADI"_s);
    apptest::typeText(QApplication::focusWidget(), u"sil"_s);
    EXPECT_EQ(page->dataset().text(u"STOK_KODU"_s), u"A003"_s);
    // Enter moves the focus to the next column, DEPO_ADI.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(grid->currentField(), u"DEPO_ADI"_s);
    // Read only: no editor opens, Insert and Delete do nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    // Still in Browse with 4 rows, so neither key started an insert or deleted a row.
    EXPECT_EQ(page->dataset().state(), db::Dataset::State::Browse);
    EXPECT_EQ(grid->rowCount(), 4);
}

TEST_F(NeedsPageTest, LayoutIsSavedWhenTheWindowClosesAndRestoredWhenThePageShows) {
    openNeedsPage();
    hideWithChooser(u"Marka"_s);
    EXPECT_FALSE(visible("MARKA"));
    // Closing the window writes the layout file, which the next line requires.
    window->close();
    ASSERT_TRUE(QFile::exists(layoutFile()));
    window.reset();

    // A new window reads the file when the page is shown, so MARKA stays hidden.
    openNeedsPage();
    EXPECT_FALSE(visible("MARKA"));
    EXPECT_TRUE(visible("STOK_ADI"));
}

TEST_F(NeedsPageTest, AWindowClosedWithoutShowingThePageLeavesTheFileAlone) {
    openNeedsPage();
    hideWithChooser(u"Marka"_s);
    window->close();
    window.reset();
    QFile saved(layoutFile());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray before = saved.readAll();
    saved.close();

    // The page is never shown here, so closing must not write the layout file.
    openWindow(); // the start page only
    window->close();
    window.reset();
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), before);
}

TEST_F(NeedsPageTest, ShiftKeepsTheLayoutFileAndTheDesignLayout) {
    openNeedsPage();
    hideWithChooser(u"Marka"_s);
    window->close();
    window.reset();
    QFile saved(layoutFile());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray before = saved.readAll();
    saved.close();

    // Opened with Shift: as designed. Closed with Shift: the file is left alone.
    {
        // Shift counts as held until the end of this block, both while the page opens and while
        // the window closes.
        ui::ScopedShiftHeld shift(true);
        openNeedsPage();
        // With Shift the page ignores the saved file and shows MARKA as designed.
        EXPECT_TRUE(visible("MARKA"));
        hideWithChooser(u"Üretici Kodu"_s);
        window->close();
        window.reset();
    }
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), before);
    saved.close();
    // Without Shift the saved layout applies again: MARKA hidden, and the Üretici Kodu change from
    // the Shift session was never stored.
    openNeedsPage();
    EXPECT_FALSE(visible("MARKA"));
    EXPECT_TRUE(visible("URETICI_KODU"));
}

TEST_F(NeedsPageTest, ExportWritesTheListToTheChosenFile) {
    openNeedsPage();
    // The name is typed without an extension, yet the file is expected with .xlsx.
    const QString file = data::joinPath(paths.folder, u"ihtiyac.xlsx"_s);
    ui::ScopedModalHandler handler([&](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        // The Qt dialog, unlike the native one, has child widgets, among them the fileNameEdit
        // line edit used below.
        files.setOption(QFileDialog::DontUseNativeDialog);
        files.setDirectory(paths.folder);
        files.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&files));
        auto* name = files.findChild<QLineEdit*>(u"fileNameEdit"_s);
        // Without the line edit the dialog is rejected, nothing is written and the file check
        // below fails.
        if (!name)
            return int(QDialog::Rejected);
        name->setFocus();
        QTest::keyClicks(name, u"ihtiyac"_s);
        QTest::keyClick(name, Qt::Key_Return);
        return files.result();
    });
    QTest::mouseClick(window->findChild<QPushButton*>(u"btnExcelAktar"_s), Qt::LeftButton);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // An xlsx workbook is a zip archive, and zip files start with the bytes "PK".
    EXPECT_TRUE(written.read(2) == "PK"); // a zipped workbook
    // A successful export raises no message.
    EXPECT_TRUE(messages.messages().empty());
}

} // namespace
