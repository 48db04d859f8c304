#pragma once

#include <QCollator>
#include <QVariant>

#include <optional>
#include <vector>

namespace ui {

// How a data grid orders the values of a column: empty values first, numbers by value
// (exactly, whatever their type), dates and times in time, text by the Turkish alphabet
// ignoring letter case. Negative, zero or positive as a is before, with or after b.
int compareGridValues(const QVariant& a, const QVariant& b);

// The Turkish alphabet, letter case ignored: "C" before "Ç", "I" before "İ".
QCollator& turkishCollator();

// One column's values for ordering rows, read once for every row: text as collation keys.
struct GridOrderKey {
    int column = -1;
    bool descending = false;
    bool text = false;
    std::vector<QVariant> values;
    std::vector<std::optional<QCollatorSortKey>> textKeys;

    int compare(int a, int b) const;
};

} // namespace ui
