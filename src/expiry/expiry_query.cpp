#include "expiry/expiry_query.h"

#include "db/statement.h"
#include "db/transaction.h"

using namespace Qt::StringLiterals;

namespace expiry {

namespace {

// The groups of the lot totals still holding something. The date range comes first so
// that the index on SON_KULLANMA chooses the rows; a lot without an expiry date never
// expires and stays out.
QString onHandGroups(bool oneWarehouse) {
    return u"from lot_bakiye b where b.son_kullanma <= :SINIR"_s +
           (oneWarehouse ? u" and b.depo_id = :DEPO"_s : QString()) +
           u" group by b.stok_id, b.depo_id, b.lot_no, b.son_kullanma "
           u"having sum(b.giris - b.cikis) > 0"_s;
}

} // namespace

data::BoundSelect expirySelect(const ExpiryFilter& filter) {
    data::BoundSelect select;
    // Grouped first and joined after: the card's and the warehouse's names are read once
    // per lot, not once per row of the totals.
    select.sql = u"select l.stok_id, l.depo_id, s.stok_kodu, s.stok_adi, d.depo_adi, l.lot_no, "
                 u"l.son_kullanma, datediff(day from cast(:BUGUN as date) to l.son_kullanma) "
                 u"kalan_gun, l.miktar, s.birim from (select b.stok_id, b.depo_id, b.lot_no, "
                 u"b.son_kullanma, sum(b.giris - b.cikis) miktar "_s +
                 onHandGroups(filter.depoId.has_value()) +
                 u") l join stok s on s.id = l.stok_id left join depo d on d.id = l.depo_id "
                 u"order by l.son_kullanma, s.stok_kodu, d.depo_adi, l.lot_no"_s;
    select.params.insert(u"BUGUN"_s, filter.today);
    select.params.insert(u"SINIR"_s, filter.today.addDays(filter.days));
    if (filter.depoId)
        select.params.insert(u"DEPO"_s, *filter.depoId);
    return select;
}

int expiringLotCount(db::Transaction& transaction, int days, const QDate& today) {
    return db::scalar(transaction,
                      u"select count(*) from (select 1 lot "_s + onHandGroups(false) + u")"_s,
                      {{u"SINIR"_s, today.addDays(days)}})
        .toInt();
}

} // namespace expiry
