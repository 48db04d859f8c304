// Sorting, filtering and grouping of a data grid: the settings, the header clicks, and
// keeping the current row in sight as the rows change.

#include "ui/data_grid.h"

#include "ui/grid_group_box.h"
#include "ui/grid_header_view.h"
#include "ui/grid_private.h"
#include "ui/grid_row_model.h"
#include "ui/grid_table_view.h"

#include <QGuiApplication>
#include <QItemSelectionModel>

namespace ui {

namespace {

// Every band in left, middle, right order, so that a loop can reach each band's header.
constexpr std::array<GridBand, 3> allBands{GridBand::Left, GridBand::Middle, GridBand::Right};

} // namespace

// Only the header of the band holding the sorted column shows an arrow. Every other header hides
// it and gets -1. A sort column of -1, or one outside the column list, leaves every arrow hidden.
void DataGridPrivate::syncSortIndicators() {
    const int sorted = rows->sortColumn();
    for (GridBand band : allBands) {
        GridHeaderView* header = headers[bandIndex(band)];
        const bool here = sorted >= 0 && sorted < static_cast<int>(columns.size()) &&
                          columns[static_cast<std::size_t>(sorted)].band == band;
        header->setSortIndicatorShown(here);
        header->setSortIndicator(here ? sorted : -1, rows->sortOrder());
    }
}

void DataGridPrivate::headerClicked(GridBand, int column) {
    if (column < 0 || column >= static_cast<int>(columns.size()))
        return;
    const GridColumn& definition = columns[static_cast<std::size_t>(column)];
    if (!sortingEnabled || !definition.sortable) {
        // Resyncing puts back the arrow that the model's current sort calls for, so a refused
        // click changes nothing on screen.
        syncSortIndicators(); // the header turns its arrow by itself
        return;
    }
    // A grouped column's header turns its group's order around.
    for (std::size_t i = 0; i < groupedColumns.size(); ++i) {
        // Example: grouped columns [3, 1] with orders [Ascending, Descending]. A click on column 1
        // turns orders[1] to Ascending and regroups. The plain sort is left as it was.
        if (groupedColumns[i] == column) {
            groupOrders[i] =
                groupOrders[i] == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
            applyGrouping();
            syncSortIndicators();
            return;
        }
    }
    // This check comes after the grouped-column check, so a Ctrl-click on a grouped column still
    // turns its group order rather than clearing the sort.
    if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) {
        q.clearSorting();
        return;
    }
    // Only the ascending sorted column turns descending. A click on a descending column or on any
    // other column starts ascending, so repeated clicks on one header go ascending, descending,
    // ascending.
    const Qt::SortOrder order =
        rows->sortColumn() == column && rows->sortOrder() == Qt::AscendingOrder
            ? Qt::DescendingOrder
            : Qt::AscendingOrder;
    // Goes through the public call by field name, which looks the column up again and resyncs the
    // arrows.
    q.sortByColumn(definition.field, order);
}

// Builds the model's group keys and the group box entries side by side, so groupedColumns and
// groupOrders must stay the same length. The box is always refreshed, but the model is left alone
// when both the new and the current grouping are empty.
void DataGridPrivate::applyGrouping() {
    std::vector<GridRowModel::GroupColumn> keys;
    std::vector<GridGroupBox::Entry> entries;
    for (std::size_t i = 0; i < groupedColumns.size(); ++i) {
        keys.push_back({groupedColumns[i], groupOrders[i]});
        entries.push_back({q.columnCaption(groupedColumns[i]), groupOrders[i]});
    }
    groupBox->setEntries(entries);
    if (keys.empty() && rows->groupColumns().empty())
        return;
    rows->setGroupColumns(std::move(keys));
}

// A column already grouped is taken out first, so grouping it again moves it. Example: grouped [5,
// 2, 7] and groupBy(5, 3): 5 leaves index 0, position 3 becomes 2 because the list shrank, and the
// result is [2, 7, 5].
void DataGridPrivate::groupBy(int column, int position, std::optional<Qt::SortOrder> order) {
    for (std::size_t i = 0; i < groupedColumns.size(); ++i) {
        if (groupedColumns[i] == column) {
            groupedColumns.erase(groupedColumns.begin() + static_cast<std::ptrdiff_t>(i));
            groupOrders.erase(groupOrders.begin() + static_cast<std::ptrdiff_t>(i));
            if (position > static_cast<int>(i))
                --position;
            break;
        }
    }
    // A negative position puts the column first, and one past the end appends it.
    position = std::clamp(position, 0, static_cast<int>(groupedColumns.size()));
    // Without an order of its own a group takes its column's sort.
    if (!order)
        order = rows->sortColumn() == column ? rows->sortOrder() : Qt::AscendingOrder;
    // Both vectors take the insert at the same position to stay parallel.
    groupedColumns.insert(groupedColumns.begin() + position, column);
    groupOrders.insert(groupOrders.begin() + position, *order);
    applyGrouping();
}

