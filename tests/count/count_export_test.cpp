// The sheet's grid as a list: the filter row narrows it, the footer sums what it shows, and
// "Excel" writes what it shows, read back with a spreadsheet reader of its own (openpyxl).
#include "count_fixture.h"

#include "support/screen_driver.h"
#include "support/workbook_rows.h"
#include "ui/data_grid.h"
#include "ui/modal_runner.h"

#include <QFileDialog>

using namespace Qt::StringLiterals;

namespace {

using test::workbookRows;

class CountListTest : public counttest::CountFixture {};

TEST_F(CountListTest, TheFilterNarrowsTheSheetAndExcelWritesWhatItShows) {
    move(su, depoA, 1, "30", today.addDays(-1));
    move(cay, depoA, 1, "5", today.addDays(-1));
    openScreen();
    newSheet(u"Merkez"_s, today);
    scan(u"8690000000028"_s);
    scan(u"abc-cay"_s);
    ui::DataGrid* grid = screen->grid();
    EXPECT_EQ(grid->footerText(u"FARK"_s).trimmed(), u"-22"_s);

    QWidget* filter = grid->filterEditor(u"STOK_ADI"_s);
    ASSERT_NE(filter, nullptr);
    test::typeInto(*filter, u"çay"_s);
    settle();
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->displayText(0, u"STOK_KODU"_s), u"CAY-1"_s);
    EXPECT_EQ(grid->footerText(u"FARK"_s).trimmed(), u"-4"_s);

    const QString path = program.filePath(u"sayim.xlsx"_s);
    {
        const ui::ScopedModalHandler save([&](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            EXPECT_NE(files, nullptr);
            if (!files)
                return int(QDialog::Rejected);
            files->selectFile(path);
            return int(QDialog::Accepted);
        });
        click("bt_excel");
    }
    EXPECT_EQ(workbookRows(path),
              (QStringList{u"Ürün Kodu|Ürün Adı|Barkod|Birim|Mevcut|Sayılan|Fark"_s,
                           u"CAY-1|Çay 1 kg|ABC-CAY||5|1|-4"_s}));
}

} // namespace
