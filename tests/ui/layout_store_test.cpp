/*
 * Tests saving and restoring a grid's layout over a list screen's life. The fixture sets a
 * temporary program folder for each test. openScreen shows the grid with its filter row and
 * restores the layout named "Stok"; closeScreen saves it, destroys the window and closes the
 * dataset. The tests cover a round trip of widths, visibility and bands, Shift held while saving
 * or opening, filters never being saved, missing, garbled or unwritable files being handled
 * without any message, and the ways of naming one file.
 */
#include "ui/layout_store.h"

#include "data/paths.h"
#include "grid_test_fixture.h"
#include "support/temp_databases.h"
#include "ui/data_grid.h"
#include "ui/grid_layout_format.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using ui::GridBand;

// A list screen's life as far as its layout goes: opened (layout restored), used, closed
// (layout saved), over a program folder of its own.
class LayoutStoreTest : public gridtest::GridFixture {
protected:
    void SetUp() override {
        GridFixture::SetUp();
        // `program` is a member, so its folder exists before SetUp runs; TearDown clears the
        // setting before the base tears down.
        data::setProgramFolder(program.path());
    }
    void TearDown() override {
        data::setProgramFolder({});
        GridFixture::TearDown();
    }

    void openScreen() {
        showGrid();
        grid->setFilterRowVisible(true);
        ui::restoreGridLayout(*grid, name);
    }
    void closeScreen() {
        ui::saveGridLayout(*grid, name);
        window.reset();
        // The window owned the grid.
        grid = nullptr;
        products.close();
    }
    // The file named by `name`; the last test shows prefixed spellings map here too.
    QString file() const { return data::joinPath(data::settingsFolder(), u"Stok"_s); }
    QByteArray fileText() const {
        QFile layout(file());
        // A file that is missing or cannot be opened reads as no bytes.
        return layout.open(QIODevice::ReadOnly) ? layout.readAll() : QByteArray();
    }
    // The user widens "Ürün Adı" and hides "Fiyat".
    void changeLayout() {
        // Section 1 is AD: every band's header uses the grid's column numbering. Its design width
        // is 160.
        grid->view(GridBand::Middle)->horizontalHeader()->resizeSection(1, 240);
        grid->setColumnVisible(grid->columnIndex(u"FIYAT"_s), false);
    }

    test::TempFolder program;
    const QString name = u"Stok"_s;
};

TEST_F(LayoutStoreTest, LayoutSavedOnCloseIsRestoredOnOpen) {
    openScreen();
    changeLayout();
    grid->setColumnBand(grid->columnIndex(u"TARIH"_s), GridBand::Right);
    closeScreen();
    ASSERT_TRUE(QFile::exists(file()));
    // Written whole, in place: no temporary file is left beside it.
    EXPECT_EQ(QDir(data::settingsFolder()).entryList(QDir::Files), QStringList{u"Stok"_s});
    // The saved text parses as a layout.
    ASSERT_TRUE(ui::readGridLayout(fileText()).has_value());

    openScreen();
    EXPECT_EQ(grid->column(1).width, 240);
    EXPECT_EQ(grid->view(GridBand::Middle)->horizontalHeader()->sectionSize(1), 240);
    EXPECT_FALSE(grid->isColumnVisible(grid->columnIndex(u"FIYAT"_s)));
    EXPECT_EQ(grid->column(grid->columnIndex(u"TARIH"_s)).band, GridBand::Right);
    EXPECT_FALSE(grid->view(GridBand::Right)->isColumnHidden(grid->columnIndex(u"TARIH"_s)));
}

