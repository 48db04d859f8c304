// The type each column type the server describes is read as.
#include "db/field_type.h"

#include <ibase.h>

#include <gtest/gtest.h>

namespace {

// One table row: how the server describes a column (type code, sub-type, decimal places) and the
// kind it must be read as. `what` is the column type in SQL and labels a failing row.
struct FieldTypeCase {
    const char* what;
    unsigned sqlType;
    // The sub-type only decides anything here for SQL_BLOB: 1 is expected as TextBlob and 0 as
    // Blob.
    unsigned subType;
    // In these cases, a nonzero value turns an integer storage type into Decimal. For example,
    // numeric(15,2) arrives as SQL_INT64 with 2 and numeric(4,1) as SQL_SHORT with 1.
    int decimals;
    db::FieldType expected;
};

TEST(FieldTypeTest, EachServerTypeIsReadAsItsOwnKind) {
    const FieldTypeCase cases[] = {
        {"smallint", SQL_SHORT, 0, 0, db::FieldType::Integer},
        {"integer", SQL_LONG, 0, 0, db::FieldType::Integer},
        {"bigint", SQL_INT64, 0, 0, db::FieldType::Integer},
        {"numeric(15,2)", SQL_INT64, 0, 2, db::FieldType::Decimal},
        {"numeric(4,1)", SQL_SHORT, 0, 1, db::FieldType::Decimal},
        {"float", SQL_FLOAT, 0, 0, db::FieldType::Float},
        {"double precision", SQL_DOUBLE, 0, 0, db::FieldType::Float},
        {"date", SQL_TYPE_DATE, 0, 0, db::FieldType::Date},
        {"time", SQL_TYPE_TIME, 0, 0, db::FieldType::Time},
        {"timestamp", SQL_TIMESTAMP, 0, 0, db::FieldType::Timestamp},
        {"blob sub_type text", SQL_BLOB, 1, 0, db::FieldType::TextBlob},
        {"blob sub_type binary", SQL_BLOB, 0, 0, db::FieldType::Blob},
        {"boolean", SQL_BOOLEAN, 0, 0, db::FieldType::Boolean},
        {"varchar", SQL_VARYING, 0, 0, db::FieldType::Text},
        {"char", SQL_TEXT, 0, 0, db::FieldType::Text},
    };
    // EXPECT rather than ASSERT, so every row is still checked after one fails. The streamed
    // `what` names the row that failed.
    for (const FieldTypeCase& c : cases)
        EXPECT_EQ(db::fieldTypeOf(c.sqlType, c.subType, c.decimals), c.expected) << c.what;
}

} // namespace
