#pragma once

#include "db/decimal.h"

#include <functional>
#include <optional>
#include <vector>

namespace documents {

// What the balance column needs of one document line.
struct BalanceLine {
    qint64 id = 0;         // lines count in key order, which is the order of entry
    qint64 stokId = 0;     // 0: no stock yet
    qint64 depoId = 0;     // 0: no warehouse
    qint64 girisCikis = 0; // 1 receipt, 2 issue
    db::Decimal miktar;
    bool saved = false; // the line is among the document's saved lines
};

// The figures of one line.
struct LineBalance {
    // What the line's warehouse holds of the stock from every saved document, this one's
    // saved lines as they stand on screen: on a new document the balance of the others, on a
    // reopened one what the warehouse holds (a changed or removed saved line counts as it now
    // is). Lines not saved yet do not count in it; the mark below tells what they do. Empty
    // for a line without stock or warehouse.
    std::optional<db::Decimal> mevcut;
    // Set on an issue line that takes the balance below zero: what is left after it, when
    // the document's lines of that stock and warehouse up to and including it are counted.
    std::optional<db::Decimal> shortAfter;
};

// The figures of the lines, in the order given. `savedBalance` gives the saved balance of a
// stock in a warehouse without this document's saved lines; it is asked once per pair.
using SavedBalance = std::function<db::Decimal(qint64 stokId, qint64 depoId)>;
std::vector<LineBalance> lineBalances(const std::vector<BalanceLine>& lines,
                                      const SavedBalance& savedBalance);

} // namespace documents
