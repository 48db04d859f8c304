#pragma once

#include "data/number_format.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace db {
class Dataset;
}

namespace ui {

// The plain descriptions a screen gives its data grid: columns, look-ups and footer
// summaries. They live apart from the grid widget so that layout, export and chooser code
// can use them without the widget's header.

enum class GridBand {
    Left,
    Middle,
    Right
}; // Left and Right stay fixed while Middle scrolls sideways

struct GridLookup {              // a cell that stores a key and shows a name
    db::Dataset* list = nullptr; // the look-up list (opened by the screen)
    QString keyField;            // e.g. "ID"
    QString displayField;        // e.g. "DEPO_TIPI"
};

struct GridColumn {
    QString field;   // dataset field
    QString caption; // empty: the field's name is shown
    GridBand band = GridBand::Middle;
    int width = 100; // pixels; 0: this column fills the remaining width
    bool visible = true;
    const data::NumberFormat* numberFormat =
        nullptr;           // shared money/quantity format; redrawn on changed()
    QString displayFormat; // a data::formatNumber format string when no shared format
    bool editable = false; // in-place editing through the dataset (edit/setValue/post)
    std::optional<GridLookup> lookup;
    bool sortable = true;
    bool filterable = true;
    // The cell's text from its value when neither a look-up nor a number format gives it
    // (a direction shown by its name, a time without seconds); empty: the plain text.
    std::function<QString(const QVariant&)> formatText;
    // The cell's text in a spreadsheet when it is not the one shown: a mark drawn as a
    // check box goes out as a word, which a spreadsheet can filter. Empty: as shown.
    std::function<QString(const QVariant&)> exportText = {};
    // A column whose cells the screen works out, not a field of the rows (a figure read
    // elsewhere): asked with the dataset row and a role - Qt::EditRole for the value, which
    // the column's format turns into text, any other role (colour, tooltip) as it answers.
    // The screen redraws the grid when its figures change.
    std::function<QVariant(int datasetRow, int role)> cellData = {};
    // Refuses a value typed into an editable cell by throwing db::Error with the message
    // the user sees; the row keeps its former value. Empty: every value the field takes.
    std::function<void(const QVariant&)> check = {};
    // The cells' alignment; none: numbers to the right, everything else to the left.
    std::optional<Qt::Alignment> alignment = {};
    // A column the user is meant to fill in, drawn on a tinted background.
    bool highlighted = false;
    // False: the cursor passes over the column - the keys that move between cells skip it,
    // and a click on it makes its row current in the nearest column the cursor stops in.
    bool focusable = true;
};

enum class SummaryKind { Count, Sum };
struct GridSummary {
    QString field; // column it is shown under
    SummaryKind kind = SummaryKind::Count;
    QString format; // data::formatNumber format, e.g. "Satır: ,0" or ",0.00"
};

// Which lines separate the cells.
enum class GridLines { Both, Horizontal, None };

} // namespace ui