TEST_F(LayoutStoreTest, ShiftWhileClosingKeepsTheFileButStillClearsTheFilter) {
    openScreen();
    changeLayout();
    closeScreen();
    const QByteArray before = fileText();

    openScreen();
    grid->setColumnVisible(grid->columnIndex(u"FIYAT"_s), true);
    grid->setFilterText(u"AD"_s, u"kal"_s);
    {
        // While Shift is held, saving leaves the file as it was but still clears the filter.
        ui::ScopedShiftHeld shift(true);
        ui::saveGridLayout(*grid, name);
    }
    EXPECT_FALSE(grid->hasFilter());
    // All five fixture rows come back once the filter is gone.
    EXPECT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(fileText(), before);
}

TEST_F(LayoutStoreTest, ShiftWhileOpeningShowsTheDesignLayoutWhichANormalCloseThenKeeps) {
    openScreen();
    changeLayout();
    closeScreen();
    {
        // Opening with Shift held shows the design layout (FIYAT shown, AD at 160); the normal
        // close below saves that, so the next open keeps it.
        ui::ScopedShiftHeld shift(true);
        openScreen();
    }
    EXPECT_TRUE(grid->isColumnVisible(grid->columnIndex(u"FIYAT"_s)));
    EXPECT_EQ(grid->column(1).width, 160);
    closeScreen();

    openScreen();
    EXPECT_TRUE(grid->isColumnVisible(grid->columnIndex(u"FIYAT"_s)));
    EXPECT_EQ(grid->column(1).width, 160);
}

TEST_F(LayoutStoreTest, ATypedFilterIsNeverSaved) {
    openScreen();
    // Gives the AD filter editor the focus, so type() reaches it.
    QTest::mouseClick(grid->filterEditor(u"AD"_s), Qt::LeftButton);
    type(u"kalem"_s);
    // Only "Kalem" matches, despite its capital.
    ASSERT_EQ(grid->rowCount(), 1);
    closeScreen();
    EXPECT_FALSE(fileText().contains("kalem"));

    openScreen();
    EXPECT_FALSE(grid->hasFilter());
    EXPECT_EQ(grid->rowCount(), 5);
    EXPECT_TRUE(static_cast<QLineEdit*>(grid->filterEditor(u"AD"_s))->text().isEmpty());
}

TEST_F(LayoutStoreTest, AMissingOrGarbledFileLeavesTheDesignLayoutSilently) {
    // The reference is an unshown grid built from the same columns.
    const auto designLayout = [this] {
        ui::DataGrid design;
        design.setColumns(standardColumns());
        return design.saveLayout();
    };
    openScreen(); // no settings folder at all yet
    EXPECT_EQ(grid->saveLayout(), designLayout());
    closeScreen();

    // Each input is written over the file and the screen reopened; the window and dataset are
    // closed without saving, so the file is not replaced.
    for (const QByteArray& garbage : {QByteArray("\x00\x01\x02 not a layout", 21),
                                      QByteArray("{\"format\": \"depo-stok-gri"), QByteArray()}) {
        QFile broken(file());
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write(garbage);
        broken.close();
        openScreen();
        EXPECT_EQ(grid->saveLayout(), designLayout());
        window.reset();
        products.close();
    }
    // All of this happens without a single recorded message.
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(LayoutStoreTest, AFileThatCannotBeWrittenLeavesTheScreenToClose) {
    // A folder at the file's path makes the write fail; closing must still finish, leave the
    // folder alone and show nothing.
    ASSERT_TRUE(QDir().mkpath(file())); // a folder where the file should be
    openScreen();
    changeLayout();
    closeScreen();
    EXPECT_TRUE(QFileInfo(file()).isDir());
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(LayoutStoreTest, TheProgramFoldersWaysOfNamingAFileNameTheSameFile) {
    // Each spelling below is one name as the program folder's code writes it.
    const QString expected = data::joinPath(data::settingsFolder(), u"StokMiktar"_s);
    for (const QString& name : {u"StokMiktar"_s, u"\\Ayarlar\\StokMiktar"_s,
                                u"Ayarlar/StokMiktar"_s, u"/ayarlar/StokMiktar"_s})
        EXPECT_EQ(ui::gridLayoutPath(name), expected) << name.toStdString();
}

} // namespace
