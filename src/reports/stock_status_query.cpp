#include "reports/stock_status_query.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace reports {

namespace {

// The card's columns as the report lists them, after the grouping's own column.
const QString cardColumns =
    u"stok_grup.pr_name, stok.stok_kodu, stok.uretici_kodu, stok.marka, stok.model, "
    u"stok.stok_adi, stok.alis_fiyat, stok.satis_fiyat, stok.birim, stok.barkod, stok.raf, "
    u"stok.minimum, stok.MAKSIMUM"_s;

// The same columns read back from the united rows, in the report's order.
const QString reportColumns =
    u"r.pr_name, r.stok_kodu, r.uretici_kodu, r.marka, r.model, r.stok_adi, r.alis_fiyat, "
    u"r.satis_fiyat, r.birim, r.barkod, r.raf, r.minimum, r.MAKSIMUM, r.gmevcut, r.tgiris, "
    u"r.tcikis, r.mevcut, r.ihtiyac"_s;

const QString zero = u"cast(0 as numeric(18,4))"_s;

// The line column a grouping splits a card by; empty for grouping by product.
QString lineKey(int grup) {
    switch (grup) {
    case StockStatusFilter::DepolaraGore:
        return u"depo_id"_s;
    case StockStatusFilter::SarfYerineGore:
        return u"sarf_id"_s;
    default:
        return {};
    }
}

// The balance condition on a balance expression; empty for "Tüm Ürünler".
QString balanceCondition(int diger, const QString& balance) {
    switch (diger) {
    case StockStatusFilter::StoktaBulunanlar:
        return balance + u" > 0"_s;
    case StockStatusFilter::MinimumSeviyede:
        return balance + u" <= stok.minimum"_s;
    case StockStatusFilter::MaksimumSeviyede:
        return balance + u" >= stok.maksimum"_s;
    case StockStatusFilter::EksideOlanlar:
        return balance + u" < 0"_s;
    case StockStatusFilter::MevcutSifir:
        return balance + u" = 0"_s;
    default:
        return {};
    }
}

QString whereClause(const QStringList& conditions) {
    return conditions.isEmpty() ? QString() : u" where "_s + conditions.join(u" and "_s);
}

// The conditions on the cards: they hold for every line of a card alike.
QStringList cardConditions(const StockStatusFilter& filter, QVariantMap& params) {
    using F = StockStatusFilter;
    data::BoundSelect scratch;
    data::FilterConditions where(scratch);
    where.addUpperLike(u"stok.stok_kodu"_s, filter.urunKodu, F::urunKoduLength, u"URUN_KODU"_s);
    where.addUpperLike(u"stok.barkod"_s, filter.barkod, F::barkodLength, u"BARKOD"_s);
    where.addTurkishLike(u"stok.stok_adi"_s, filter.urunAdi, F::urunAdiLength, u"URUN_ADI"_s);
    where.addTurkishLike(u"stok.raf"_s, filter.raf, F::rafLength, u"RAF"_s);
    if (filter.urunGrup)
        where.add(u"stok.stok_grup_id = "_s + where.bind(*filter.urunGrup, u"URUN_GRUP"_s));
    params.insert(scratch.params);
    // The conditions come joined by " and " after a leading " where ": one conjunction.
    if (scratch.sql.isEmpty())
        return {};
    return {scratch.sql.mid(QStringLiteral(" where ").size())};
}

// The conditions on a line and its document ("s" and "i").
QStringList lineConditions(const StockStatusFilter& filter, QVariantMap& params) {
    QStringList conditions;
    if (filter.cariId) {
        conditions << u"i.cari_id = :CARI_ID"_s;
        params.insert(u"CARI_ID"_s, *filter.cariId);
    }
    if (filter.hasDateRange()) {
        conditions << u"i.tarih between :FTARIH and :ETARIH"_s;
        params.insert(u"FTARIH"_s, filter.ftarih);
        params.insert(u"ETARIH"_s, filter.etarih);
    }
    if (filter.depoId) {
        conditions << u"s.depo_id = :DEPO_ID"_s;
        params.insert(u"DEPO_ID"_s, *filter.depoId);
    }
    if (filter.sarfId) {
        conditions << u"s.sarf_id = :SARF_ID"_s;
        params.insert(u"SARF_ID"_s, *filter.sarfId);
    }
    return conditions;
}

// The lines summed per card (and grouping key) in one pass over all lines. When the lines
// are filtered, the filter chooses which lines count towards the figures, while the card's
// overall balance still takes every line; `matched` tells a group with matching lines.
QString lineSums(const StockStatusFilter& filter, const QStringList& lineFilter) {
    const QString key = lineKey(filter.grup);
    const QString groupKeys = key.isEmpty() ? u"s.stok_id"_s : u"s.stok_id, s."_s + key;
    const QString passes = lineFilter.join(u" and "_s);
    const auto counted = [&](const QString& value) {
        return passes.isEmpty() ? value : u"case when %1 then %2 end"_s.arg(passes, value);
    };
    QString sql = u"select "_s + groupKeys;
    if (!key.isEmpty())
        sql += u" grup_key"_s;
    sql += u", sum("_s + counted(u"s.giris"_s) + u") tgiris, sum("_s + counted(u"s.cikis"_s) +
           u") tcikis, sum("_s + counted(u"s.giris - s.cikis"_s) + u") mevcut"_s;
    if (!passes.isEmpty())
        sql += u", count("_s + counted(u"1"_s) + u") matched"_s;
    // The overall balance of the card: over its group when the group is the card, else over
    // all groups of the card.
    sql += key.isEmpty() ? u", sum(s.giris - s.cikis) gmevcut"_s
                         : u", sum(sum(s.giris - s.cikis)) over (partition by s.stok_id) gmevcut"_s;
    sql += u" from islem_satir s"_s;
    if (filter.cariId || filter.hasDateRange())
        sql += u" left outer join islem i on (s.islem_id = i.id)"_s;
    sql += u" group by "_s + groupKeys;
    return sql;
}

// The grouping's named column and the join that gives it, for the grouped rows `a`.
QString groupingNameColumn(int grup) {
    switch (grup) {
    case StockStatusFilter::DepolaraGore:
        return u"depo.depo_adi, "_s;
    case StockStatusFilter::SarfYerineGore:
        return u"sarf_yeri.sarfyeri, "_s;
    default:
        return {};
    }
}

QString groupingNameJoin(int grup) {
    switch (grup) {
    case StockStatusFilter::DepolaraGore:
        return u" left outer join depo on (a.grup_key = depo.id)"_s;
    case StockStatusFilter::SarfYerineGore:
        return u" left outer join sarf_yeri on (a.grup_key = sarf_yeri.id)"_s;
    default:
        return {};
    }
}

} // namespace

