/*
 * Lists the lots of a card in one warehouse from LOT_BAKIYE, summing receipts less issues per lot
 * number and expiry date and keeping only positive totals, in the order an issue takes them.
 */
#include "lots/lots_on_hand.h"

#include "db/statement.h"
#include "db/transaction.h"

using namespace Qt::StringLiterals;

namespace lots {

std::vector<LotOnHand> lotsOnHand(db::Transaction& transaction, const QVariant& stokId,
                                  const QVariant& depoId, LotOrder order) {
    // A lot received with no first receiving line known (only moved in by a correction)
    // counts as the youngest.
    const QString byAge = u"coalesce(min(ilk_satir), 2147483647)"_s;
    // FirstExpiringFirst puts 31.12.2026 before 30.06.2027 before an undated lot; ties, and the
    // other order, go by the lowest first line, then by lot number.
    const QString orderBy = order == LotOrder::FirstExpiringFirst
                                ? u"son_kullanma nulls last, "_s + byAge + u", lot_no"_s
                                : byAge + u", son_kullanma nulls last, lot_no"_s;
    // A lot number under two expiry dates gives two rows, one for each date.
    db::Statement statement(
        transaction,
        u"select lot_no, son_kullanma, sum(giris - cikis), "_s + byAge +
            u" from lot_bakiye where stok_id = :STOK and depo_id = :DEPO "
            u"group by lot_no, son_kullanma having sum(giris - cikis) > 0 order by "_s +
            orderBy);
    statement.bind(u"STOK"_s, stokId);
    statement.bind(u"DEPO"_s, depoId);
    statement.open();
    std::vector<LotOnHand> result;
    while (statement.fetch()) {
        LotOnHand lot;
        lot.lotNo = statement.value(0).toString();
        lot.sonKullanma = statement.value(1).toDate();
        lot.miktar = statement.value(2).value<db::Decimal>();
        lot.ilkSatir = statement.value(3).toLongLong();
        result.push_back(lot);
    }
    return result;
}

} // namespace lots
