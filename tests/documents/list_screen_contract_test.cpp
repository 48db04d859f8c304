// What every list screen built on the list frame promises, checked over each of them with
// real keys and clicks on a company database: Enter in a filter searches or not as the
// screen says, Esc closes from a filter and from the grid and lets go of the rows, a
// search the database refuses leaves the list closed or as it was, and the grid's layout
// file is kept (Shift skipping it) by the screens that have one and by no other.
#include "documents/tfrm_stok_sec.h"
#include "master/tfrm_cari_liste.h"
#include "master/tfrm_stok_liste.h"
#include "master_fixture.h"

#include "data/paths.h"
#include "ui/data_grid.h"
#include "ui/grid_row_model.h"
#include "ui/layout_store.h"

#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QTableView>

#include <functional>
#include <memory>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

struct ListScreenCase {
    const char* name;
    std::function<std::unique_ptr<QDialog>(TFrm_DataModule_Firma&, TFrm_DataModule&)> open;
    std::function<db::Dataset&(QDialog&, TFrm_DataModule&)> list;
    const char* filter;       // a text filter matching the names below
    const char* searchButton; // "Sorgula"
    const char* nameField;    // the grid column of the names
    bool enterSearches;
    bool refusedSearchKeepsRows;
    QString layoutFile; // empty: the screen keeps none
};

void PrintTo(const ListScreenCase& c, std::ostream* out) {
    *out << c.name;
}

const ListScreenCase listScreens[] = {
    {"StockList",
     [](TFrm_DataModule_Firma& master, TFrm_DataModule& company) {
         return std::make_unique<TFrm_Stok_Liste>(master, company);
     },
     [](QDialog& screen, TFrm_DataModule&) -> db::Dataset& {
         return static_cast<TFrm_Stok_Liste&>(screen).dataset();
     },
     "edStokAdi", "btnSorgula", "STOK_ADI", true, false, TFrm_Stok_Liste::layoutFileName()},
    {"AccountList",
     [](TFrm_DataModule_Firma& master, TFrm_DataModule& company) {
         return std::make_unique<TFrm_Cari_Liste>(master, company);
     },
     [](QDialog&, TFrm_DataModule& company) -> db::Dataset& { return company.Tbl_Cari_Liste; },
     "UNVANI", "cxButton1", "UNVANI", false, true, QString()},
    {"StockPicker",
     [](TFrm_DataModule_Firma& master, TFrm_DataModule& company) {
         return std::make_unique<TFrm_Stok_Sec>(master, company);
     },
     [](QDialog& screen, TFrm_DataModule&) -> db::Dataset& {
         return static_cast<TFrm_Stok_Sec&>(screen).resultDataset();
     },
     "STOK_ADI", "bt_sorgula", "STOK_ADI", true, false, QString()},
};

