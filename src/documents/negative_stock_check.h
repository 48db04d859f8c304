#pragma once

#include "db/decimal.h"

#include <QList>
#include <QString>

#include <functional>
#include <vector>

namespace db {
class Transaction;
}

namespace documents {

// A stock in a warehouse that the documents being saved take below zero.
struct ShortBalance {
    qint64 stokId = 0;
    qint64 depoId = 0;
    QString stokKodu;
    QString stokAdi;
    QString depoAdi;
    db::Decimal after;  // the balance once the documents are saved
    db::Decimal before; // the balance as saved before them
};

// Reads the balance of a stock in a warehouse as a transaction sees it.
using BalanceReader = std::function<db::Decimal(db::Transaction&, qint64 stokId, qint64 depoId)>;

// The balance as the sum of the lines: GIRIS minus CIKIS over the stock's lines in the
// warehouse, an indexed sum (IX_ISLEM_SATIR_STOK_DEPO).
db::Decimal summedBalance(db::Transaction& transaction, qint64 stokId, qint64 depoId);

// The stocks and warehouses that the documents `islemIds` take below zero, checked when
// they are saved. `saving` is the transaction that wrote them: it sees the committed lines
// of every other document and these documents as they are on screen. `committed` sees
// only what is saved. A pair counts when its balance after saving is below zero and below
// what it was saved as: a document that leaves an already short balance as it was, or
// raises it, is no cause. Every pair of stock and warehouse the documents move, now or as
// saved before (a line moved to another warehouse or deleted), is looked at, and only
// those. Ordered by stock code and warehouse name.
std::vector<ShortBalance> balancesTakenBelowZero(db::Transaction& saving,
                                                 db::Transaction& committed,
                                                 const QList<qint64>& islemIds,
                                                 const BalanceReader& balance = summedBalance);

// The list the user is shown: one line per stock and warehouse, "code name (warehouse): left",
// the quantity written by `quantity`.
QString shortBalanceList(const std::vector<ShortBalance>& shorts,
                         const std::function<QString(const db::Decimal&)>& quantity);

} // namespace documents
