// A data grid's column state to and from its layout (see grid_layout_format.h).

#include "ui/data_grid.h"
#include "ui/grid_layout_format.h"
#include "ui/grid_private.h"
#include "ui/grid_row_model.h"

#include <algorithm>
#include <tuple>

namespace ui {

QByteArray DataGrid::saveLayout() const {
    GridLayoutState state;
    for (const std::vector<int>& order : d->bandOrder) {
        for (int position = 0; position < static_cast<int>(order.size()); ++position) {
            const GridColumn& definition =
                d->columns[static_cast<std::size_t>(order[static_cast<std::size_t>(position)])];
            state.columns.push_back({definition.field, definition.band, position,
                                     definition.visible, std::max(definition.width, 0)});
        }
    }
    if (const QString sorted = sortField(); !sorted.isEmpty())
        state.sort = GridLayoutState::Key{sorted, sortOrder()};
    for (std::size_t i = 0; i < d->groupedColumns.size(); ++i)
        state.groups.push_back(
            {d->columns[static_cast<std::size_t>(d->groupedColumns[i])].field, d->groupOrders[i]});
    return writeGridLayout(state);
}

bool DataGrid::restoreLayout(const QByteArray& layout) {
    const std::optional<GridLayoutState> state = readGridLayout(layout);
    if (!state)
        return false;

    // Bands and places: the columns named in the layout in their saved order, then those it
    // does not name, where they were.
    struct Placed {
        int column;
        int band;
        int position;
        int known; // 0: named in the layout, 1: not
    };
    std::vector<Placed> placed;
    std::vector<bool> named(d->columns.size(), false);
    for (const GridLayoutState::Column& saved : state->columns) {
        // A field shown in two columns (the stock list's second, hidden "Barkod") is named
        // twice: each entry takes the next column of that field not yet placed.
        int column = -1;
        for (std::size_t i = 0; i < d->columns.size() && column < 0; ++i)
            if (!named[i] && d->columns[i].field.compare(saved.field, Qt::CaseInsensitive) == 0)
                column = static_cast<int>(i);
        if (column < 0)
            continue;
        named[static_cast<std::size_t>(column)] = true;
        GridColumn& definition = d->columns[static_cast<std::size_t>(column)];
        definition.band = saved.band;
        definition.visible = saved.visible;
        definition.width = saved.width;
        placed.push_back({column, static_cast<int>(saved.band), saved.position, 0});
    }
    for (std::size_t b = 0; b < DataGridPrivate::bandCount; ++b) {
        const std::vector<int>& order = d->bandOrder[b];
        for (int i = 0; i < static_cast<int>(order.size()); ++i) {
            const int column = order[static_cast<std::size_t>(i)];
            if (!named[static_cast<std::size_t>(column)])
                placed.push_back({column, static_cast<int>(b), i, 1});
        }
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& x, const Placed& y) {
        return std::tie(x.band, x.known, x.position) < std::tie(y.band, y.known, y.position);
    });
    for (std::vector<int>& order : d->bandOrder)
        order.clear();
    for (const Placed& entry : placed)
        d->bandOrder[static_cast<std::size_t>(entry.band)].push_back(entry.column);

    // A list always keeps one column to show.
    if (d->visibleColumnsInOrder().empty() && !d->columns.empty())
        d->columns[static_cast<std::size_t>(columnsInViewOrder().front())].visible = true;
    d->applyColumns();

    d->groupedColumns.clear();
    d->groupOrders.clear();
    for (const GridLayoutState::Key& group : state->groups) {
        const int column = columnIndex(group.field);
        if (column >= 0 && std::find(d->groupedColumns.begin(), d->groupedColumns.end(), column) ==
                               d->groupedColumns.end()) {
            d->groupedColumns.push_back(column);
            d->groupOrders.push_back(group.order);
        }
    }
    d->applyGrouping();
    if (state->sort && columnIndex(state->sort->field) >= 0)
        sortByColumn(state->sort->field, state->sort->order);
    else
        clearSorting();
    return true;
}

} // namespace ui
