/*
 * Reads a row again with a lock before it is edited. It selects the table's columns by key WITH
 * LOCK and turns a lock conflict into a Turkish message. Values that differ from the ones shown
 * are copied back into the caller's row. The result says whether the row is held, changed or gone.
 */
#include "db/row_lock.h"

#include "db/engine_messages.h"
#include "db/error.h"
#include "db/statement.h"
#include "db/value_compare.h"
#include "db/write_statements.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace db {

RowLock lockRowForEdit(Transaction& transaction, const QString& table, const QString& keyField,
                       const std::vector<Field>& fields, std::vector<QVariant>& values) {
    // Finds the key's position and the distinct columns of `table`. The i-th selected column
    // writes back to values[targets[i]].
    int keyColumn = -1;
    QStringList columns;
    std::vector<std::size_t> targets;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field& field = fields[i];
        if (keyColumn < 0 && field.name.compare(keyField, Qt::CaseInsensitive) == 0)
            keyColumn = static_cast<int>(i);
        if (field.relation.compare(table, Qt::CaseInsensitive) != 0 ||
            columns.contains(quotedIdentifier(field.name)))
            continue;
        columns.append(quotedIdentifier(field.name));
        targets.push_back(i);
    }
    // Without the key or any column of the table there is nothing to lock, so the row counts as
    // held.
    if (keyColumn < 0 || columns.isEmpty())
        return RowLock::Held;
    Statement lock(transaction,
                   u"select %1 from %2 where %3=:KEY with lock"_s.arg(
                       columns.join(u','), quotedIdentifier(table), quotedIdentifier(keyField)));
    lock.bind(u"KEY"_s, values[static_cast<std::size_t>(keyColumn)]);
    bool found = false;
    try {
        lock.open();
        found = lock.fetch();
    } catch (const Error& error) {
        // Other failures pass through unchanged. A conflict keeps its codes and engine text, so
        // isLockConflict() still holds for the new error.
        if (!error.isLockConflict())
            throw;
        throw Error(withDetails(u"Bu kayıt şu anda başka bir kullanıcı tarafından "
                                u"değiştiriliyor. Onun işini bitirmesini bekleyip "
                                u"kaydı yeniden açın."_s,
                                error.details()),
                    error.codes(), error.details());
    }
    // No row under the key: it was deleted since it was read.
    if (!found)
        return RowLock::Gone;
    bool changed = false;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const QVariant fresh = lock.value(static_cast<int>(i));
        QVariant& held = values[targets[i]];
        // Only differing values are replaced. For example, a price shown as 10 and since committed
        // as 12 takes 12, and the result is Changed.
        if (!sameValue(fresh, held)) {
            held = fresh;
            changed = true;
        }
    }
    lock.close();
    return changed ? RowLock::Changed : RowLock::Held;
}

} // namespace db
