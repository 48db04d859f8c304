#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Connection;
class Transaction;
} // namespace db

namespace data {

// A column of a followed table as the history trigger sees it.
struct HistoryColumn {
    QString name;
    QChar type;     // the type letter of its ALANLAR entries
    int textLength; // characters needed to write a value as text
};

// The columns of `table` in their order, computed columns left out.
QList<HistoryColumn> historyColumns(db::Transaction& transaction, const QString& table);

// The trigger DG_<table> for the columns given: after each insert, change and delete it
// writes one DEGISIKLIK_GECMISI row, with the changed columns (for a deletion every column
// that had a value) in its ALANLAR. A change that changes nothing
// writes nothing, and neither does a change of a row the same transaction inserted: the
// insertion stands for it.
QString historyTriggerSql(const QString& table, const QList<HistoryColumn>& columns);

// Creates or recreates the trigger of every followed table whose columns differ from the
// ones its trigger was made for (each trigger carries a digest of its column set), so a
// column added by a later version is followed from the next opening on. Returns the
// tables whose trigger was written. Throws db::Error.
QStringList installHistoryTriggers(db::Connection& connection);

} // namespace data
