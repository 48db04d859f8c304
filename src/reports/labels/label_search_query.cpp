/*
 * Builds the product list's statement from the label screen's search record. Each filled text
 * field becomes a condition added through FilterConditions on the select, the chosen category adds
 * an equality with a bound key, and the ordering choice appends a Turkish-collated order by.
 */
#include "reports/labels/label_search_query.h"

#include "data/filter_conditions.h"

namespace reports {

data::BoundSelect labelSearchSelect(const LabelSearch& search) {
    data::BoundSelect select;
    select.sql =
        QStringLiteral(" select      stok_grup.pr_name,       stok.*   from STOK "
                       "    LEFT join stok_grup on (stok.stok_grup_id = stok_grup.pr_id) ");
    data::FilterConditions where(select);
    // The barcode is compared like every code: its UPPER against the text with a to z raised.
    where.addUpperLike(QStringLiteral("barkod"), search.stokKodu, LabelSearch::stokKoduLength);
    where.addTurkishLike(QStringLiteral("stok_adi"), search.stokAdi, LabelSearch::stokAdiLength);
    // The test is on the optional being set, not on its value, so a category key of 0 still
    // filters.
    if (search.grupId)
        where.add(QStringLiteral("STOK_GRUP_ID = ") + where.bind(*search.grupId));
    // NoOrder, or any other number such as a cleared radio group's, appends nothing and leaves the
    // rows in the database's order.
    switch (search.sirala) {
    case LabelSearch::BarkodKodunaGore:
        // The pxw_turk collation sorts letters such as Ç, Ğ and Ş in their Turkish places rather
        // than by code point.
        select.sql += QStringLiteral(" order by BARKOD collate pxw_turk");
        break;
    case LabelSearch::UrunAdinaGore:
        select.sql += QStringLiteral(" order by stok_adi collate pxw_turk");
        break;
    default:
        break;
    }
    return select;
}

} // namespace reports
