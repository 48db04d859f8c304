#pragma once

#include <QVariant>

namespace db {

// Whether two field values are the same value: numbers compare by value whatever their
// type (an integer key equals the same Decimal), texts exactly or ignoring case.
bool sameValue(const QVariant& a, const QVariant& b, bool caseInsensitive = false);

// The value converted for a field of the given type, exactly: text "12,6" becomes the
// Decimal 12.6 for a NUMERIC field. Throws db::Error for text that is no number.
QVariant coerceForField(const QVariant& value, int fieldType, int scale, const QString& fieldName);

} // namespace db
