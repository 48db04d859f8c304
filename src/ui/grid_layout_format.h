#pragma once

#include "ui/grid_column.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace ui {

// The column state of a data grid as its layout file keeps it: for each column its band,
// its place in the band, whether it shows and its width; the sort and the grouping. Never
// the filter, never the footer summaries.
//
// The file is JSON, in UTF-8:
//
//   {
//     "format": "depo-stok-grid-layout",
//     "version": 1,
//     "columns": [
//       {"field": "STOK_KODU", "band": "left", "position": 0, "visible": true, "width": 120},
//       {"field": "DEPO_ADI", "band": "middle", "position": 0, "visible": false, "width": 100}
//     ],
//     "sort": [{"field": "STOK_ADI", "order": "descending"}],
//     "groups": [{"field": "DEPO_ADI", "order": "ascending"}]
//   }
//
// "band" is "left", "middle" or "right"; "position" counts from 0 within the band, left to
// right; "width" is in pixels, 0 for a column that fills the remaining width; "order" is
// "ascending" or "descending". Reading is forgiving: a column entry with anything missing
// or of the wrong type is passed over, and an unknown member is ignored.
struct GridLayoutState {
    struct Column {
        QString field;
        GridBand band = GridBand::Middle;
        int position = 0;
        bool visible = true;
        int width = 100;
    };
    struct Key {
        QString field;
        Qt::SortOrder order = Qt::AscendingOrder;
    };

    std::vector<Column> columns;
    std::optional<Key> sort;
    std::vector<Key> groups;
};

QByteArray writeGridLayout(const GridLayoutState& state);
// Nothing when the text is no layout of this format (garbage, another program's file).
std::optional<GridLayoutState> readGridLayout(const QByteArray& text);

} // namespace ui
