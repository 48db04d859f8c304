#include "master/account_list_query.h"

#include <QStringList>

namespace master {

namespace {

QString upperCaseAsciiLetters(const QString& text) {
    QString upper = text;
    for (QChar& c : upper) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return upper;
}

} // namespace

AccountListStatement accountListStatement(const AccountListFilter& filter) {
    AccountListStatement statement;
    statement.sql =
        QStringLiteral("SELECT cari.*,cari_grup.pr_name from CARI "
                       "left outer join cari_grup on (cari.cari_grup_id = cari_grup.pr_id) ");

    QStringList conditions;
    if (!filter.kodu.isEmpty()) {
        // Bound bare, the pattern would take the column's type, VARCHAR(50), and a code
        // typed to the column's full length would no longer fit with its two "%".
        conditions.append(
            QStringLiteral("upper(kodu) LIKE CAST(:KODU AS VARCHAR(52) CHARACTER SET WIN1254)"));
        statement.params.insert(QStringLiteral("KODU"), QStringLiteral("%") +
                                                            upperCaseAsciiLetters(filter.kodu) +
                                                            QStringLiteral("%"));
    }
    if (!filter.unvani.isEmpty()) {
        // The title is compared under the Turkish collation on both sides, so "istanbul"
        // finds "İSTANBUL" and "ıspanak" finds "ISPANAK". The cast gives the bound text
        // the character set that collation belongs to, long enough for the title (250)
        // and its two "%".
        conditions.append(
            QStringLiteral("upper(UNVANI collate pxw_turk) LIKE UPPER(CAST(:UNVANI AS "
                           "VARCHAR(252) CHARACTER SET WIN1254) collate pxw_Turk)"));
        statement.params.insert(QStringLiteral("UNVANI"),
                                QStringLiteral("%") + filter.unvani + QStringLiteral("%"));
    }
    if (filter.grupId) {
        // Only that group: accounts of its sub-groups are not included.
        conditions.append(QStringLiteral("CARI_GRUP_ID = :GRUP_ID"));
        statement.params.insert(QStringLiteral("GRUP_ID"), *filter.grupId);
    }
    for (qsizetype i = 0; i < conditions.size(); ++i)
        statement.sql +=
            (i == 0 ? QStringLiteral(" where ") : QStringLiteral(" and ")) + conditions[i];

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
