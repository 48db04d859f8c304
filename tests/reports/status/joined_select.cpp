/*
 * Builds the stock status statement as plain text in a fixed order. The grouping choice sets the
 * select list, followed by the balance columns and joins. The filter's conditions are added next,
 * and then the grouping choice sets the group by list. The balance choice adds a having condition,
 * and the grouping choice sets the order by. The conditions are added after the joins and before
 * any group by text is appended to the same BoundSelect.
 */
#include "joined_select.h"

using namespace Qt::StringLiterals;

namespace statustest {

data::BoundSelect joinedStockStatusSelect(const reports::StockStatusFilter& filter) {
    using F = reports::StockStatusFilter;
    data::BoundSelect select;
    // The grouping choice sets the leading column: the warehouse name for DepolaraGore and the
    // place of use for SarfYerineGore. Any other value, including ones not listed, takes the
    // default list without either.
    select.sql = u"SELECT  "_s;
    switch (filter.grup) {
    case F::DepolaraGore:
        select.sql += u" depo.depo_adi,stok_grup.pr_name, stok.stok_kodu, "
                      u"stok.uretici_kodu,stok.marka,stok.model,stok.stok_adi,  "
                      u"stok.alis_fiyat,stok.satis_fiyat,stok.birim,stok.barkod, "
                      u"stok.raf,stok.minimum,stok.MAKSIMUM, "_s;
        break;
    case F::SarfYerineGore:
        select.sql += u" sarf_yeri.sarfyeri,stok_grup.pr_name,stok.stok_kodu, "
                      u"stok.uretici_kodu,stok.marka,stok.model,stok.stok_adi,  "
                      u"stok.alis_fiyat,stok.satis_fiyat,stok.birim, stok.barkod,stok.raf, "
                      u"stok.minimum,stok.MAKSIMUM, "_s;
        break;
    default:
        select.sql += u" stok_grup.pr_name, stok.stok_kodu, "
                      u"stok.uretici_kodu,stok.marka,stok.model,stok.stok_adi,  "
                      u"stok.alis_fiyat,stok.satis_fiyat,stok.birim,stok.barkod,stok.raf,"
                      u"stok.minimum,stok.MAKSIMUM,  "_s;
    }
    // gmevcut is a correlated subquery over all of the card's lines, so no filter or grouping
    // narrows it. tgiris, tcikis and mevcut sum only the joined lines that pass the where clause.
    // ihtiyac falls back to 0 when the minimum or the sum is null. For example, K001 with no
    // filters has minimum 5 and balance 13, giving 5 − 13 = −8. K005, which never moved, gets 0
    // rather than 3.
    select.sql +=
        u" (select coalesce(sum(islem_satir.giris-islem_satir.cikis),0)from islem_satir "
        u"where stok_id=stok.id) gmevcut,  "
        u" coalesce(sum(islem_satir.giris),0) tgiris, coalesce(sum(islem_satir.cikis),0) "
        u"tcikis, coalesce(sum(islem_satir.giris-islem_satir.cikis),0) "
        u"mevcut,coalesce(stok.minimum-(sum(islem_satir.giris-islem_satir.cikis)),0) ihtiyac  "
        u"  from stok "
        u" left outer join islem_satir on (stok.id = islem_satir.stok_id) "
        u" left outer join islem on (islem_satir.islem_id = islem.id) "
        u" left outer join depo on (islem_satir.depo_id = depo.id) "
        u" left outer join sarf_yeri on (islem_satir.sarf_id = sarf_yeri.id) "
        u" left outer join stok_grup on (stok.stok_grup_id = stok_grup.pr_id) "_s;

    // The typed texts and keys bound, as the report binds them.
    data::FilterConditions where(select);
    where.addUpperLike(u"stok_kodu"_s, filter.urunKodu, F::urunKoduLength);
    where.addUpperLike(u"barkod"_s, filter.barkod, F::barkodLength);
    where.addTurkishLike(u"stok_adi"_s, filter.urunAdi, F::urunAdiLength);
    where.addTurkishLike(u"raf"_s, filter.raf, F::rafLength);
    if (filter.urunGrup)
        where.add(u"stok.stok_grup_id = "_s + where.bind(*filter.urunGrup));
    if (filter.cariId)
        where.add(u"islem.cari_id = "_s + where.bind(*filter.cariId));
    // The start date is bound into a local first because the operands of + have no fixed order of
    // evaluation. This way ftarih is always the first of the two values bound.
    if (filter.hasDateRange()) {
        const QString first = where.bind(filter.ftarih);
        where.add(u"islem.tarih between "_s + first + u" and "_s + where.bind(filter.etarih));
    }
    if (filter.depoId)
        where.add(u"islem_satir.depo_id = "_s + where.bind(*filter.depoId));
    if (filter.sarfId)
        where.add(u"islem_satir.sarf_id = "_s + where.bind(*filter.sarfId));

    // Grouping by the line's depo_id or sarf_id as well as the card gives one row per card and
    // warehouse or place of use. Lines without one, and cards without lines, share a row whose id
    // is null.
    switch (filter.grup) {
    case F::DepolaraGore:
        select.sql += u" group by islem_satir.depo_id,stok.id,depo.depo_adi,stok_grup.pr_name, "
                      u"stok.stok_kodu, stok.uretici_kodu,stok.marka,stok.model,stok.stok_adi, "
                      u"stok.barkod, stok.alis_fiyat,stok.satis_fiyat,stok.birim,stok.minimum,"
                      u"stok.maksimum,stok.raf,stok.MAKSIMUM"_s;
        break;
    case F::SarfYerineGore:
        select.sql += u" group by islem_satir.sarf_id,stok.id,sarf_yeri.sarfyeri,"
                      u"stok_grup.pr_name, stok.stok_kodu, stok.uretici_kodu,stok.marka,"
                      u"stok.model,stok.stok_adi, stok.barkod, stok.alis_fiyat,"
                      u"stok.satis_fiyat,stok.birim,stok.minimum,stok.maksimum,stok.raf,"
                      u"stok.MAKSIMUM"_s;
        break;
    default:
        select.sql += u" group by STOK.id,stok_grup.pr_name, stok.stok_kodu, "
                      u"stok.uretici_kodu,stok.marka,stok.model,stok.stok_adi, stok.barkod, "
                      u"stok.alis_fiyat,stok.satis_fiyat,stok.birim,stok.minimum,"
                      u"stok.maksimum,stok.raf,stok.MAKSIMUM"_s;
    }

    // The balance expression is written out again in each having condition because standard SQL
    // does not let having name the select list's alias. For example, with no filters,
    // StoktaBulunanlar drops K005 (0), K006 (−1) and K008 (0). MinimumSeviyede keeps K004 (1.75 <=
    // 2) but drops K006, whose null minimum makes the comparison unknown.
    const QString balance = u"coalesce(sum(islem_satir.giris-islem_satir.cikis),0)"_s;
    switch (filter.diger) {
    case F::StoktaBulunanlar:
        select.sql += u" having  "_s + balance + u" >0 "_s;
        break;
    case F::MinimumSeviyede:
        select.sql += u" HAVING  "_s + balance + u" <= stok.minimum "_s;
        break;
    case F::MaksimumSeviyede:
        select.sql += u" HAVING  "_s + balance + u" >= stok.maksimum "_s;
        break;
    case F::EksideOlanlar:
        select.sql += u" HAVING  "_s + balance + u" <0 "_s;
        break;
    case F::MevcutSifir:
        select.sql += u" HAVING  "_s + balance + u" =0 "_s;
        break;
    default:
        break;
    }

    // Rows sort by code and then name. The warehouse or place-of-use id then orders a card's rows
    // within its group.
    switch (filter.grup) {
    case F::DepolaraGore:
        select.sql += u" order by stok.stok_kodu,stok.stok_adi,islem_satir.depo_id"_s;
        break;
    case F::SarfYerineGore:
        select.sql += u" order by stok.stok_kodu,stok.stok_adi,islem_satir.sarf_id"_s;
        break;
    default:
        select.sql += u" order by stok.stok_kodu,stok.stok_adi"_s;
    }
    return select;
}

} // namespace statustest
