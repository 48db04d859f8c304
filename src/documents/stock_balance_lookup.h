#pragma once

#include "db/decimal.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

namespace db {
class Statement;
class Transaction;
} // namespace db

namespace documents {

// The balance of a stock in one warehouse from saved documents - GIRIS minus CIKIS of the
// committed lines, read from their running totals - leaving out the saved lines of the
// document being entered, which the screen counts as they stand on it.
//
// Each stock and warehouse is read once, by one statement on the totals' key and on the
// document's own lines, and kept until forget(): a long document shows its figures without
// a trip to the database per line.
class StockBalanceLookup {
public:
    // A read-committed transaction that writes nothing, so that only saved lines count.
    explicit StockBalanceLookup(db::Transaction& transaction);
    ~StockBalanceLookup();
    StockBalanceLookup(const StockBalanceLookup&) = delete;
    StockBalanceLookup& operator=(const StockBalanceLookup&) = delete;

    // The document whose own lines are left out; another one forgets what was read.
    void setDocument(qint64 islemId);
    db::Decimal balance(qint64 stokId, qint64 depoId);
    // The IDs of the document's saved lines.
    const std::set<qint64>& savedLines();
    // Saved lines changed (a save here or by another copy): figures are read again.
    void forget();
    // How many balances were read from the database since the lookup was made.
    int reads() const { return m_reads; }

private:
    db::Transaction& m_transaction;
    std::unique_ptr<db::Statement> m_statement; // prepared at the first read
    std::map<std::pair<qint64, qint64>, db::Decimal> m_known;
    std::optional<std::set<qint64>> m_savedLines;
    qint64 m_islemId = 0;
    int m_reads = 0;
};

} // namespace documents
