#include "reports/status/stock_status_query.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace reports {

namespace {

// The card's columns as the report lists them, after the grouping's own column.
const QString cardColumns =
    u"stok_grup.pr_name, stok.stok_kodu, stok.uretici_kodu, stok.marka, stok.model, "
    u"stok.stok_adi, stok.alis_fiyat, stok.satis_fiyat, stok.birim, stok.barkod, stok.raf, "
    u"stok.minimum, stok.MAKSIMUM"_s;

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

// The conditions on a line and its document, over the lines as lineSums() reads them.
QStringList lineConditions(const StockStatusFilter& filter, QVariantMap& params) {
    QStringList conditions;
    if (filter.cariId) {
        conditions << u"u.cari_id = :CARI_ID"_s;
        params.insert(u"CARI_ID"_s, *filter.cariId);
    }
    if (filter.hasDateRange()) {
        conditions << u"u.tarih between :FTARIH and :ETARIH"_s;
        params.insert(u"FTARIH"_s, filter.ftarih);
        params.insert(u"ETARIH"_s, filter.etarih);
    }
    if (filter.depoId) {
        conditions << u"u.depo_id = :DEPO_ID"_s;
        params.insert(u"DEPO_ID"_s, *filter.depoId);
    }
    if (filter.sarfId) {
        conditions << u"u.sarf_id = :SARF_ID"_s;
        params.insert(u"SARF_ID"_s, *filter.sarfId);
    }
    return conditions;
}

// The line conditions that are the document's (account and dates), on the documents "i".
QStringList documentConditions(const StockStatusFilter& filter) {
    QStringList conditions;
    if (filter.cariId)
        conditions << u"i.cari_id = :CARI_ID"_s;
    if (filter.hasDateRange())
        conditions << u"i.tarih between :FTARIH and :ETARIH"_s;
    return conditions;
}

// The card's balance over all its lines: from the lines summed when they are all read,
// else from the running totals, which hold the same sums.
QString overallBalance(const StockStatusFilter& filter) {
    if (filter.cariId || filter.hasDateRange())
        return u"coalesce((select sum(b.giris - b.cikis) from stok_bakiye b "
               u"where b.stok_id = a.stok_id), 0)"_s;
    return u"coalesce(a.gmevcut,0)"_s;
}

// Whether the filter fixes the grouping's key to one value (a warehouse filter when grouping
// by warehouse, a place-of-use filter when grouping by place of use): then only the groups
// of that key can have matching lines, and summing per card alone gives the same rows.
bool groupKeyFixed(const StockStatusFilter& filter) {
    return (filter.grup == StockStatusFilter::DepolaraGore && filter.depoId) ||
           (filter.grup == StockStatusFilter::SarfYerineGore && filter.sarfId);
}

// Whether the report can read the running totals rather than the lines: they hold every
// key a balance is grouped or filtered by (stock, warehouse, place of use), but not the
// documents' dates and accounts.
bool readsTotals(const StockStatusFilter& filter) {
    return !filter.cariId && !filter.hasDateRange();
}

// The lines summed per card (and grouping key), in one pass over all lines read in storage
// order - or over the running totals, which hold the same sums per stock, warehouse and
// place of use in far fewer rows, with the number of lines of each. Without a filter on the
// lines every card takes part through one empty row of its own, so a card that never moved
// comes out with empty sums and no card is looked up line by line. With a filter, the
// filter decides inside the sums which lines count, while the card's overall balance still
// takes every line; `matched` tells a group with matching lines. When the filter fixes the
// grouping's key, the lines are summed per card only: the card's sum over every line is
// then its overall balance, with no second pass over the groups, and the key is that of the
// matching lines.
QString lineSums(const StockStatusFilter& filter, const QStringList& lineFilter, bool totals) {
    const QString key = lineKey(filter.grup);
    const bool filtered = !lineFilter.isEmpty();
    const bool perCard = key.isEmpty() || groupKeyFixed(filter);
    const QString passes = lineFilter.join(u" and "_s);
    const auto counted = [&](const QString& value) {
        return filtered ? u"case when %1 then %2 end"_s.arg(passes, value) : value;
    };
    // A line counts once; a row of the totals as many lines as it holds (none for a card's
    // empty row).
    const auto countOf = [totals](const QString& value) {
        return totals ? u"coalesce(sum(%1), 0)"_s.arg(value) : u"count(%1)"_s.arg(value);
    };

    // "+ 0": a key the stock index cannot give keeps the server from walking that index to
    // the lines in key order, one random page read per line; read in storage order and
    // sorted, the lines cost a fraction of that.
    QString lines = u"select s.stok_id + 0 stok_id"_s;
    if (!key.isEmpty())
        lines += u", s."_s + key + u" grup_key"_s;
    lines += u", s.giris, s.cikis"_s;
    // Only a count needs a value that every line has; a card's empty row has none.
    const bool counts = filtered || !perCard;
    if (counts)
        lines += totals ? u", s.satir line"_s : u", 1 line"_s;
    const bool byDocument = filter.cariId || filter.hasDateRange();
    if (filtered)
        lines += u", s.depo_id, s.sarf_id"_s;
    if (byDocument)
        lines += u", i.cari_id, i.tarih"_s;
    if (byDocument) {
        // Only the lines of the documents of the range or account can count: the documents'
        // index finds those, and theirs the lines ("+ 0" keeps the server from walking every
        // line to its document instead). The overall balance comes from the totals
        // (overallBalance()).
        lines += u" from islem i join islem_satir s on (s.islem_id = i.id + 0) where "_s +
                 documentConditions(filter).join(u" and "_s);
    } else {
        lines += totals ? u" from stok_bakiye s"_s : u" from islem_satir s"_s;
    }
    if (!filtered)
        lines += u" union all select stok.id"_s + (key.isEmpty() ? QString() : u", null"_s) +
                 u", null, null"_s + (counts ? u", null"_s : QString()) + u" from stok"_s;

    const QString groupKeys = perCard ? u"u.stok_id"_s : u"u.stok_id, u.grup_key"_s;
    QString sql = u"select "_s + groupKeys;
    if (!key.isEmpty() && perCard)
        sql += u", min("_s + counted(u"u.grup_key"_s) + u") grup_key"_s;
    // In the totals a key whose lines are all gone still has rows, summing to nothing; where
    // such a key falls in with a card's empty row, the group has no line and no sums.
    const bool goneKeys = totals && !perCard && !filtered;
    const auto summed = [&](const QString& value) {
        const QString sum = u"sum("_s + counted(value) + u")"_s;
        return goneKeys ? u"case when "_s + countOf(u"u.line"_s) + u" > 0 then "_s + sum + u" end"_s
                        : sum;
    };
    sql += u", "_s + summed(u"u.giris"_s) + u" tgiris, "_s + summed(u"u.cikis"_s) + u" tcikis, "_s +
           summed(u"u.giris - u.cikis"_s) + u" mevcut"_s;
    if (filtered)
        sql += u", "_s + countOf(counted(u"u.line"_s)) + u" matched"_s;
    if (byDocument) {
        // Not every line of the card is here: the outer select reads its overall balance.
    } else if (perCard) {
        // The group is the card: its overall balance is the sum over all its lines.
        sql += u", sum(u.giris - u.cikis) gmevcut"_s;
    } else {
        sql += u", sum(sum(u.giris - u.cikis)) over (partition by u.stok_id) gmevcut"_s;
        if (!filtered)
            sql += u", "_s + countOf(u"u.line"_s) + u" lines, sum("_s + countOf(u"u.line"_s) +
                   u") over (partition by u.stok_id) card_lines"_s;
    }
    sql += u" from ("_s + lines + u") u group by "_s + groupKeys;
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

// A report of one row per card from the running totals: the cards walked in the report's
// order (the index on code and name gives it without a sort, so the first screen comes at
// once), each joined to its totals (STOK_BAKIYE_KART) over the lines that pass the warehouse
// and place-of-use filters. Gives the same rows as lineSums() for grouping by product, and
// for a grouping whose key the filter fixes.
QString cardTotalsSelect(const StockStatusFilter& filter, const QStringList& cards,
                         QVariantMap& params) {
    const bool filtered = filter.depoId || filter.sarfId;
    if (filter.depoId)
        params.insert(u"DEPO_ID"_s, *filter.depoId);
    if (filter.sarfId)
        params.insert(u"SARF_ID"_s, *filter.sarfId);
    QString sql = u"select "_s + groupingNameColumn(filter.grup) + cardColumns +
                  u", coalesce(b.genel,0) gmevcut, coalesce(b.giris,0) tgiris, "
                  u"coalesce(b.cikis,0) tcikis, coalesce(b.mevcut,0) mevcut, "
                  u"coalesce(stok.minimum-b.mevcut,0) ihtiyac from stok"
                  u" left outer join stok_grup on (stok.stok_grup_id = stok_grup.pr_id)"
                  u" left outer join stok_bakiye_kart(stok.id, "_s +
                  (filter.depoId ? u":DEPO_ID"_s : u"null"_s) + u", "_s +
                  (filter.sarfId ? u":SARF_ID"_s : u"null"_s) + u") b on (1 = 1)"_s;
    if (filter.grup == StockStatusFilter::DepolaraGore)
        sql += u" left outer join depo on (depo.id = :DEPO_ID)"_s;
    else if (filter.grup == StockStatusFilter::SarfYerineGore)
        sql += u" left outer join sarf_yeri on (sarf_yeri.id = :SARF_ID)"_s;
    QStringList conditions = cards;
    if (filtered)
        conditions << u"b.satir > 0"_s;
    if (const QString balance = balanceCondition(filter.diger, u"coalesce(b.mevcut,0)"_s);
        !balance.isEmpty())
        conditions << balance;
    return sql + whereClause(conditions) + u" order by stok.stok_kodu, stok.stok_adi"_s;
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
    const bool totals = readsTotals(filter);
    if (totals && (!grouped || groupKeyFixed(filter))) {
        select.sql = cardTotalsSelect(filter, cards, select.params);
        return select;
    }

    QStringList conditions = cards;
    conditions.prepend(u"stok.id is not null"_s);
    if (!lines.isEmpty())
        conditions << u"a.matched > 0"_s;
    else if (grouped)
        // A card's empty row stands alone only when the card has no lines at all (in the
        // totals, a key whose lines are all gone holds no line and is no group either).
        conditions << (totals ? u"(a.lines > 0 or (a.card_lines = 0 and a.grup_key is null))"_s
                              : u"(a.lines > 0 or a.card_lines = 0)"_s);
    if (const QString balance = balanceCondition(filter.diger, u"coalesce(a.mevcut,0)"_s);
        !balance.isEmpty())
        conditions << balance;

    // The summed lines drive the join, so each card is read by its key once per group and
    // no line is read per card.
    select.sql = u"select "_s + groupingNameColumn(filter.grup) + cardColumns + u", "_s +
                 overallBalance(filter) +
                 u" gmevcut, coalesce(a.tgiris,0) tgiris, "
                 u"coalesce(a.tcikis,0) tcikis, coalesce(a.mevcut,0) mevcut, "
                 u"coalesce(stok.minimum-a.mevcut,0) ihtiyac from ("_s +
                 lineSums(filter, lines, totals) +
                 u") a left outer join stok on (stok.id = a.stok_id)"_s +
                 groupingNameJoin(filter.grup) +
                 u" left outer join stok_grup on (stok.stok_grup_id = stok_grup.pr_id)"_s +
                 whereClause(conditions) + u" order by stok.stok_kodu, stok.stok_adi"_s +
                 (grouped && !groupKeyFixed(filter) ? u", a.grup_key"_s : QString());
    return select;
}

} // namespace reports
