#pragma once

#include "db/field.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace db {

class Transaction;

// What locking a row for an edit found.
enum class RowLock {
    Held,    // locked, and as shown (or nothing of the table to lock)
    Changed, // locked, but changed since it was read: `values` now hold the fresh values
    Gone,    // deleted since it was read
};

// Reads the row of `table` whose `keyField` has the value in `values` again, with a lock
// in `transaction` that lasts until the transaction commits or rolls back. `fields` are the
// select's columns and `values` the row's, in the same order; the columns of `table` among
// them are compared with the stored row and take its values. Several program copies share
// a server: a second editor is stopped at once (a Turkish db::Error), and nobody's committed
// change is written over with values read earlier.
RowLock lockRowForEdit(Transaction& transaction, const QString& table, const QString& keyField,
                       const std::vector<Field>& fields, std::vector<QVariant>& values);

} // namespace db
