/*
 * DataGrid is a thin widget whose state lives in DataGridPrivate: the dataset, the DatasetModel
 * wrapping it, the GridRowModel that maps grid rows to dataset rows, the selection model and one
 * table view per band. Two paths keep grid and dataset in step. followDataset moves the grid's
 * current cell when the dataset's row changes, and followGrid moves the dataset when the user
 * picks another row, posting any pending edit first. The following flag breaks the loop, since
 * each side's move would otherwise trigger the other.
 */
#include "ui/data_grid.h"

#include "db/dataset_model.h"
#include "db/error.h"
#include "ui/grid_header_view.h"
#include "ui/grid_item_delegate.h"
#include "ui/grid_private.h"
#include "ui/grid_row_model.h"
#include "ui/grid_table_view.h"
#include "ui/message_box_sink.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>

namespace ui {

// --- construction ------------------------------------------------------------------------

DataGridPrivate::DataGridPrivate(DataGrid& grid)
    : q(grid) {}

DataGridPrivate::~DataGridPrivate() = default;

// --- the dataset -------------------------------------------------------------------------

void DataGridPrivate::bindDataset(db::Dataset* newDataset) {
    for (const auto& connection : datasetConnections)
        QObject::disconnect(connection);
    datasetConnections.clear();
    clearSearch();
    db::DatasetModel* old = source;
    source = nullptr;
    dataset = newDataset;
    if (dataset) {
        // Parented to the grid, but deleted explicitly on the next rebind.
        source = new db::DatasetModel(*dataset, &q);
        buildSourceColumns();
        datasetConnections = {
            QObject::connect(dataset, &db::Dataset::currentRowChanged, &context,
                             [this](int row) { followDataset(row); }),
            QObject::connect(dataset, &db::Dataset::afterOpen, &context,
                             [this] {
                                 // The summaries are over every row.
                                 if (!summaries.empty())
                                     rows->fetchAll();
                             }),
            // A dataset that goes before its grid takes its rows with it.
            QObject::connect(dataset, &QObject::destroyed, &context,
                             [this] { bindDataset(nullptr); }),
        };
    }
    rows->setSourceModel(source);
    delete old;
    // A dataset that is already open gets its rows fetched now, because afterOpen will not fire
    // for it.
    if (dataset && dataset->isOpen() && !summaries.empty())
        rows->fetchAll();
}

// Does nothing while a move is already under way. It keeps the current column, falling back to the
// first visible column, or to 0 when none is visible.
void DataGridPrivate::followDataset(int datasetRow) {
    if (following || !dataset)
        return;
    following = true;
    const int row = rows->rowOfSource(datasetRow, true);
    // A negative row means the dataset's row is not shown, and the grid stays where it is.
    if (row >= 0) {
        const int column = selection->currentIndex().isValid()
                               ? selection->currentIndex().column()
                               : (visibleColumnsInOrder().empty() ? 0 : visibleColumnsInOrder()[0]);
        // No focus is taken: the move came from the dataset, not from the user.
        setCurrentCell(row, column, false);
    }
    following = false;
}

// Returns true when nothing is pending. A database error is shown and becomes false, so the caller
// can put the grid back.
bool DataGridPrivate::postPendingEdit() {
    if (!dataset || (dataset->state() != db::Dataset::State::Edit &&
                     dataset->state() != db::Dataset::State::Insert))
        return true;
    try {
        dataset->post();
        return true;
    } catch (const db::Error& error) {
        showErrorBox(error.message());
        return false;
    }
}

void DataGridPrivate::followGrid(const QModelIndex& current) {
    // Moving to another column ends an incremental search, unless the search itself is moving the
    // cell.
    if (!searching && current.column() != searchColumn)
        clearSearch();
    if (following || !current.isValid() || !dataset || !dataset->isOpen())
        return;
    const int target = rows->sourceRow(current.row());
    // A negative source row, or the row already current, needs no move.
    if (target < 0 || target == dataset->currentRow())
        return;
    following = true;
    // Leaving a row posts what was typed into it, as a data grid does.
    if (!postPendingEdit()) {
        // When the post fails, the selection returns to the dataset's row in the same column, so
        // grid and dataset stay in step.
        const int back = rows->rowOfSource(dataset->currentRow(), true);
        if (back >= 0)
            setCurrentCell(back, current.column(), false);
        following = false;
        return;
    }
    // Guards against a target beyond the records the dataset holds.
    if (target < dataset->recordCount())
        dataset->setCurrentRow(target);
    following = false;
}

// After a model reset, puts the cell back on the dataset's current row in the first visible
// column, without taking the focus.
void DataGridPrivate::restoreCurrentAfterReset() {
    if (!dataset || !dataset->isOpen() || rows->rowCount() == 0)
        return;
    // Collapsed groups stay collapsed: the group holding the dataset's row is current then.
    const int row = rows->rowShowing(dataset->currentRow());
    if (row < 0)
        return;
    following = true;
    const std::vector<int> order = visibleColumnsInOrder();
    setCurrentCell(row, order.empty() ? 0 : order.front(), false);
    following = false;
}

GridTableView* DataGridPrivate::viewOfColumn(int column) const {
    // A column out of range falls back to the middle band's view.
    if (column < 0 || column >= static_cast<int>(columns.size()))
        return views[bandIndex(GridBand::Middle)];
    return views[bandIndex(columns[static_cast<std::size_t>(column)].band)];
}

// Returns null when the focus is outside every band.
GridTableView* DataGridPrivate::focusedView() const {
    QWidget* focus = QApplication::focusWidget();
    for (GridTableView* view : views) {
        if (focus && (focus == view || view->isAncestorOf(focus)))
            return view;
    }
    return nullptr;
}

bool DataGridPrivate::hasFocus() const {
    QWidget* focus = QApplication::focusWidget();
    return focus && q.isAncestorOf(focus);
}

// Selects the whole row and scrolls in the view of the column's band. For example, column -1 gives
// an index in column 0 and scrolls the middle band.
void DataGridPrivate::setCurrentCell(int row, int column, bool giveFocus) {
    if (row < 0 || row >= rows->rowCount())
        return;
    const QModelIndex index = rows->index(row, std::max(column, 0));
    selection->setCurrentIndex(index,
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    GridTableView* view = viewOfColumn(column);
    view->scrollTo(index);
    if (giveFocus)
        view->setFocus(Qt::OtherFocusReason);
}

// --- DataGrid ----------------------------------------------------------------------------

DataGrid::DataGrid(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<DataGridPrivate>(*this)) {
    d->buildWidgets();
}

DataGrid::~DataGrid() {
    // The views go with the grid's children; they must not reach a model being torn down.
    for (GridTableView* view : d->views)
        view->setModel(nullptr);
}

void DataGrid::setDataset(db::Dataset* dataset) {
    d->bindDataset(dataset);
}

db::Dataset* DataGrid::dataset() const {
    return d->dataset;
}

int DataGrid::rowCount() const {
    return d->rows->rowCount();
}

bool DataGrid::isGroupRow(int row) const {
    return d->rows->isGroupRow(row);
}

int DataGrid::datasetRow(int row) const {
    return d->rows->sourceRow(row);
}

QString DataGrid::displayText(int row, const QString& field) const {
    const int column = columnIndex(field);
    if (column < 0)
        return {};
    return d->rows->index(row, column).data(Qt::DisplayRole).toString();
}

int DataGrid::currentRow() const {
    return d->selection->currentIndex().row();
}

QString DataGrid::currentField() const {
    const int column = d->selection->currentIndex().column();
    if (column < 0 || column >= columnCount())
        return {};
    return d->columns[static_cast<std::size_t>(column)].field;
}

// row is a dataset row. The dataset moves only in Browse state, so this never abandons an open
// edit; the grid row that shows it then gets the focus and, if the column is editable, an editor.
void DataGrid::focusCell(int row, const QString& field) {
    const int column = columnIndex(field);
    if (column < 0 || !d->dataset)
        return;
    if (d->dataset->isOpen() && d->dataset->currentRow() != row &&
        d->dataset->state() == db::Dataset::State::Browse)
        d->dataset->setCurrentRow(row);
    const int shown = d->rows->rowOfSource(row, true);
    if (shown < 0)
        return;
    d->setCurrentCell(shown, column, true);
    if (d->isColumnEditable(column))
        d->viewOfColumn(column)->startEditing(d->rows->index(shown, column));
}

// Pushes the value of each band's open editor into its model.
void DataGrid::commitPendingEdit() {
    for (GridItemDelegate* delegate : d->delegates)
        delegate->commitOpenEditor();
}

QTableView* DataGrid::view(GridBand band) const {
    return d->views[DataGridPrivate::bandIndex(band)];
}

QWidget* DataGrid::filterEditor(const QString& field) const {
    const int column = columnIndex(field);
    if (column < 0)
        return nullptr;
    return d->headers[DataGridPrivate::bandIndex(d->columns[static_cast<std::size_t>(column)].band)]
        ->filterEditor(column);
}

GridRowModel& DataGrid::rowModel() const {
    return *d->rows;
}

void DataGrid::setAlternatingRowColors(bool enabled) {
    for (GridTableView* view : d->views)
        view->setAlternatingRowColors(enabled);
}

void DataGrid::setGridLines(GridLines lines) {
    d->gridLines = lines;
    // The new line setting only shows once the views repaint.
    for (GridTableView* view : d->views)
        view->viewport()->update();
}

void DataGrid::setEnterMovesToNextCell(bool enabled) {
    d->enterMovesToNextCell = enabled;
}

void DataGrid::setKeepRefusedEdits(bool enabled) {
    d->keepRefusedEdits = enabled;
}

// Turning the search off also drops any text typed so far.
void DataGrid::setIncrementalSearch(bool enabled) {
    d->incrementalSearch = enabled;
    if (!enabled)
        d->clearSearch();
}

QString DataGrid::incrementalSearchText() const {
    return d->searchText;
}

void DataGrid::setKeyboardInsertDelete(bool enabled) {
    d->keyboardInsertDelete = enabled;
}

} // namespace ui
