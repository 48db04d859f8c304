/*
 * Builds the SQL text a dataset writes one table with. Identifiers are upper-cased and quoted,
 * while parameter names keep the column text as given, so the columns must already be upper case
 * to match the key.
 */
#include "db/write_statements.h"

using namespace Qt::StringLiterals;

namespace db {

QString quotedIdentifier(const QString& identifier) {
    return u'"' + identifier.toUpper() + u'"';
}

WriteStatements writeStatements(const QString& table, const QString& keyField,
                                const QStringList& columns) {
    WriteStatements statements;
    const QString quotedTable = quotedIdentifier(table);
    const QString key = keyField.toUpper();
    if (!columns.isEmpty()) {
        QStringList names;
        QStringList params;
        for (const QString& column : columns) {
            names.append(quotedIdentifier(column));
            // For table stok and columns ID, KOD, this builds insert into "STOK" ("ID","KOD")
            // values (:ID,:KOD).
            params.append(u':' + column);
        }
        statements.insert = u"insert into %1 (%2) values (%3)"_s.arg(quotedTable, names.join(u','),
                                                                     params.join(u','));
    }
    if (key.isEmpty())
        return statements;
    QStringList sets;
    // The key is left out of the SET list. With key ID, the update is update "STOK" set "KOD"=:KOD
    // where "ID"=:OLD_ID.
    for (const QString& column : columns)
        if (column != key)
            sets.append(quotedIdentifier(column) + u"=:"_s + column);
    if (!sets.isEmpty())
        statements.update = u"update %1 set %2 where %3=:OLD_%4"_s.arg(quotedTable, sets.join(u','),
                                                                       quotedIdentifier(key), key);
    // Delete and refresh are built even with no columns, since they need only the key.
    statements.remove =
        u"delete from %1 where %2=:OLD_%3"_s.arg(quotedTable, quotedIdentifier(key), key);
    statements.refresh =
        u"select * from %1 where %2=:OLD_%3"_s.arg(quotedTable, quotedIdentifier(key), key);
    return statements;
}

} // namespace db
