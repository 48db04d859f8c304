#pragma once

#include <QString>

namespace db {
class Dataset;
}

namespace documents {

// Every line carries its own warehouse, place of use, direction and (on a transfer)
// destination, because balances are summed over the lines. When one of those header
// values changes it is copied into every line of the document: the header is posted first
// (and put back into edit state), then each line in turn is edited, set to the header's
// value (an empty value stays empty) and posted. Nothing happens while the header is
// closed or the document has no line; the value then waits in the header for its next
// post, and new lines take it from there. Lines the line query does not load (the
// receiving lines of a transfer) are left to the database, which keeps them in step with
// their issuing lines. Returns whether the value was copied. Throws db::Error when the
// database refuses a write; the line being written then stays in edit state.
bool copyHeaderValueToLines(db::Dataset& header, db::Dataset& lines, const QString& field);

} // namespace documents
