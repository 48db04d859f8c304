#pragma once

#include "lots/lots_on_hand.h"

#include "db/decimal.h"

#include <vector>

namespace lots {

// What an issue of a quantity takes from each lot, in the lots' order.
struct LotPortion {
    LotOnHand lot;
    db::Decimal miktar;
    friend bool operator==(const LotPortion&, const LotPortion&) = default;
};

struct LotSplit {
    std::vector<LotPortion> portions;
    db::Decimal unassigned; // more than the lots hold: left for the user to place
};

// Splits `quantity` over `lots` in their order: each lot gives what it holds until the
// quantity is placed. Lots holding nothing are passed over. A quantity of zero or less is
// placed nowhere.
LotSplit splitOverLots(const db::Decimal& quantity, const std::vector<LotOnHand>& lots);

} // namespace lots
