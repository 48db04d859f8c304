#pragma once

#include "db/decimal.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <vector>

namespace db {
class Transaction;
}

namespace lots {

// One lot of a card in one warehouse, with what is on hand of it.
struct LotOnHand {
    QString lotNo;       // empty for a card that follows only expiry dates
    QDate sonKullanma;   // invalid for a card that follows only lots
    db::Decimal miktar;  // received minus issued, in the card's unit
    qint64 ilkSatir = 0; // the lot's first receiving line there: its age
    friend bool operator==(const LotOnHand&, const LotOnHand&) = default;
};

enum class LotOrder {
    FirstExpiringFirst, // earliest expiry first, lots without a date last, then by age
    FirstReceivedFirst, // oldest receipt first
};

// The lots of card `stokId` in warehouse `depoId` with something on hand, in the order an
// issue takes them, read from the lot totals (LOT_BAKIYE).
std::vector<LotOnHand> lotsOnHand(db::Transaction& transaction, const QVariant& stokId,
                                  const QVariant& depoId, LotOrder order);

} // namespace lots
