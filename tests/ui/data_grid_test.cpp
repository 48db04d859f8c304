#include "ui/data_grid.h"

#include "db/decimal.h"
#include "db/error.h"
#include "grid_test_fixture.h"
#include "ui/grid_row_model.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

using gridtest::GridFixture;
using ui::GridBand;

class DataGridTest : public GridFixture {
protected:
    // The texts of a column, top to bottom, as the grid shows them.
    QStringList columnTexts(const QString& field) const {
        QStringList texts;
        for (int row = 0; row < grid->rowCount(); ++row)
            texts.append(grid->displayText(row, field));
        return texts;
    }

    std::vector<ui::GridColumn> editableColumns() {
        std::vector<ui::GridColumn> columns = standardColumns();
        for (ui::GridColumn& column : columns)
            column.editable = column.field != u"KOD"_s;
        return columns;
    }
};

TEST_F(DataGridTest, BandsShowTheirOwnColumnsAndScrollTogether) {
    addProducts(60);
    showGrid();
    EXPECT_EQ(grid->columnsInViewOrder(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    const int kod = grid->columnIndex(u"KOD"_s);
    const int ad = grid->columnIndex(u"ad"_s); // letter case does not matter
    const int miktar = grid->columnIndex(u"MIKTAR"_s);
    EXPECT_FALSE(view(GridBand::Left)->isColumnHidden(kod));
    EXPECT_TRUE(view(GridBand::Left)->isColumnHidden(ad));
    EXPECT_TRUE(view(GridBand::Middle)->isColumnHidden(kod));
    EXPECT_FALSE(view(GridBand::Middle)->isColumnHidden(ad));
    EXPECT_TRUE(view(GridBand::Middle)->isColumnHidden(miktar));
    EXPECT_FALSE(view(GridBand::Right)->isColumnHidden(miktar));
    // The fixed bands are as wide as their columns; captions, or the field's name.
    EXPECT_EQ(view(GridBand::Left)->width(), 70);
    EXPECT_EQ(grid->columnCaption(grid->columnIndex(u"TARIH"_s)), u"TARIH"_s);
    EXPECT_EQ(view(GridBand::Middle)->model()->headerData(ad, Qt::Horizontal).toString(),
              u"Ürün Adı"_s);

    // Rows stand side by side: same heights, and one scroll moves all bands.
    EXPECT_EQ(view(GridBand::Left)->rowHeight(0), view(GridBand::Right)->rowHeight(0));
    EXPECT_EQ(view(GridBand::Left)->horizontalHeader()->height(),
              view(GridBand::Middle)->horizontalHeader()->height());
    view(GridBand::Middle)->verticalScrollBar()->setValue(20);
    EXPECT_EQ(view(GridBand::Left)->verticalScrollBar()->value(), 20);
    EXPECT_EQ(view(GridBand::Right)->verticalScrollBar()->value(), 20);
    EXPECT_EQ(view(GridBand::Left)->rowAt(5), view(GridBand::Right)->rowAt(5));
    gridtest::saveScreenshot(*window, u"grid_bantlar"_s);
}

TEST_F(DataGridTest, FetchesRowsAsTheUserScrollsNotAllAtOnce) {
    addProducts(1000);
    showGrid();
    EXPECT_LT(products.recordCount(), 1005);
    EXPECT_FALSE(products.allFetched());
    const int before = products.recordCount();
    QScrollBar* bar = view(GridBand::Middle)->verticalScrollBar();
    bar->setValue(bar->maximum());
    EXPECT_GT(products.recordCount(), before);
}

TEST_F(DataGridTest, CurrentRowFollowsTheDatasetAndMovesIt) {
    showGrid();
    EXPECT_EQ(grid->currentRow(), 0);
    products.setCurrentRow(3);
    EXPECT_EQ(grid->currentRow(), 3);
    clickCell(1, u"MIKTAR"_s); // in the right band
    EXPECT_EQ(products.currentRow(), 1);
    EXPECT_EQ(grid->currentField(), u"MIKTAR"_s);
    press(Qt::Key_Down);
    EXPECT_EQ(products.currentRow(), 2);
    EXPECT_EQ(products.value(u"KOD"_s).toString(), u"S3"_s);
    // The whole row is selected, in every band.
    EXPECT_TRUE(view(GridBand::Left)->selectionModel()->isRowSelected(2, {}));
    EXPECT_EQ(view(GridBand::Left)->selectionModel(), view(GridBand::Right)->selectionModel());
}

TEST_F(DataGridTest, ArrowsHomeAndEndCrossTheBands) {
    showGrid();
    clickCell(0, u"KOD"_s);
    press(Qt::Key_Right);
    EXPECT_EQ(grid->currentField(), u"AD"_s);
    EXPECT_EQ(focused(), view(GridBand::Middle));
    press(Qt::Key_End);
    EXPECT_EQ(grid->currentField(), u"MIKTAR"_s);
    EXPECT_EQ(focused(), view(GridBand::Right));
    press(Qt::Key_Left);
    EXPECT_EQ(grid->currentField(), u"TARIH"_s);
    press(Qt::Key_Home);
    EXPECT_EQ(grid->currentField(), u"KOD"_s);
    EXPECT_EQ(focused(), view(GridBand::Left));
}

TEST_F(DataGridTest, NumbersShowInTheSharedFormatAndRedrawWhenItChanges) {
    showGrid();
    EXPECT_EQ(grid->displayText(0, u"FIYAT"_s), u"1.234,50 "_s);
    EXPECT_EQ(grid->displayText(3, u"FIYAT"_s), u"-7,25 "_s);
    EXPECT_EQ(grid->displayText(4, u"FIYAT"_s), QString());
    EXPECT_EQ(grid->displayText(1, u"MIKTAR"_s), u"4 "_s); // 3,5 with no decimals
    EXPECT_EQ(grid->displayText(0, u"TARIH"_s), u"31.12.2024"_s);
    EXPECT_EQ(grid->displayText(0, u"DEPO_ID"_s), u"Merkez"_s);
    const QImage before = view(GridBand::Middle)->viewport()->grab().toImage();
    money.setDecimals(3);
    quantity.setDecimals(1);
    EXPECT_EQ(grid->displayText(0, u"FIYAT"_s), u"1.234,500 "_s);
    EXPECT_EQ(grid->displayText(1, u"MIKTAR"_s), u"3,5 "_s);
    QApplication::processEvents();
    EXPECT_NE(view(GridBand::Middle)->viewport()->grab().toImage(), before);
    // The stored value never changes with what is shown.
    EXPECT_EQ(products.value(1, products.fieldIndex(u"MIKTAR"_s)).value<db::Decimal>(),
              db::Decimal(35000, 4));
}

TEST_F(DataGridTest, FooterCountsAndSumsEveryRowAndFollowsChanges) {
    addProducts(450); // more than one batch of the cursor
    showGrid();
    grid->setFooterSummaries({{u"KOD"_s, ui::SummaryKind::Count, u"Satır: ,0"_s},
                              {u"MIKTAR"_s, ui::SummaryKind::Sum, u",0.00"_s},
                              {u"FIYAT"_s, ui::SummaryKind::Sum, {}}});
    EXPECT_EQ(grid->footerText(u"KOD"_s), u"Satır: 455"_s);
    // 10 + 3,5 + 100 + 0 + 2 and 450 times 1.
    EXPECT_EQ(grid->footerText(u"MIKTAR"_s), u"565,50"_s);
    // Without a format of its own a total takes its column's.
    EXPECT_EQ(grid->footerText(u"FIYAT"_s), u"102.722,75 "_s);
    EXPECT_EQ(grid->footerText(u"AD"_s), QString());
    products.setCurrentRow(3);
    products.remove();
    EXPECT_EQ(grid->footerText(u"KOD"_s), u"Satır: 454"_s);
    products.first();
    products.edit();
    products.setValue(u"MIKTAR"_s, 11);
    products.post();
    EXPECT_EQ(grid->footerText(u"MIKTAR"_s), u"566,50"_s);
    gridtest::saveScreenshot(*window, u"grid_alt_toplam"_s);
}

TEST_F(DataGridTest, FilterRowFiltersAsTypedIgnoringLetterCase) {
    showGrid();
    grid->setFilterRowVisible(true);
    products.setCurrentRow(3);
    QWidget* filter = grid->filterEditor(u"AD"_s);
    ASSERT_NE(filter, nullptr);
    ASSERT_TRUE(filter->isVisible());
    QTest::mouseClick(filter, Qt::LeftButton);
    type(u"k"_s);
    EXPECT_EQ(columnTexts(u"AD"_s), (QStringList{u"Kalem"_s, u"Kağıt"_s}));
    // The current row left the list: the first row that is left is current.
    EXPECT_EQ(products.value(u"KOD"_s).toString(), u"K1"_s);
    type(u"ağ"_s);
    EXPECT_EQ(columnTexts(u"AD"_s), (QStringList{u"Kağıt"_s}));
    EXPECT_EQ(grid->filterText(u"AD"_s), u"kağ"_s);
    EXPECT_TRUE(grid->hasFilter());
    // Dotted and dotless i are one letter to the filter.
    grid->setFilterText(u"AD"_s, u"istanbul"_s);
    EXPECT_EQ(columnTexts(u"AD"_s), (QStringList{u"İSTANBUL Silgisi"_s}));
    // A number column filters on what it shows; two conditions both apply.
    grid->setFilterText(u"AD"_s, {});
    grid->setFilterText(u"FIYAT"_s, u"0,50"_s);
    EXPECT_EQ(columnTexts(u"KOD"_s), (QStringList{u"S3"_s}));
    grid->setFilterText(u"AD"_s, u"kalem"_s);
    EXPECT_EQ(grid->rowCount(), 0);
    gridtest::saveScreenshot(*window, u"grid_filtre"_s);
    grid->clearFilter();
    EXPECT_FALSE(grid->hasFilter());
    EXPECT_EQ(grid->rowCount(), 5);
    EXPECT_TRUE(static_cast<QLineEdit*>(grid->filterEditor(u"AD"_s))->text().isEmpty());
}

TEST_F(DataGridTest, ARowAddedWhileFilteredStaysInSightUntilTheFilterChanges) {
    showGrid(editableColumns());
    grid->setFilterText(u"AD"_s, u"kal"_s);
    grid->sortByColumn(u"AD"_s, Qt::DescendingOrder);
    ASSERT_EQ(columnTexts(u"AD"_s), (QStringList{u"Kalem"_s}));
    products.append(); // nothing typed yet: the filter would hide it
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->datasetRow(grid->currentRow()), products.currentRow());
    products.setValue(u"ID"_s, 77);
    products.setValue(u"AD"_s, u"Zımba"_s);
    products.post();
    EXPECT_EQ(grid->displayText(grid->currentRow(), u"AD"_s), u"Zımba"_s);
    // A row deleted while sorted leaves the others in their order.
    products.setCurrentRow(0); // Kalem
    products.remove();
    EXPECT_EQ(columnTexts(u"AD"_s), (QStringList{u"Zımba"_s}));
    grid->setFilterText(u"AD"_s, u"ka"_s);
    EXPECT_EQ(columnTexts(u"AD"_s), (QStringList{u"Kağıt"_s}));
}

TEST_F(DataGridTest, IncrementalSearchFindsWhatIsTypedInTheFocusedColumn) {
    addProducts(300);
    showGrid();
    grid->setIncrementalSearch(true);
    clickCell(0, u"AD"_s);
    type(u"ka"_s);
    EXPECT_EQ(products.value(u"KOD"_s).toString(), u"K1"_s); // "Kalem" starts with "ka"
    type(u"ğ"_s);
    EXPECT_EQ(products.value(u"KOD"_s).toString(), u"K5"_s);
    EXPECT_EQ(grid->incrementalSearchText(), u"kağ"_s);
    // A letter that continues no name is refused.
    type(u"x"_s);
    EXPECT_EQ(grid->incrementalSearchText(), u"kağ"_s);
    EXPECT_EQ(products.value(u"KOD"_s).toString(), u"K5"_s);
    press(Qt::Key_Backspace);
    EXPECT_EQ(grid->incrementalSearchText(), u"ka"_s);
    press(Qt::Key_Escape);
    EXPECT_TRUE(grid->incrementalSearchText().isEmpty());
    // Beyond the rows fetched so far, and the next match with Ctrl+Down.
    type(u"ürün 02"_s);
    EXPECT_EQ(products.value(u"KOD"_s).toString(), u"U0200"_s);
    press(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(products.value(u"KOD"_s).toString(), u"U0201"_s);
    press(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(products.value(u"KOD"_s).toString(), u"U0200"_s);
    // Moving on ends the search; a search without the option does nothing.
    press(Qt::Key_Down);
    EXPECT_TRUE(grid->incrementalSearchText().isEmpty());
    grid->setIncrementalSearch(false);
    products.first();
    type(u"d"_s);
    EXPECT_EQ(products.currentRow(), 0);
}

TEST_F(DataGridTest, EnterAndTabMoveToTheNextCellWrappingToTheNextRow) {
    showGrid();
    grid->setEnterMovesToNextCell(true);
    clickCell(0, u"TARIH"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(grid->currentField(), u"MIKTAR"_s);
    press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(grid->currentField(), u"KOD"_s);
    EXPECT_EQ(products.currentRow(), 1);
    EXPECT_EQ(focused(), view(GridBand::Left));
    press(Qt::Key_Tab);
    EXPECT_EQ(grid->currentField(), u"AD"_s);
    press(Qt::Key_Backtab);
    press(Qt::Key_Backtab);
    EXPECT_EQ(grid->currentField(), u"MIKTAR"_s);
    EXPECT_EQ(products.currentRow(), 0);
    // The last cell of the last row stays where it is.
    products.setCurrentRow(4);
    clickCell(4, u"MIKTAR"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(products.currentRow(), 4);
    EXPECT_EQ(grid->currentField(), u"MIKTAR"_s);
}

// Columns the cursor passes over: the moving keys skip them, across bands and rows, and a
// click on one makes its row current in the nearest column the cursor stops in.
TEST_F(DataGridTest, TheCursorPassesOverColumnsThatTakeNoFocus) {
    std::vector<ui::GridColumn> columns = standardColumns();
    for (ui::GridColumn& column : columns)
        column.focusable = column.field == u"FIYAT"_s || column.field == u"MIKTAR"_s;
    showGrid(columns);
    grid->setEnterMovesToNextCell(true);
    clickCell(0, u"FIYAT"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(grid->currentField(), u"MIKTAR"_s);
    press(Qt::Key_Tab);
    EXPECT_EQ(grid->currentField(), u"FIYAT"_s);
    EXPECT_EQ(products.currentRow(), 1);
    press(Qt::Key_Right);
    EXPECT_EQ(grid->currentField(), u"MIKTAR"_s);
    press(Qt::Key_Home);
    EXPECT_EQ(grid->currentField(), u"FIYAT"_s);

    clickCell(3, u"AD"_s); // beside the price
    EXPECT_EQ(products.currentRow(), 3);
    EXPECT_EQ(grid->currentField(), u"FIYAT"_s);
    clickCell(2, u"TARIH"_s); // nearer the quantity
    EXPECT_EQ(products.currentRow(), 2);
    EXPECT_EQ(grid->currentField(), u"MIKTAR"_s);
}

// A screen may give the grid an open dataset before its columns (the label queue does).
TEST_F(DataGridTest, AnOpenDatasetBoundBeforeTheColumnsTakesThemWhenTheyCome) {
    depots.open();
    products.open();
    ui::DataGrid early;
    early.setDataset(&products);
    std::vector<ui::GridColumn> columns = standardColumns();
    columns[0].focusable = false;
    early.setColumns(columns);
    EXPECT_EQ(early.rowCount(), products.recordCount());
    EXPECT_EQ(early.currentField(), u"AD"_s);
}

TEST_F(DataGridTest, EnterOnAReadOnlyGridActivatesTheRowAndTabLeavesIt) {
    showGrid();
    auto* after = new QLineEdit(window.get());
    window->layout()->addWidget(after);
    after->show();
    QSignalSpy activated(grid, &ui::DataGrid::rowActivated);
    clickCell(2, u"AD"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).toInt(), 2);
    doubleClickCell(1, u"KOD"_s);
    ASSERT_EQ(activated.count(), 2);
    EXPECT_EQ(activated.at(1).at(0).toInt(), 1);
    clickCell(1, u"KOD"_s); // the left band: Tab still leaves the whole grid
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), after);
}

TEST_F(DataGridTest, InPlaceEditWritesThroughTheDataset) {
    showGrid(editableColumns());
    grid->setEnterMovesToNextCell(true);
    clickCell(1, u"AD"_s);
    type(u"Çizgili Defter"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(products.state(), db::Dataset::State::Browse);
    EXPECT_EQ(stored(u"select ad from urun where id = 2"_s).toString(), u"Çizgili Defter"_s);
    // Enter went on to the next cell and opened it: a price in the edit form of the
    // column's format, with the decimals the cell shows.
    EXPECT_EQ(grid->currentField(), u"FIYAT"_s);
    ASSERT_NE(qobject_cast<QLineEdit*>(focused()), nullptr);
    EXPECT_EQ(static_cast<QLineEdit*>(focused())->text(), u"20,00"_s);
    type(u"1.250,75"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(stored(u"select fiyat from urun where id = 2"_s).value<db::Decimal>(),
              db::Decimal(1250750000, 6));
    EXPECT_EQ(grid->displayText(1, u"FIYAT"_s), u"1.250,75 "_s);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(DataGridTest, ACellEditorTakesNoMoreCharactersThanItsColumnHolds) {
    showGrid(editableColumns());
    clickCell(1, u"AD"_s);
    type(u"x"_s);
    auto* editor = qobject_cast<QLineEdit*>(focused());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->maxLength(), 60); // ad varchar(60)
    type(QString(70, u'ş'));
    EXPECT_EQ(editor->text().size(), 60);
    press(Qt::Key_Return);
    EXPECT_EQ(stored(u"select char_length(ad) from urun where id = 2"_s).toInt(), 60);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(DataGridTest, AlwaysShownEditorOpensWhereverTheCurrentCellMoves) {
    showGrid(editableColumns());
    auto* outside = new QLineEdit(window.get());
    window->layout()->addWidget(outside);
    outside->show();
    // The editor opens once the event that moved the cell is done.
    const auto editor = [] {
        QCoreApplication::processEvents();
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    };
    const auto expectEditorAt = [&](int row, const QString& field, const QString& text) {
        QLineEdit* open = editor();
        ASSERT_NE(open, nullptr) << field.toStdString();
        EXPECT_NE(open, outside);
        EXPECT_EQ(products.currentRow(), row);
        EXPECT_EQ(grid->currentField(), field);
        EXPECT_EQ(open->text(), text);
    };

    // Without the option a click only makes the cell current.
    clickCell(1, u"AD"_s);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(focused(), view(GridBand::Middle));

    // Switched on while the grid has the focus: at once on the current cell.
    grid->setAlwaysShowEditor(true);
    expectEditorAt(1, u"AD"_s, u"Defter"_s);
    clickCell(2, u"FIYAT"_s);
    expectEditorAt(2, u"FIYAT"_s, u"0,50"_s);
    // Down leaves the cell with what was typed and opens the one below.
    type(u"7"_s);
    press(Qt::Key_Down);
    expectEditorAt(3, u"FIYAT"_s, u"-7,25"_s);
    EXPECT_EQ(stored(u"select fiyat from urun where id = 3"_s).value<db::Decimal>(),
              db::Decimal(7000000, 6));
    // A read-only cell has no editor; the move on from it opens the next cell, in another
    // band, although that move gives the band the focus.
    clickCell(3, u"KOD"_s);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(focused(), view(GridBand::Left));
    press(Qt::Key_Right);
    expectEditorAt(3, u"AD"_s, u"Çanta"_s);

    // Esc closes it until the cell moves; a second Esc reaches the row left in edit.
    products.edit();
    type(u"Sırt"_s);
    press(Qt::Key_Escape);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(focused(), view(GridBand::Middle));
    press(Qt::Key_Escape);
    EXPECT_EQ(products.state(), db::Dataset::State::Browse);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(grid->displayText(3, u"AD"_s), u"Çanta"_s);

    // Focus that goes elsewhere keeps it; coming back into the grid opens the editor again.
    outside->setFocus();
    EXPECT_EQ(editor(), outside);
    QTest::keyClick(outside, Qt::Key_Tab);
    expectEditorAt(3, u"AD"_s, u"Çanta"_s);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(DataGridTest, AValueTheFieldCannotHoldIsReportedAndTheRowLeftAsItWas) {
    showGrid(editableColumns());
    clickCell(0, u"FIYAT"_s);
    type(u"on iki"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].icon, data::MessageIcon::Error);
    EXPECT_TRUE(messages.messages()[0].text.contains(u"on iki"_s));
    EXPECT_EQ(products.state(), db::Dataset::State::Browse);
    EXPECT_EQ(grid->displayText(0, u"FIYAT"_s), u"1.234,50 "_s);
}

TEST_F(DataGridTest, LookUpColumnShowsTheNameAndStoresTheKey) {
    // A warehouse gone from the list since.
    scratch.run(u"update urun set depo_id = 30 where id = 4"_s);
    showGrid(editableColumns());
    EXPECT_EQ(columnTexts(u"DEPO_ID"_s),
              (QStringList{u"Merkez"_s, u"Şube"_s, u"Merkez"_s, QString(), u"Şube"_s}));
    // The drop-down shows it empty, as the cell does, and its key stays when the
    // drop-down is passed through.
    clickCell(3, u"DEPO_ID"_s);
    press(Qt::Key_F2);
    ASSERT_NE(qobject_cast<QComboBox*>(focused()), nullptr);
    EXPECT_EQ(static_cast<QComboBox*>(focused())->currentText(), QString());
    press(Qt::Key_Return);
    EXPECT_EQ(stored(u"select depo_id from urun where id = 4"_s).toInt(), 30);

    clickCell(0, u"DEPO_ID"_s);
    press(Qt::Key_F2);
    auto* combo = qobject_cast<QComboBox*>(focused());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), u"Merkez"_s);
    press(Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), u"Şube"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(stored(u"select depo_id from urun where id = 1"_s).toInt(), 20);
    EXPECT_EQ(grid->displayText(0, u"DEPO_ID"_s), u"Şube"_s);
    // A name changed in the list shows at once.
    depots.first();
    depots.setUpdateTable(u"DEPO"_s, u"ID"_s);
    depots.next();
    depots.edit();
    depots.setValue(u"DEPO_ADI"_s, u"Şube 2"_s);
    depots.post();
    EXPECT_EQ(grid->displayText(0, u"DEPO_ID"_s), u"Şube 2"_s);
}

TEST_F(DataGridTest, InsertAndDeleteKeysDoNothingUnlessAllowed) {
    showGrid(editableColumns());
    clickCell(1, u"AD"_s);
    press(Qt::Key_Insert);
    press(Qt::Key_Delete);
    EXPECT_EQ(products.recordCount(), 5);
    EXPECT_EQ(products.state(), db::Dataset::State::Browse);
    EXPECT_TRUE(messages.messages().empty());

    grid->setKeyboardInsertDelete(true);
    press(Qt::Key_Insert);
    EXPECT_EQ(products.state(), db::Dataset::State::Insert);
    EXPECT_EQ(products.recordCount(), 6);
    EXPECT_EQ(grid->currentField(), u"AD"_s); // the first cell that can be typed in
    press(Qt::Key_Escape);                    // the editor
    press(Qt::Key_Escape);                    // the new row
    EXPECT_EQ(products.state(), db::Dataset::State::Browse);
    EXPECT_EQ(products.recordCount(), 5);

    clickCell(1, u"AD"_s);
    messages.queueAnswer(data::MessageAnswer::No);
    press(Qt::Key_Delete);
    EXPECT_EQ(products.recordCount(), 5);
    messages.queueAnswer(data::MessageAnswer::Yes);
    press(Qt::Key_Delete);
    EXPECT_EQ(products.recordCount(), 4);
    EXPECT_EQ(stored(u"select count(*) from urun where id = 2"_s).toInt(), 0);
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.messages()[0].title, u"Dikkat"_s);
}

TEST_F(DataGridTest, EscapeWithNothingToCancelReachesTheScreen) {
    QDialog screen;
    auto* layout = new QVBoxLayout(&screen);
    auto* list = new ui::DataGrid(&screen);
    layout->addWidget(list);
    list->setColumns(standardColumns());
    list->setDataset(&products);
    products.open();
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    list->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(screen.result(), QDialog::Rejected);
    EXPECT_FALSE(screen.isVisible());
}

TEST_F(DataGridTest, HeaderClickSortsWhereAllowed) {
    std::vector<ui::GridColumn> columns = standardColumns();
    columns[5].sortable = false; // MIKTAR
    showGrid(columns);
    QHeaderView* middle = view(GridBand::Middle)->horizontalHeader();
    const auto clickHeader = [](QHeaderView* header, int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 10, 5));
    };
    const int ad = grid->columnIndex(u"AD"_s);
    clickHeader(middle, ad);
    EXPECT_TRUE(grid->sortField().isEmpty()); // sorting is off until the screen allows it

    grid->setSortingEnabled(true);
    products.setCurrentRow(1);
    clickHeader(middle, ad);
    EXPECT_EQ(grid->sortField(), u"AD"_s);
    // Turkish order: C before Ç, I before İ, K... by letters.
    EXPECT_EQ(columnTexts(u"AD"_s), (QStringList{u"Çanta"_s, u"Defter"_s, u"İSTANBUL Silgisi"_s,
                                                 u"Kağıt"_s, u"Kalem"_s}));
    EXPECT_EQ(products.value(u"KOD"_s).toString(), u"D2"_s); // the current row stays current
    EXPECT_EQ(grid->datasetRow(grid->currentRow()), 1);
    clickHeader(middle, ad);
    EXPECT_EQ(grid->sortOrder(), Qt::DescendingOrder);
    EXPECT_EQ(columnTexts(u"AD"_s).first(), u"Kalem"_s);
    // Numbers by value, empty first.
    clickHeader(middle, grid->columnIndex(u"FIYAT"_s));
    EXPECT_EQ(columnTexts(u"KOD"_s), (QStringList{u"K5"_s, u"C4"_s, u"S3"_s, u"D2"_s, u"K1"_s}));
    clickHeader(view(GridBand::Right)->horizontalHeader(), grid->columnIndex(u"MIKTAR"_s));
    EXPECT_EQ(grid->sortField(), u"FIYAT"_s);
    grid->clearSorting();
    EXPECT_EQ(columnTexts(u"KOD"_s), (QStringList{u"K1"_s, u"D2"_s, u"S3"_s, u"C4"_s, u"K5"_s}));
}

TEST_F(DataGridTest, GroupsCollapseExpandAndFollowTheDataset) {
    showGrid();
    grid->setGroupByBoxVisible(true);
    grid->groupByColumn(u"DEPO_ID"_s);
    // Collapsed groups, named by what the column shows, in its order; the current row's
    // group is current.
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->currentRow(), 1);
    const auto groupText = [this](int row) {
        return grid->rowModel().index(row, 0).data(ui::GridRowModel::GroupTextRole).toString();
    };
    EXPECT_EQ(groupText(0), u"Depo : (Boş) (1)"_s);
    EXPECT_EQ(groupText(1), u"Depo : Merkez (2)"_s);
    EXPECT_EQ(groupText(2), u"Depo : Şube (2)"_s);
    // The dataset's row is shown: its group opens.
    products.setCurrentRow(1); // D2, Şube
    EXPECT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(grid->datasetRow(grid->currentRow()), 1);
    // A click on the expander closes the group; Right opens it again.
    QTableView* left = view(GridBand::Left);
    const QRect row2 = left->visualRect(left->model()->index(2, 0));
    QTest::mouseClick(left->viewport(), Qt::LeftButton, {}, QPoint(10, row2.center().y()));
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->currentRow(), 2);
    press(Qt::Key_Right);
    EXPECT_EQ(grid->rowCount(), 5);
    press(Qt::Key_Up);
    press(Qt::Key_Right); // "Merkez"
    EXPECT_EQ(grid->rowCount(), 7);
    EXPECT_EQ(grid->groupedColumns(), QStringList{u"DEPO_ID"_s});
    gridtest::saveScreenshot(*window, u"grid_gruplu"_s);
    grid->ungroupColumn(u"DEPO_ID"_s);
    EXPECT_EQ(grid->rowCount(), 5);
    EXPECT_FALSE(grid->isGroupRow(0));
}

