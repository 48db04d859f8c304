/*
 * Builds and installs Firebird triggers that write one DEGISIKLIK_GECMISI row for each insert,
 * change and delete on the followed tables. historyColumns reads a table's stored columns from the
 * system tables and describe gives each one a type letter and a text width. historyTriggerSql
 * shrinks those widths until the entries fit into ALANLAR, then writes the PSQL with a digest of
 * the column set in a comment. installHistoryTriggers compares that digest with the one in each
 * existing trigger's source and rewrites only the triggers whose column set has changed.
 */
#include "data/change_history_triggers.h"

#include "data/change_history_tables.h"
#include "db/connection.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <QCryptographicHash>

using namespace Qt::StringLiterals;

namespace data {

namespace {

// Firebird's RDB$FIELD_TYPE codes.
enum FieldType {
    SmallInt = 7,
    Integer = 8,
    Float = 10,
    Date = 12,
    Time = 13,
    Text = 14,
    BigInt = 16,
    Boolean = 23,
    Double = 27,
    Timestamp = 35,
    VarText = 37,
    Blob = 261,
};

// The width is the number of characters that any value of the type needs as text. Integers with a
// negative scale are fixed-point numbers ('N'); a text column takes its character length clamped
// to 1..1000, so VARCHAR(5000) gives 1000; a blob of sub-type 1 is a memo ('M') and any other blob
// is a picture ('B').
HistoryColumn describe(const QString& name, int type, int subType, int scale, int characters) {
    switch (type) {
    case SmallInt:
    case Integer:
    case BigInt:
        return {name, scale < 0 ? u'N' : u'I', 24};
    case Float:
    case Double:
        return {name, u'F', 32};
    case Date:
        return {name, u'D', 12};
    case Time:
        return {name, u'T', 16};
    case Timestamp:
        return {name, u'Z', 28};
    case Boolean:
        return {name, u'L', 8};
    case Text:
    case VarText:
        return {name, u'S', std::clamp(characters, 1, 1000)};
    case Blob:
        return {name, subType == 1 ? u'M' : u'B', 1000};
    default:
        return {name, u'S', 1000};
    }
}

// Double quotes make the name an exact-case identifier, so a column named like a reserved word
// still works.
QString quoted(const QString& name) {
    return u'"' + name + u'"';
}

// A column's value as the text ALANLAR keeps. A picture is written only as
// whether there is one; a memo as its first 1 000 characters.
QString valueText(const HistoryColumn& column, const QString& record) {
    const QString value = record + u'.' + quoted(column.name);
    // The default covers I, N, F, D, T and Z, which are cast to text of the column's width.
    switch (column.type.unicode()) {
    case u'B':
        return u"IIF(%1 IS NULL, NULL, '*')"_s.arg(value);
    case u'M':
        return u"CAST(SUBSTRING(%1 FROM 1 FOR 1000) AS VARCHAR(1000) CHARACTER SET WIN1254)"_s.arg(
            value);
    case u'S':
        return u"CAST(%1 AS VARCHAR(%2) CHARACTER SET WIN1254)"_s.arg(value).arg(column.textLength);
    case u'L':
        return u"IIF(%1 IS NULL, NULL, IIF(%1, 'true', 'false'))"_s.arg(value);
    default:
        return u"CAST(%1 AS VARCHAR(%2))"_s.arg(value).arg(column.textLength);
    }
}

// Inner quotes are doubled, so O'NEIL becomes 'O''NEIL'.
QString literal(const QString& text) {
    QString escaped = text;
    escaped.replace(u'\'', u"''"_s);
    return u'\'' + escaped + u'\'';
}

// Each column adds name:type:length; to the signature, and the signature is kept as the first 16
// hex digits of its SHA-1. A column that is renamed, retyped, resized or moved changes the digest.
QString digest(const QList<HistoryColumn>& columns) {
    QByteArray signature;
    for (const HistoryColumn& column : columns)
        signature += column.name.toUtf8() + ':' + QByteArray(1, char(column.type.unicode())) + ':' +
                     QByteArray::number(column.textLength) + ';';
    return QString::fromLatin1(
        QCryptographicHash::hash(signature, QCryptographicHash::Sha1).toHex().left(16));
}

QString triggerName(const QString& table) {
    return u"DG_"_s + table;
}

} // namespace

// Text widths use the character length when there is one and the byte length otherwise. A table
// that does not exist gives an empty list.
QList<HistoryColumn> historyColumns(db::Transaction& transaction, const QString& table) {
    db::Statement query(transaction,
                        u"select trim(rf.rdb$field_name), f.rdb$field_type, "
                        "coalesce(f.rdb$field_sub_type, 0), coalesce(f.rdb$field_scale, 0), "
                        "coalesce(f.rdb$character_length, f.rdb$field_length, 0) "
                        "from rdb$relation_fields rf "
                        "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                        "where rf.rdb$relation_name = :T and f.rdb$computed_blr is null "
                        "order by rf.rdb$field_position"_s);
    query.bind(u"T"_s, table);
    query.open();
    QList<HistoryColumn> columns;
    while (query.fetch())
        columns << describe(query.value(0).toString(), query.value(1).toInt(),
                            query.value(2).toInt(), query.value(3).toInt(), query.value(4).toInt());
    return columns;
}

namespace {

// The room ALANLAR has; the variable that collects it is only as long as the table's
// columns need, since every addition to it copies it whole.
constexpr int changedColumnsRoom = 8000;

// The value 8 covers the type letter and the separators, and the old and new values each take up
// to textLength characters. For example, NAME with width 50 needs 4 + 8 + 100 = 112.
int entryLength(const HistoryColumn& column) {
    return static_cast<int>(column.name.size()) + 8 + 2 * column.textLength;
}

// Shortens the longest texts until every column fits into ALANLAR at once.
QList<HistoryColumn> fittingIntoRoom(QList<HistoryColumn> columns) {
    const auto total = [&columns] {
        int sum = 0;
        for (const HistoryColumn& column : columns)
            sum += entryLength(column);
        return sum;
    };
    // The longest column is halved each time; ties go to the first one. For example, five memos
    // named MEMO need 5 × 2012 = 10060, and three halvings bring this to 7060. The loop stops once
    // the longest is 16 or less, even if the total is still too long.
    while (total() > changedColumnsRoom) {
        auto longest = std::max_element(columns.begin(), columns.end(),
                                        [](const HistoryColumn& a, const HistoryColumn& b) {
                                            return a.textLength < b.textLength;
                                        });
        if (longest == columns.end() || longest->textLength <= 16)
            break;
        longest->textLength /= 2;
    }
    return columns;
}

} // namespace

QString historyTriggerSql(const QString& table, const QList<HistoryColumn>& givenColumns) {
    // The digest below is taken from the given columns, not these shortened ones, so it matches
    // what installHistoryTriggers computes from historyColumns.
    const QList<HistoryColumn> columns = fittingIntoRoom(givenColumns);
    int room = 0;
    for (const HistoryColumn& column : columns)
        room += entryLength(column);
    // A table without columns still declares a length of 1, and anything over the room after
    // fitting is capped at 8000.
    room = std::clamp(room, 1, changedColumnsRoom);
    const HistoryTable* followed = findHistoryTable(table);
    // An unfollowed table is keyed by ID, owned by itself and has no label.
    const QString key = followed ? QString::fromLatin1(followed->key) : u"ID"_s;
    const QString owner = followed ? QString::fromLatin1(followed->owner) : key;
    const QString label = followed ? QString::fromLatin1(followed->label) : u"NULL"_s;
    const auto labelOf = [&label](const QString& record) {
        QString text = label;
        text.replace(u"{R}"_s, record);
        // The label is cut to 250 characters.
        return u"CAST(LEFT(%1, 250) AS VARCHAR(250) CHARACTER SET WIN1254)"_s.arg(text);
    };

    // One column's entry of ALANLAR: NAME, TYPE, OLD, NEW, ended by ASCII 30.
    const auto entry = [](const HistoryColumn& column, const QString& oldValue,
                          const QString& newValue) {
        // ASCII 29 stands for NULL so that it can be told apart from an empty text.
        return u"%1 || ASCII_CHAR(31) || '%2' || ASCII_CHAR(31) || COALESCE(%3, ASCII_CHAR(29)) "
               "|| ASCII_CHAR(31) || COALESCE(%4, ASCII_CHAR(29)) || ASCII_CHAR(30)"_s.arg(
                   literal(column.name), QString(column.type), oldValue, newValue);
    };

    QString sql;
    sql += u"CREATE OR ALTER TRIGGER %1 FOR %2\n"_s.arg(triggerName(table), table);
    // Firebird fires triggers in ascending position order, so 32000 places this trigger after the
    // table's other triggers.
    sql += u"ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 32000\nAS\n"_s;
    // The digest tells installHistoryTriggers which column set the trigger was made for.
    sql += u"-- DG %1\n"_s.arg(digest(givenColumns));
    // V_ALANLAR starts as '' because NULL || text would give NULL and lose every entry.
    sql += u"    DECLARE VARIABLE V_KAYNAK VARCHAR(255) CHARACTER SET WIN1254;\n"
           "    DECLARE VARIABLE V_ALANLAR VARCHAR(%1) CHARACTER SET WIN1254 = '';\n"
           "BEGIN\n"
           "    IF (UPDATING) THEN\n    BEGIN\n"_s.arg(room);
    // IS DISTINCT FROM also counts a change from or to NULL.
    for (const HistoryColumn& column : columns)
        sql += u"        IF (NEW.%1 IS DISTINCT FROM OLD.%1) THEN\n"
               "            V_ALANLAR = V_ALANLAR || %2;\n"_s.arg(
                   quoted(column.name),
                   entry(column, valueText(column, u"OLD"_s), valueText(column, u"NEW"_s)));
    // A change that changes nothing is no change. A row inserted by this same transaction
    // and changed before it ends (a document line is posted twice while it is appended) is
    // still the insertion that was recorded.
    sql += u"        IF (V_ALANLAR = '') THEN\n            EXIT;\n"
           "        IF (EXISTS (SELECT 1 FROM DEGISIKLIK_GECMISI H\n"
           "            WHERE H.UST_ID = OLD.%1 AND H.OLAY_NO = CURRENT_TRANSACTION\n"
           "              AND H.KAYIT_ID = OLD.%3 AND H.TABLO = %2 AND H.ISLEM_TURU = 'E')) THEN\n"
           "            EXIT;\n"
           "    END\n"
           "    ELSE IF (DELETING) THEN\n    BEGIN\n"_s.arg(quoted(owner), literal(table),
                                                            quoted(key));
    // A deletion keeps each value the row had, with NULL as its new value, which is written as
    // ASCII 29.
    for (const HistoryColumn& column : columns)
        sql += u"        IF (OLD.%1 IS NOT NULL) THEN\n"
               "            V_ALANLAR = V_ALANLAR || %2;\n"_s.arg(
                   quoted(column.name), entry(column, valueText(column, u"OLD"_s), u"NULL"_s));
    // When the program has not set DG_KAYNAK in the session, the client process becomes the source
    // and PROGRAM_DISI is 1. Inserts add no columns, so NULLIF stores a NULL ALANLAR.
    sql += u"    END\n"
           "    V_KAYNAK = RDB$GET_CONTEXT('USER_SESSION', 'DG_KAYNAK');\n"
           "    INSERT INTO DEGISIKLIK_GECMISI (ID, ZAMAN, KULLANICI, BILGISAYAR, KAYNAK,\n"
           "        PROGRAM_DISI, TABLO, KAYIT_ID, UST_ID, ISLEM_TURU, ANAHTAR, OLAY_NO, ALANLAR)\n"
           "    VALUES (GEN_ID(GEN_DEGISIKLIK_GECMISI_ID, 1), CURRENT_TIMESTAMP,\n"
           "        LEFT(COALESCE(RDB$GET_CONTEXT('USER_SESSION', 'DG_KULLANICI'), "
           "CURRENT_USER), 100),\n"
           "        LEFT(COALESCE(RDB$GET_CONTEXT('USER_SESSION', 'DG_BILGISAYAR'),\n"
           "                      RDB$GET_CONTEXT('SYSTEM', 'CLIENT_ADDRESS')), 255),\n"
           "        LEFT(COALESCE(:V_KAYNAK, RDB$GET_CONTEXT('SYSTEM', 'CLIENT_PROCESS')), 255),\n"
           "        IIF(:V_KAYNAK IS NULL, 1, 0),\n"_s;
    sql += u"        %1,\n"_s.arg(literal(table));
    sql += u"        IIF(DELETING, OLD.%1, NEW.%1),\n"_s.arg(quoted(key));
    // The owner column ties a row to its record, for example a document line to its document
    // through ISLEM_ID.
    sql += u"        IIF(DELETING, OLD.%1, NEW.%1),\n"_s.arg(quoted(owner));
    sql += u"        IIF(INSERTING, 'E', IIF(UPDATING, 'D', 'S')),\n"_s;
    sql += u"        IIF(DELETING, %1, %2),\n"_s.arg(labelOf(u"OLD"_s), labelOf(u"NEW"_s));
    // Rows written in one transaction share OLAY_NO, which is how one save becomes one event in
    // the list.
    sql += u"        CURRENT_TRANSACTION, NULLIF(:V_ALANLAR, ''));\n"
           "END"_s;
    return sql;
}

QStringList installHistoryTriggers(db::Connection& connection) {
    QStringList written;
    db::Transaction transaction(connection);
    for (const HistoryTable& followed : historyTables()) {
        const QString table = QString::fromLatin1(followed.table);
        const QList<HistoryColumn> columns = historyColumns(transaction, table);
        if (columns.isEmpty())
            continue; // a table this database does not have
        // The trigger counts as current when its source contains the digest line of the table's
        // present column set. A missing trigger or a different digest gets it rewritten.
        const bool current =
            db::exists(transaction,
                       u"select 1 from rdb$triggers where rdb$trigger_name = :N "
                       "and rdb$trigger_source containing :D"_s,
                       {{u"N"_s, triggerName(table)}, {u"D"_s, u"-- DG "_s + digest(columns)}});
        if (current)
            continue;
        // A trigger's definition goes to the engine as it stands: its ":" names its variables.
        db::execute(transaction, historyTriggerSql(table, columns));
        // Committing after each trigger keeps the earlier ones in place when a later table fails.
        transaction.commitRetaining();
        written << table;
    }
    transaction.commit();
    return written;
}

} // namespace data
