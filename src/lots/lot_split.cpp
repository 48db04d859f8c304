/*
 * Fills a quantity from the lots in their order, each giving the smaller of what is left and what
 * it holds: 10 over lots holding 4, 0 and 3 gives portions 4 and 3, with 3 unassigned.
 */
#include "lots/lot_split.h"

#include <algorithm>

namespace lots {

LotSplit splitOverLots(const db::Decimal& quantity, const std::vector<LotOnHand>& lots) {
    LotSplit split;
    const db::Decimal zero;
    db::Decimal left = quantity;
    for (const LotOnHand& lot : lots) {
        if (left <= zero)
            break;
        if (lot.miktar <= zero)
            continue;
        const db::Decimal taken = std::min(left, lot.miktar);
        split.portions.push_back({lot, taken});
        left = left - taken;
    }
    split.unassigned = left > zero ? left : zero;
    return split;
}

} // namespace lots
