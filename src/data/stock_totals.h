#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace db {
class Connection;
class Transaction;
} // namespace db

namespace data {

// The running totals of the document lines, STOK_BAKIYE: per stock, warehouse and place of
// use (the key) the received and issued quantities and the number of lines. Triggers on
// ISLEM_SATIR add a row for every change in the writing transaction and never change a row,
// so the totals of a key are the sum of its rows, and two desks writing lines of one key
// never wait on each other. The lines stay the one source of truth; the totals are a cache
// the database keeps exact, whoever writes the lines.

// Folds the rows of each key into one, in one short transaction of its own that sees the
// rows committed when it starts and leaves alone rows written since. Nothing depends on it
// having run but the readers' speed. Another copy folding the same rows at the same moment
// makes this one give way: it then changes nothing. Returns the number of keys folded.
int consolidateStockTotals(db::Connection& connection);

// Sets the totals and the lot totals anew from the lines, in one transaction of its own. Throws
// db::Error.
void rebuildStockTotals(db::Connection& connection);

// A key whose totals differ from the sums of its lines: of the totals per stock, or (`lot`)
// of the lot totals, LOT_BAKIYE, kept the same way per stock, warehouse, lot and expiry date.
struct StockTotalsDifference {
    QVariant stokId;
    QVariant depoId;
    QVariant sarfId;
    bool lot = false;
    QVariant lotNo;
    QVariant sonKullanma;
    QString linesGiris, linesCikis; // as the database sums them
    qint64 lineCount = 0;
    QString totalsGiris, totalsCikis;
    qint64 totalsLineCount = 0;
};

// Compares the totals with the sums of the lines for every key, in the transaction given.
std::vector<StockTotalsDifference> compareStockTotals(db::Transaction& transaction);

// Gives a company file of an earlier version its totals: the trigger that keeps them and
// their first fill from the lines, in one transaction. Copies opening the same file at once
// fill it once: the second waits for the first and then finds the trigger there. Called
// after the totals table exists; `aboutToFill` is called only when the file gets its fill.
// Returns whether this call filled the totals. Throws db::Error.
bool installStockTotals(db::Connection& connection, const std::function<void()>& aboutToFill = {});

} // namespace data
