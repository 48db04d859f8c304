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
    // The grouped lots are sorted by their keys alone and the names read for each row after
    // the sort: sorting the card's long name along with every lot made the sort of a large
    // company's lots spill to disk before the first row came.
    select.sql = u"select l.stok_id, l.depo_id, (select s.stok_kodu from stok s where s.id = "
                 u"l.stok_id) stok_kodu, (select s.stok_adi from stok s where s.id = l.stok_id) "
                 u"stok_adi, (select d.depo_adi from depo d where d.id = l.depo_id) depo_adi, "
                 u"l.lot_no, l.son_kullanma, datediff(day from cast(:BUGUN as date) to "
                 u"l.son_kullanma) kalan_gun, l.miktar, (select s.birim from stok s where s.id = "
                 u"l.stok_id) birim from (select b.stok_id, b.depo_id, b.lot_no, b.son_kullanma, "
                 u"sum(b.giris - b.cikis) miktar "_s +
                 onHandGroups(filter.depoId.has_value()) +
                 u") l order by l.son_kullanma, l.stok_id, l.depo_id, l.lot_no"_s;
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
