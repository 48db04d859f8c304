#pragma once

#include <QString>

namespace db {
class Dataset;
}

namespace documents {

// The statements of the document lines while the entry screen is open. The select joins
// each line with its stock (code, name, unit and the other card columns the printed
// document shows), its warehouse name and its place of use. A transfer document shows
// only its issuing lines (TRANSFER = 1): the receiving lines are the database's own and
// follow their issuing lines there.
QString lineSelectSql(bool transfer);

// Re-reads one line with exactly the columns of the select, so that a posted or appended
// line shows the names of its stock and the amount and quantities the database derived.
QString lineRefreshSql();

// Puts both statements on the lines dataset (which closes it).
void setUpLineQuery(db::Dataset& lines, bool transfer);

} // namespace documents