void DataGridPrivate::ungroup(int position) {
    // Positions outside the grouping are ignored.
    if (position < 0 || position >= static_cast<int>(groupedColumns.size()))
        return;
    groupedColumns.erase(groupedColumns.begin() + position);
    groupOrders.erase(groupOrders.begin() + position);
    applyGrouping();
}

// --- DataGrid ----------------------------------------------------------------------------

void DataGrid::setGroupByBoxVisible(bool visible) {
    // Header columns can be dragged into the group box only while the box is shown.
    d->groupBoxVisible = visible;
    d->groupBox->setVisible(visible);
    for (GridHeaderView* header : d->headers)
        header->setGroupDragEnabled(visible);
}

bool DataGrid::isGroupByBoxVisible() const {
    return d->groupBoxVisible;
}

void DataGrid::groupByColumn(const QString& field, Qt::SortOrder order) {
    const int column = columnIndex(field);
    if (column < 0)
        return;
    // The column becomes the last level of the grouping. Because the order is passed explicitly,
    // it does not take the column's sort order.
    d->groupBy(column, static_cast<int>(d->groupedColumns.size()), order);
}

void DataGrid::ungroupColumn(const QString& field) {
    const int column = columnIndex(field);
    const auto found = std::find(d->groupedColumns.begin(), d->groupedColumns.end(), column);
    if (column < 0 || found == d->groupedColumns.end())
        return;
    // ungroup takes the position in the grouping, not the column index.
    d->ungroup(static_cast<int>(found - d->groupedColumns.begin()));
}

void DataGrid::clearGrouping() {
    // An empty grouping returns early, so the model is not regrouped for nothing.
    if (d->groupedColumns.empty())
        return;
    d->groupedColumns.clear();
    d->groupOrders.clear();
    d->applyGrouping();
}

QStringList DataGrid::groupedColumns() const {
    QStringList fields;
    // Fields come out in grouping order.
    for (int column : d->groupedColumns)
        fields.append(d->columns[static_cast<std::size_t>(column)].field);
    return fields;
}

void DataGrid::setAllGroupsExpanded(bool expanded) {
    d->rows->setAllGroupsExpanded(expanded);
}

void DataGrid::setFilterRowVisible(bool visible) {
    d->filterRowVisible = visible;
    for (GridHeaderView* header : d->headers)
        header->setFilterRowVisible(visible);
}

bool DataGrid::isFilterRowVisible() const {
    return d->filterRowVisible;
}

void DataGrid::setFilterText(const QString& field, const QString& text) {
    const int column = columnIndex(field);
    // Setting the text already in place returns before the search is cleared.
    if (column < 0 || d->rows->columnFilter(column) == text)
        return;
    d->clearSearch();
    d->rows->setColumnFilter(column, text);
    // Only the header of the band holding the column shows the typed text.
    d->headers[DataGridPrivate::bandIndex(d->columns[static_cast<std::size_t>(column)].band)]
        ->showFilterText(column, text);
    // The dataset row went out of the list: the first row that is left becomes current.
    if (d->dataset && d->dataset->isOpen() && d->dataset->state() == db::Dataset::State::Browse &&
        d->rows->rowOfSource(d->dataset->currentRow(), false) < 0 && d->rows->dataRowCount() > 0)
        d->dataset->setCurrentRow(d->rows->dataRowSource(0));
}

QString DataGrid::filterText(const QString& field) const {
    const int column = columnIndex(field);
    return column < 0 ? QString() : d->rows->columnFilter(column);
}

// Every header is told to empty every column, whichever band the filters were typed in.
void DataGrid::clearFilter() {
    if (!d->rows->hasFilter())
        return;
    d->rows->clearFilters();
    for (GridHeaderView* header : d->headers) {
        for (int column = 0; column < columnCount(); ++column)
            header->showFilterText(column, {});
    }
}

bool DataGrid::hasFilter() const {
    return d->rows->hasFilter();
}

void DataGrid::setSortingEnabled(bool enabled) {
    // This flag is read only by header clicks. sortByColumn still sorts when it is false.
    d->sortingEnabled = enabled;
}

void DataGrid::sortByColumn(const QString& field, Qt::SortOrder order) {
    const int column = columnIndex(field);
    // Unknown fields are ignored.
    if (column < 0)
        return;
    d->rows->setSort(column, order);
    d->syncSortIndicators();
}

void DataGrid::clearSorting() {
    // A sort column of -1 means no sort, so the resync that follows hides every arrow.
    d->rows->setSort(-1, Qt::AscendingOrder);
    d->syncSortIndicators();
}

QString DataGrid::sortField() const {
    const int column = d->rows->sortColumn();
    // No sort column gives an empty field name.
    return column < 0 ? QString() : d->columns[static_cast<std::size_t>(column)].field;
}

Qt::SortOrder DataGrid::sortOrder() const {
    return d->rows->sortOrder();
}

} // namespace ui
