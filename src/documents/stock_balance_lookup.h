#pragma once

#include "db/decimal.h"

#include <map>
#include <memory>
#include <utility>

namespace db {
class Statement;
class Transaction;
} // namespace db

namespace documents {

// The balance of a stock in one warehouse from saved documents - GIRIS minus CIKIS summed
// over the committed lines, as every balance is - leaving out the lines of the document
// being entered, so that its figure stays the same when that document is saved.
//
// Each stock and warehouse is read once, by one statement on STOK_ID and DEPO_ID (which
// the index IX_ISLEM_SATIR_STOK_DEPO answers), and kept until forget(): a long document
// shows its figures without a trip to the database per line.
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
    // Saved lines changed (a save here or by another copy): figures are read again.
    void forget();
    // How many balances were read from the database since the lookup was made.
    int reads() const { return m_reads; }

private:
    db::Transaction& m_transaction;
    std::unique_ptr<db::Statement> m_statement; // prepared at the first read
    std::map<std::pair<qint64, qint64>, db::Decimal> m_known;
    qint64 m_islemId = 0;
    int m_reads = 0;
};

} // namespace documents
