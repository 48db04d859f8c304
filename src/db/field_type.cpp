/*
 * Maps the server's description of a result column to the FieldType it is read as.
 */
#include "db/field_type.h"

#include <ibase.h>

namespace db {

FieldType fieldTypeOf(unsigned sqlType, unsigned subType, int decimals) {
    switch (sqlType) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // An exact number with digits after the point becomes Decimal. For example, a column of
        // two decimals stored as SQL_LONG comes with decimals 2 and is Decimal; with decimals 0 it
        // is Integer.
        return decimals > 0 ? FieldType::Decimal : FieldType::Integer;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return FieldType::Float;
    case SQL_TYPE_DATE:
        return FieldType::Date;
    case SQL_TYPE_TIME:
        return FieldType::Time;
    case SQL_TIMESTAMP:
        return FieldType::Timestamp;
    case SQL_BLOB:
        return subType == 1 ? FieldType::TextBlob : FieldType::Blob;
    case SQL_BOOLEAN:
        return FieldType::Boolean;
    // Every type not listed above, text included, is read as Text.
    default:
        return FieldType::Text;
    }
}

} // namespace db
