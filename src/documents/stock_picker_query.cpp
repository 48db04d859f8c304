#include "documents/stock_picker_query.h"

namespace documents {

data::BoundSelect stockPickerSelect(const StockPickerFilter& filter) {
    using F = StockPickerFilter;
    data::BoundSelect statement;
    // The balance is summed per card over the running stock totals of every saved line: a
    // card without lines shows 0.
    statement.sql = QStringLiteral("SELECT stok.*,stok_grup.pr_name, ") +
                    QStringLiteral("(select coalesce(sum(giris),0)-coalesce(sum(cikis),0) from "
                                   "stok_bakiye where stok_bakiye.stok_id=stok.id) as mevcut") +
                    QStringLiteral(" from stok ") +
                    QStringLiteral("left outer join stok_grup on (stok.stok_grup_id = "
                                   "stok_grup.pr_id) ");

    data::FilterConditions where(statement);
    where.addUpperLike(QStringLiteral("stok_kodu"), filter.stokKodu, F::stokKoduLength,
                       QStringLiteral("STOK_KODU"));
    where.addUpperLike(QStringLiteral("barkod"), filter.barkod, F::barkodLength,
                       QStringLiteral("BARKOD"));
    where.addTurkishLike(QStringLiteral("OZELKOD1"), filter.ozelAlan1, F::textLength,
                         QStringLiteral("OZELALAN1"));
    where.addTurkishLike(QStringLiteral("OZELKOD2"), filter.ozelAlan2, F::textLength,
                         QStringLiteral("OZELALAN2"));
    where.addTurkishLike(QStringLiteral("OZELKOD3"), filter.ozelAlan3, F::textLength,
                         QStringLiteral("OZELALAN3"));
    where.addTurkishLike(QStringLiteral("MARKA"), filter.marka, F::textLength,
                         QStringLiteral("MARKA"));
    where.addTurkishLike(QStringLiteral("MODEL"), filter.model, F::textLength,
                         QStringLiteral("MODEL"));
    where.addTurkishLike(QStringLiteral("stok_adi"), filter.stokAdi, F::stokAdiLength,
                         QStringLiteral("STOK_ADI"));
    // Only that group: its sub-groups are not included.
    if (filter.grupId)
        where.add(QStringLiteral("STOK_GRUP_ID = ") +
                  where.bind(*filter.grupId, QStringLiteral("GRUP_ID")));

    // The last piece may end in a parameter name, which the ordering must not run into.
    if (filter.sirala == F::UrunKodu)
        statement.sql += QStringLiteral(" order by stok_kodu collate pxw_turk");
    else if (filter.sirala == F::UrunAdi)
        statement.sql += QStringLiteral(" order by stok_adi collate pxw_turk");
    return statement;
}

} // namespace documents
