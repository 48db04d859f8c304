#include "master/account_list_query.h"

namespace master {

data::BoundSelect accountListStatement(const AccountListFilter& filter) {
    data::BoundSelect statement;
    statement.sql =
        QStringLiteral("SELECT cari.*,cari_grup.pr_name from CARI "
                       "left outer join cari_grup on (cari.cari_grup_id = cari_grup.pr_id) ");

    data::FilterConditions where(statement);
    where.addUpperLike(QStringLiteral("kodu"), filter.kodu, AccountListFilter::koduLength,
                       QStringLiteral("KODU"));
    // The title is compared under the Turkish collation on both sides, so "istanbul" finds
    // "İSTANBUL" and "ıspanak" finds "ISPANAK".
    where.addTurkishLike(QStringLiteral("UNVANI"), filter.unvani, AccountListFilter::unvaniLength,
                         QStringLiteral("UNVANI"));
    // Only that group: accounts of its sub-groups are not included.
    if (filter.grupId)
        where.add(QStringLiteral("CARI_GRUP_ID = ") +
                  where.bind(*filter.grupId, QStringLiteral("GRUP_ID")));

    switch (filter.sirala) {
    case 1:
        statement.sql += QStringLiteral(" order by kodu collate pxw_turk");
        break;
    case 2:
        statement.sql += QStringLiteral(" order by UNVANI collate pxw_turk");
        break;
    default:
        break;
    }
    return statement;
}

} // namespace master