bool StockStatusFilter::filtersLines() const {
    return cariId || hasDateRange() || depoId || sarfId;
}

QString groupingColumn(int grup) {
    switch (grup) {
    case StockStatusFilter::DepolaraGore:
        return u"DEPO_ADI"_s;
    case StockStatusFilter::SarfYerineGore:
        return u"SARFYERI"_s;
    default:
        return {};
    }
}

data::BoundSelect stockStatusSelect(const StockStatusFilter& filter) {
    data::BoundSelect select;
    const QStringList cards = cardConditions(filter, select.params);
    const QStringList lines = lineConditions(filter, select.params);
    const bool grouped = !lineKey(filter.grup).isEmpty();
    const QString nameColumn = groupingNameColumn(filter.grup);

    // The cards with lines. The summed lines drive the join, so the cards are read by key
    // once per group, never the lines once per card.
    QStringList withLines = cards;
    withLines.prepend(u"stok.id is not null"_s);
    if (!lines.isEmpty())
        withLines << u"a.matched > 0"_s;
    if (const QString balance = balanceCondition(filter.diger, u"coalesce(a.mevcut,0)"_s);
        !balance.isEmpty())
        withLines << balance;
    QString united =
        u"select "_s + (grouped ? u"a.grup_key, "_s : QString()) + nameColumn + cardColumns +
        u", coalesce(a.gmevcut,0) gmevcut, coalesce(a.tgiris,0) tgiris, "
        u"coalesce(a.tcikis,0) tcikis, coalesce(a.mevcut,0) mevcut, "
        u"coalesce(stok.minimum-a.mevcut,0) ihtiyac"
        u" from ("_s +
        lineSums(filter, lines) + u") a left outer join stok on (stok.id = a.stok_id)"_s +
        groupingNameJoin(filter.grup) +
        u" left outer join stok_grup on (stok.stok_grup_id = stok_grup.pr_id)"_s +
        whereClause(withLines);

    // Without a filter on the lines a card that never moved is listed too, with zeros.
    if (lines.isEmpty()) {
        QStringList withoutLines = cards;
        withoutLines << u"not exists (select 1 from islem_satir s where s.stok_id = stok.id)"_s;
        if (const QString balance = balanceCondition(filter.diger, zero); !balance.isEmpty())
            withoutLines << balance;
        united += u" union all select "_s + (grouped ? u"null, "_s : QString()) +
                  (nameColumn.isEmpty() ? QString() : u"null, "_s) + cardColumns + u", "_s +
                  QStringList(5, zero).join(u", "_s) +
                  u" from stok left outer join stok_grup on (stok.stok_grup_id = "
                  u"stok_grup.pr_id)"_s +
                  whereClause(withoutLines);
    }

    const QString name = groupingColumn(filter.grup);
    select.sql = u"select "_s + (name.isEmpty() ? QString() : u"r."_s + name + u", "_s) +
                 reportColumns + u" from ("_s + united + u") r order by r.stok_kodu, r.stok_adi"_s +
                 (grouped ? u", r.grup_key"_s : QString());
    return select;
}

} // namespace reports