TEST_F(DataGridTest, DraggingACaptionIntoTheGroupBoxGroupsByIt) {
    showGrid();
    grid->setGroupByBoxVisible(true);
    QHeaderView* header = view(GridBand::Middle)->horizontalHeader();
    const int column = grid->columnIndex(u"DEPO_ID"_s);
    const QPoint start(header->sectionViewportPosition(column) + 20, 8);
    QWidget* box = grid->findChild<QWidget*>(u"grupKutusu"_s);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    gridtest::saveScreenshot(*window, u"grid_grup_kutusu"_s);
    const QPoint target = header->viewport()->mapFromGlobal(box->mapToGlobal(box->rect().center()));
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, start);
    QTest::mouseMove(header->viewport(), start + QPoint(0, -10));
    QTest::mouseMove(header->viewport(), target);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, target);
    EXPECT_EQ(grid->groupedColumns(), QStringList{u"DEPO_ID"_s});
    EXPECT_TRUE(grid->sortField().isEmpty()); // the press sorted nothing
    // The group's cross in the box ends the grouping.
    auto* remove = grid->findChild<QWidget*>(u"grupKaldir_0"_s);
    ASSERT_NE(remove, nullptr);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_TRUE(grid->groupedColumns().isEmpty());
}

TEST_F(DataGridTest, HiddenColumnsStayOutOfEveryBand) {
    showGrid();
    const int fiyat = grid->columnIndex(u"FIYAT"_s);
    grid->setColumnVisible(fiyat, false);
    EXPECT_FALSE(grid->isColumnVisible(fiyat));
    for (GridBand band : {GridBand::Left, GridBand::Middle, GridBand::Right})
        EXPECT_TRUE(view(band)->isColumnHidden(fiyat));
    // Still counted, in its place.
    EXPECT_EQ(grid->columnsInViewOrder(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Hiding every column of a fixed band takes the band away.
    grid->setColumnVisible(grid->columnIndex(u"KOD"_s), false);
    EXPECT_FALSE(view(GridBand::Left)->isVisible());
    grid->setColumnVisible(fiyat, true);
    EXPECT_FALSE(view(GridBand::Middle)->isColumnHidden(fiyat));
}

TEST_F(DataGridTest, LayoutKeepsOrderBandsWidthsVisibilitySortAndGrouping) {
    showGrid();
    grid->setSortingEnabled(true);
    QHeaderView* middle = view(GridBand::Middle)->horizontalHeader();
    // The user drags "Depo" to the front of the middle band and widens "Ürün Adı".
    middle->moveSection(middle->visualIndex(3), middle->visualIndex(1));
    middle->resizeSection(1, 222);
    grid->setColumnBand(grid->columnIndex(u"TARIH"_s), GridBand::Left);
    grid->setColumnVisible(grid->columnIndex(u"FIYAT"_s), false);
    grid->sortByColumn(u"AD"_s, Qt::DescendingOrder);
    grid->groupByColumn(u"DEPO_ID"_s, Qt::DescendingOrder);
    grid->setFilterText(u"AD"_s, u"e"_s);
    const std::vector<int> order = grid->columnsInViewOrder();
    EXPECT_EQ(order, (std::vector<int>{0, 4, 3, 1, 2, 5}));
    const QByteArray layout = grid->saveLayout();
    EXPECT_FALSE(layout.contains("\"e\"")); // never the filter

    ui::DataGrid other;
    other.setColumns(standardColumns());
    other.setDataset(&products);
    ASSERT_TRUE(other.restoreLayout(layout));
    EXPECT_EQ(other.columnsInViewOrder(), order);
    EXPECT_EQ(other.column(1).width, 222);
    EXPECT_EQ(other.column(4).band, GridBand::Left);
    EXPECT_FALSE(other.isColumnVisible(2));
    EXPECT_EQ(other.sortField(), u"AD"_s);
    EXPECT_EQ(other.sortOrder(), Qt::DescendingOrder);
    EXPECT_EQ(other.groupedColumns(), QStringList{u"DEPO_ID"_s});
    EXPECT_FALSE(other.hasFilter());
    EXPECT_EQ(other.saveLayout(), layout);
}

TEST_F(DataGridTest, LayoutKeepsTheStateOfEachOfTwoColumnsOverOneField) {
    std::vector<ui::GridColumn> columns = standardColumns();
    ui::GridColumn second = columns[1];
    second.caption = u"Ürün Adı (2)"_s;
    second.visible = false;
    columns.push_back(second);
    showGrid(columns);
    // The user hides the first and shows the second, narrower.
    grid->setColumnVisible(1, false);
    grid->setColumnVisible(6, true);
    grid->setColumnWidth(6, 77);
    const QByteArray layout = grid->saveLayout();

    ui::DataGrid other;
    other.setColumns(columns);
    other.setDataset(&products);
    ASSERT_TRUE(other.restoreLayout(layout));
    EXPECT_FALSE(other.isColumnVisible(1));
    EXPECT_TRUE(other.isColumnVisible(6));
    EXPECT_EQ(other.column(6).width, 77);
}

TEST_F(DataGridTest, RestoringIgnoresUnknownColumnsAndLeavesMissingOnes) {
    showGrid();
    const QByteArray layout = R"({"format": "depo-stok-grid-layout", "version": 1,
        "columns": [
          {"field": "MIKTAR", "band": "left", "position": 0, "visible": true, "width": 90},
          {"field": "YOK_BOYLE", "band": "middle", "position": 0, "visible": true, "width": 50},
          {"field": "AD", "band": "middle", "position": 0, "visible": false, "width": 60},
          {"field": "KOD", "band": "sideways", "position": 0, "visible": true, "width": 60}
        ], "sort": [], "groups": [{"field": "YOK_BOYLE", "order": "ascending"}]})";
    ASSERT_TRUE(grid->restoreLayout(layout));
    EXPECT_EQ(grid->columnCount(), 6);
    EXPECT_EQ(grid->column(5).band, GridBand::Left);
    EXPECT_EQ(grid->column(5).width, 90);
    EXPECT_FALSE(grid->isColumnVisible(1));
    // Not named (or named wrongly): where and as it was.
    EXPECT_EQ(grid->column(0).band, GridBand::Left);
    EXPECT_EQ(grid->column(0).width, 70);
    EXPECT_EQ(grid->columnsInViewOrder(), (std::vector<int>{5, 0, 1, 2, 3, 4}));
    EXPECT_TRUE(grid->groupedColumns().isEmpty());

    const QByteArray before = grid->saveLayout();
    for (const char* garbage : {"", "not json", "[1,2]", R"({"format": "else", "version": 1})",
                                R"({"format": "depo-stok-grid-layout", "version": 7})"})
        EXPECT_FALSE(grid->restoreLayout(QByteArray(garbage))) << garbage;
    EXPECT_EQ(grid->saveLayout(), before);
}

} // namespace
