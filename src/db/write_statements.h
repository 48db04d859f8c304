#pragma once

#include <QString>
#include <QStringList>

namespace db {

// The statements a dataset writes one table with. An empty text: there is no such statement
// for that table, key and columns.
struct WriteStatements {
    QString insert;
    QString update;
    QString remove;
    QString refresh;
    bool operator==(const WriteStatements&) const = default;
};

// Builds the insert, update, delete and one-row refresh statements of `table` keyed by
// `keyField`, from the `columns` of that table a select shows (upper case, each once).
// Parameters are named as the dataset binds them: ":NAME" for the row's value, ":OLD_NAME"
// for the key before the edit. Without a key only rows can be added; with no column
// besides the key there is nothing an update could change, so there is no update.
WriteStatements writeStatements(const QString& table, const QString& keyField,
                                const QStringList& columns);

// An identifier as the statements name it: upper case, in double quotes.
QString quotedIdentifier(const QString& identifier);

} // namespace db
