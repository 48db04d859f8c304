#pragma once

#include <QString>

namespace db {

enum class FieldType {
    Integer,
    Decimal,
    Float,
    Text,
    Date,
    Time,
    Timestamp,
    Blob,
    TextBlob,
    Boolean
};

// One column of a statement's result, as the server describes it.
struct Field {
    QString name;     // alias as the statement names it, upper case unless quoted
    QString relation; // table the column comes from; empty for expressions
    FieldType type = FieldType::Text;
    int scale = 0;  // decimals of a Decimal column
    int length = 0; // bytes of a text column
    bool nullable = true;

    // Where the column sits in the fetched message buffer.
    unsigned sqlType = 0;
    unsigned subType = 0;
    unsigned charSet = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

// How many characters a text column holds: its length is given in bytes of the
// connection's character set (UTF8: four a character). 0 for any other column.
inline int characterCapacity(const Field& field) {
    if (field.type != FieldType::Text)
        return 0;
    constexpr unsigned utf8 = 4;
    constexpr unsigned unicodeFss = 3;
    const int bytesPerCharacter = field.charSet == utf8 ? 4 : field.charSet == unicodeFss ? 3 : 1;
    return field.length / bytesPerCharacter;
}

} // namespace db
