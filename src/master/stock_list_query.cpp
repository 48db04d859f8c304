#include "master/stock_list_query.h"

namespace master {

namespace {

QString orderBy(int sirala) {
    switch (sirala) {
    case StockListFilter::UrunKodu:
        return QStringLiteral("order by stok_kodu collate pxw_turk");
    case StockListFilter::UrunAdi:
        return QStringLiteral("order by stok_adi collate pxw_turk");
    case StockListFilter::Marka:
        return QStringLiteral("order by MARKA collate pxw_turk");
    case StockListFilter::Model:
        return QStringLiteral("order by MODEL collate pxw_turk");
    case StockListFilter::OzelAlan1:
        return QStringLiteral("order by OZELKOD1 collate pxw_turk");
    case StockListFilter::OzelAlan2:
        return QStringLiteral("order by OZELKOD2 collate pxw_turk");
    case StockListFilter::OzelAlan3:
        return QStringLiteral("order by OZELKOD3 collate pxw_turk");
    case StockListFilter::Barkod:
        return QStringLiteral("order by Barkod collate pxw_turk");
    default:
        return {};
    }
}

// The card's balance over the running stock totals.
const QString cardBalance =
    QStringLiteral("(select coalesce(sum(giris),0)-coalesce(sum(cikis),0) from stok_bakiye "
                   "where stok_bakiye.stok_id=stok.id)");

// The card columns and balances of the list by lot: a followed card's lots with something on
// hand (or less than nothing), each with its warehouse; the card's own totals where it has
// none of them or follows no lots.
QString lotListHead() {
    return QStringLiteral(
               "SELECT stok.*,stok_grup.pr_name, depo.depo_adi, l.lot_no, l.son_kullanma, "
               "coalesce(l.giris, (select coalesce(sum(giris),0) from stok_bakiye where "
               "stok_bakiye.stok_id=stok.id)) as giris, coalesce(l.cikis, (select "
               "coalesce(sum(cikis),0) from stok_bakiye where stok_bakiye.stok_id=stok.id)) as "
               "cikis, coalesce(l.mevcut, ") +
           cardBalance +
           QStringLiteral(
               ") as mevcut from stok left outer join stok_grup on (stok.stok_grup_id = "
               "stok_grup.pr_id) left outer join (select b.stok_id, b.depo_id, b.lot_no, "
               "b.son_kullanma, sum(b.giris) giris, sum(b.cikis) cikis, sum(b.giris - b.cikis) "
               "mevcut from lot_bakiye b group by b.stok_id, b.depo_id, b.lot_no, "
               "b.son_kullanma having sum(b.giris - b.cikis) <> 0) l on (l.stok_id = stok.id "
               "and (stok.lot_takibi is true or stok.skt_takibi is true)) left outer join depo "
               "on (depo.id = l.depo_id) ");
}

} // namespace

data::BoundSelect stockListSelect(const StockListFilter& filter) {
    data::BoundSelect select;
    // The balances are summed per card in sub-selects over the running stock totals (a few
    // rows per card, whatever its number of lines): a card without lines still shows, with
    // zeros.
    if (filter.lotBazinda)
        select.sql = lotListHead();
    else
        select.sql =
            QStringLiteral("SELECT stok.*,stok_grup.pr_name, ") +
            QStringLiteral("(select coalesce(sum(giris),0) from stok_bakiye where "
                           "stok_bakiye.stok_id=stok.id) as giris,") +
            QStringLiteral("(select coalesce(sum(cikis),0) from stok_bakiye where "
                           "stok_bakiye.stok_id=stok.id) as cikis,") +
            cardBalance + QStringLiteral(" as mevcut") + QStringLiteral(" from stok ") +
            QStringLiteral(" left outer join stok_grup on (stok.stok_grup_id = stok_grup.pr_id) ");

    using F = StockListFilter;
    data::FilterConditions where(select);
    where.addUpperLike(QStringLiteral("stok_kodu"), filter.stokKodu, F::stokKoduLength);
    where.addUpperLike(QStringLiteral("barkod"), filter.barkod, F::barkodLength);
    where.addTurkishLike(QStringLiteral("OZELKOD1"), filter.ozelAlan1, F::textLength);
    where.addTurkishLike(QStringLiteral("OZELKOD2"), filter.ozelAlan2, F::textLength);
    where.addTurkishLike(QStringLiteral("OZELKOD3"), filter.ozelAlan3, F::textLength);
    where.addTurkishLike(QStringLiteral("MARKA"), filter.marka, F::textLength);
    where.addTurkishLike(QStringLiteral("MODEL"), filter.model, F::textLength);
    where.addTurkishLike(QStringLiteral("stok_adi"), filter.stokAdi, F::stokAdiLength);
    // Only that group: its sub-groups are not included.
    if (filter.grupId)
        where.add(QStringLiteral("STOK_GRUP_ID = ") + where.bind(*filter.grupId));
    // The shelf is matched like the other named columns but with a to z raised first.
    if (!filter.raf.isEmpty())
        where.addTurkishLike(QStringLiteral("RAF"), data::upperCaseAsciiLetters(filter.raf),
                             F::textLength);
    if (filter.diger && filter.lotBazinda)
        where.add(QStringLiteral(" coalesce(l.mevcut, ") + cardBalance + QStringLiteral(") >0 "));
    else if (filter.diger)
        where.add(QStringLiteral(" (select coalesce(sum(giris),0)-coalesce(sum(cikis),0) from "
                                 "stok_bakiye where stok_bakiye.stok_id=stok.id) >0 "));

    QString order = orderBy(filter.sirala);
    // A card's lots follow each other, earliest expiry first.
    if (filter.lotBazinda)
        order += (order.isEmpty() ? QStringLiteral("order by ") : QStringLiteral(", ")) +
                 QStringLiteral("stok.id, l.son_kullanma nulls last, depo.depo_adi, l.lot_no");
    if (!order.isEmpty())
        select.sql += QLatin1Char(' ') + order;
    return select;
}

} // namespace master