class ListScreenContract : public mastertest::MasterFixture,
                           public ::testing::WithParamInterface<ListScreenCase> {
protected:
    void SetUp() override {
        MasterFixture::SetUp();
        data::setProgramFolder(program.path());
        for (const char16_t* values : {u"1, 'H-1', 'Halı'", u"2, 'K-1', 'Kilim'"})
            executeCommitted(u"insert into stok (id, stok_kodu, stok_adi) values (%1)"_s.arg(
                QString::fromUtf16(values)));
        for (const char16_t* values : {u"1, 'C-1', 'Halıcı'", u"2, 'C-2', 'Kilim Evi'"})
            executeCommitted(u"insert into cari (id, kodu, unvani) values (%1)"_s.arg(
                QString::fromUtf16(values)));
        signIn();
    }

    void TearDown() override {
        screen.reset();
        data::setProgramFolder({});
        MasterFixture::TearDown();
    }

    void open() {
        screen = GetParam().open(master, company);
        test::showActive(*screen);
        grid = screen->findChild<ui::DataGrid*>(u"cxGrid1"_s);
        ASSERT_NE(grid, nullptr);
    }

    db::Dataset& list() { return GetParam().list(*screen, company); }

    QWidget* filter() {
        auto* found = screen->findChild<QWidget*>(QString::fromLatin1(GetParam().filter));
        EXPECT_NE(found, nullptr);
        return found;
    }

    void search() {
        auto* button =
            screen->findChild<QPushButton*>(QString::fromLatin1(GetParam().searchButton));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    void clickRow(int row) {
        QTableView* view = grid->view(ui::GridBand::Middle);
        const QModelIndex cell = grid->rowModel().index(
            row, grid->columnIndex(QString::fromLatin1(GetParam().nameField)));
        view->scrollTo(cell);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    }

    // Every file in the program folder's settings, as the layout store writes them.
    QStringList settingsFiles() const {
        QStringList files;
        QDirIterator it(program.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(it.next());
        return files;
    }

    QByteArray layoutFile() const {
        QFile file(ui::gridLayoutPath(GetParam().layoutFile));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    test::TempFolder program;
    std::unique_ptr<QDialog> screen;
    ui::DataGrid* grid = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Lists, ListScreenContract, ::testing::ValuesIn(listScreens),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ListScreenContract, StartsEmptyAndEnterInAFilterSearchesAsTheScreenSays) {
    open();
    EXPECT_FALSE(list().isOpen());
    EXPECT_EQ(grid->rowCount(), 0);
    filter()->setFocus(Qt::TabFocusReason);
    test::typeText(u"kilim"_s);
    test::press(Qt::Key_Return);
    if (GetParam().enterSearches) {
        ASSERT_TRUE(list().isOpen());
        EXPECT_EQ(grid->rowCount(), 1);
        EXPECT_TRUE(
            grid->displayText(0, QString::fromLatin1(GetParam().nameField)).startsWith(u"Kilim"_s));
    } else {
        EXPECT_FALSE(list().isOpen());
        EXPECT_EQ(grid->rowCount(), 0);
    }
    EXPECT_TRUE(screen->isVisible());
    EXPECT_TRUE(messages.messages().empty());
}

TEST_P(ListScreenContract, EscClosesFromAFilterAndFromTheGridAndLetsGoOfTheRows) {
    for (const bool fromGrid : {false, true}) {
        SCOPED_TRACE(fromGrid);
        open();
        search();
        ASSERT_EQ(grid->rowCount(), 2);
        if (fromGrid) {
            clickRow(1);
            ASSERT_TRUE(grid->isAncestorOf(QApplication::focusWidget()));
        } else {
            filter()->setFocus(Qt::TabFocusReason);
        }
        test::press(Qt::Key_Escape);
        EXPECT_FALSE(screen->isVisible());
        EXPECT_FALSE(list().isOpen());
        screen.reset();
    }
}

TEST_P(ListScreenContract, ARefusedSearchShowsTheErrorAndLeavesTheListAsTheScreenSays) {
    open();
    search();
    ASSERT_EQ(grid->rowCount(), 2);
    clickRow(1);
    const QVariant current = list().value(u"ID"_s);
    // A character the data's Turkish character set cannot hold.
    test::typeInto(*filter(), u"✓"_s);
    search();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].icon, data::MessageIcon::Error);
    if (GetParam().refusedSearchKeepsRows) {
        ASSERT_TRUE(list().isOpen());
        EXPECT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(list().value(u"ID"_s), current);
    } else {
        EXPECT_FALSE(list().isOpen());
        EXPECT_EQ(grid->rowCount(), 0);
    }
    // The next search works as ever.
    test::typeInto(*filter(), u"kilim"_s);
    search();
    EXPECT_EQ(grid->rowCount(), 1);
}

TEST_P(ListScreenContract, KeepsItsLayoutFileWithShiftSkippingItOrKeepsNone) {
    open();
    grid->setColumnVisible(1, false);
    screen->close();
    screen.reset();
    if (GetParam().layoutFile.isEmpty()) {
        EXPECT_EQ(settingsFiles(), QStringList());
        return;
    }
    const QByteArray stored = layoutFile();
    EXPECT_FALSE(stored.isEmpty());

    open();
    EXPECT_FALSE(grid->isColumnVisible(1));
    // Shift on closing: the stored layout stays as it was.
    grid->setColumnVisible(1, true);
    {
        ui::ScopedShiftHeld shift(true);
        screen->close();
    }
    screen.reset();
    EXPECT_EQ(layoutFile(), stored);
    // Shift on opening: the built-in layout.
    {
        ui::ScopedShiftHeld shift(true);
        open();
    }
    EXPECT_TRUE(grid->isColumnVisible(1));
}

} // namespace
