/*
 * Builds the queries and texts of the change history screens over DEGISIKLIK_GECMISI.
 * historyListSelect assembles a parameterised select from SQL fragment helpers. These fold the
 * ISLEM and ISLEM_SATIR rows of one save, which share UST_ID and OLAY_NO, into a single document
 * event named after its header row. historyDetails expands one listed event back into its rows,
 * and each row's packed ALANLAR text into old and new values per column. Key columns become record
 * names through a per-call NameCache; other values go through formatHistoryValue. The retention
 * functions read and write the months kept, and pruneHistory deletes older rows but never beyond
 * the given backup time.
 */
#include "data/change_history.h"

#include "data/change_history_tables.h"
#include "data/number_format.h"
#include "data/open_database_file.h"
#include "data/process_formats.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace data {

namespace {

// The two tables whose rows of one save make one event.
const QString documentTables = u"('ISLEM', 'ISLEM_SATIR')"_s;

// The other rows of the same document save as g's.
QString sameEvent(const QString& alias) {
    // For alias h this reads "h.UST_ID = g.UST_ID and h.OLAY_NO = g.OLAY_NO and h.TABLO in
    // ('ISLEM', 'ISLEM_SATIR')"; every caller here passes h.
    return u"%1.UST_ID = g.UST_ID and %1.OLAY_NO = g.OLAY_NO and %1.TABLO in %2"_s.arg(
        alias, documentTables);
}

// True for rows of the two document tables; the other fragments switch on it with iif.
QString isDocument() {
    return u"g.TABLO in "_s + documentTables;
}

// A document's event takes the header's action (a save of lines alone changed the
// document) and the header's number.
QString actionExpression() {
    // When an event holds only line rows, there is no header row to read, so coalesce falls back
    // to 'D', a change. Rows of other tables keep their own ISLEM_TURU.
    return u"iif(%1, coalesce((select first 1 h.ISLEM_TURU from DEGISIKLIK_GECMISI h "
           "where %2 and h.TABLO = 'ISLEM'), 'D'), g.ISLEM_TURU)"_s.arg(isDocument(),
                                                                        sameEvent(u"h"_s));
}

QString labelExpression() {
    // A document event is labelled with its header's ANAHTAR, or the row's own when the save had
    // no header row. Other rows always use their own.
    return u"iif(%1, coalesce((select first 1 h.ANAHTAR from DEGISIKLIK_GECMISI h "
           "where %2 and h.TABLO = 'ISLEM'), g.ANAHTAR), g.ANAHTAR)"_s.arg(isDocument(),
                                                                           sameEvent(u"h"_s));
}

QString kindExpression() {
    // One decode pair is added per history table. With tables A and B it reads decode(g.TABLO,
    // 'A', kindA, 'B', kindB, g.TABLO), so a table without an entry shows under its own name, and
    // any document row shows as 'Belge'.
    QString cases;
    for (const HistoryTable& table : historyTables())
        cases +=
            u", '%1', '%2'"_s.arg(QLatin1StringView(table.table), QString::fromUtf16(table.kind));
    return u"iif(%1, 'Belge', decode(g.TABLO%2, g.TABLO))"_s.arg(isDocument(), cases);
}

QString actionNames(const QString& code) {
    // Maps E, D and S to their words; any other code is shown as stored.
    return u"decode(%1, 'E', 'Ekleme', 'D', 'Değişiklik', 'S', 'Silme', %1)"_s.arg(code);
}

// Where a key column points: the table, its key column, and the SQL expression selected as the
// name, which may join code and name.
struct LookUp {
    const char* table;
    const char* key;
    const char* name;
};

// Keys to other records, shown as the records' names.
const QHash<QString, LookUp>& lookUps() {
    // Keyed by column name alone, so DEPO_ID means a warehouse in whatever table it appears.
    static const QHash<QString, LookUp> columns{
        {u"DEPO_ID"_s, {"DEPO", "ID", "DEPO_ADI"}},
        {u"TRANSFER_DEPO"_s, {"DEPO", "ID", "DEPO_ADI"}},
        {u"STOK_ID"_s, {"STOK", "ID", "STOK_KODU || ' - ' || coalesce(STOK_ADI, '')"}},
        {u"STOK_KART_ID"_s, {"STOK", "ID", "STOK_KODU || ' - ' || coalesce(STOK_ADI, '')"}},
        {u"CARI_ID"_s, {"CARI", "ID", "KODU || ' - ' || coalesce(UNVANI, '')"}},
        {u"ISLEM_TIPI_ID"_s, {"ISLEM_TIPI", "ID", "ISLEM_TIPI"}},
        {u"SARF_ID"_s, {"SARF_YERI", "ID", "SARFYERI"}},
        {u"STOK_GRUP_ID"_s, {"STOK_GRUP", "PR_ID", "PR_NAME"}},
        {u"CARI_GRUP_ID"_s, {"CARI_GRUP", "PR_ID", "PR_NAME"}},
        {u"ISLEM_ID"_s, {"ISLEM", "ID", "EVRAK_NO"}},
    };
    return columns;
}

// Table-specific cases are tried before the shared map: a warehouse's DEPO_TIPI, and a group's
// PR_PARENT pointing into its own group table. No entry means the value is formatted, not looked
// up.
std::optional<LookUp> lookUpFor(const QString& table, const QString& column) {
    if (table == u"DEPO"_s && column == u"DEPO_TIPI"_s)
        return LookUp{"DEPO_TIPI", "ID", "DEPO_TIPI"};
    if (column == u"PR_PARENT"_s && (table == u"STOK_GRUP"_s || table == u"CARI_GRUP"_s))
        return LookUp{table == u"STOK_GRUP"_s ? "STOK_GRUP" : "CARI_GRUP", "PR_ID", "PR_NAME"};
    const auto found = lookUps().constFind(column);
    if (found == lookUps().constEnd())
        return std::nullopt;
    return *found;
}

// Lives for one historyDetails call, so a record named in many rows is queried only once per call.
class NameCache {
public:
    explicit NameCache(db::Transaction& transaction)
        : m_transaction(transaction) {}

    // An empty or non-integer value comes back unchanged. The cache key includes the table, so id
    // 5 in DEPO and id 5 in STOK are kept apart. A missing record is cached too, under its
    // "silinmiş kayıt" text.
    QString name(const LookUp& lookUp, const QString& keyText) {
        if (keyText.isEmpty())
            return keyText;
        bool ok = false;
        const qint64 key = keyText.toLongLong(&ok);
        if (!ok)
            return keyText;
        const QString cacheKey = QLatin1StringView(lookUp.table) + u':' + keyText;
        const auto cached = m_names.constFind(cacheKey);
        if (cached != m_names.constEnd())
            return *cached;
        const QVariant found =
            db::scalar(m_transaction,
                       u"select %1 from %2 where %3 = :K"_s.arg(QLatin1StringView(lookUp.name),
                                                                QLatin1StringView(lookUp.table),
                                                                QLatin1StringView(lookUp.key)),
                       {{u"K"_s, key}});
        // A key whose record is gone keeps its number, so it can still be followed.
        const QString text = found.isValid() && !found.isNull()
                                 ? found.toString()
                                 : u"%1 (silinmiş kayıt)"_s.arg(keyText);
        m_names.insert(cacheKey, text);
        return text;
    }

private:
    db::Transaction& m_transaction;
    QHash<QString, QString> m_names;
};

} // namespace

// Documents with their lines, and stock cards with their barcodes, are followed as one owner; any
// other table is followed alone.
QStringList historyOwnerTables(const QString& table) {
    if (table == u"ISLEM"_s || table == u"ISLEM_SATIR"_s)
        return {u"ISLEM"_s, u"ISLEM_SATIR"_s};
    if (table == u"STOK"_s || table == u"BARKOD"_s)
        return {u"STOK"_s, u"BARKOD"_s};
    return {table};
}

// Every filter value is bound as a parameter; only the fixed fragments and the quoted names of
// known history tables enter the text. The "to" bound is exclusive midnight of the next day, so
// the whole last day is listed. A table filter on either document table selects all document rows.
// Action and text filters compare the header-derived action and label.
BoundSelect historyListSelect(const HistoryFilter& filter) {
    BoundSelect select;
    QStringList where;
    // A document save shows once: as its newest row, which the walk meets first.
    where << u"(not %1 or not exists (select 1 from DEGISIKLIK_GECMISI h where %2 "
             "and h.ID > g.ID))"_s.arg(isDocument(), sameEvent(u"h"_s));
    if (filter.from.isValid()) {
        where << u"g.ZAMAN >= :BASLANGIC"_s;
        select.params.insert(u"BASLANGIC"_s, QDateTime(filter.from, QTime(0, 0)));
    }
    if (filter.to.isValid()) {
        where << u"g.ZAMAN < :BITIS"_s;
        select.params.insert(u"BITIS"_s, QDateTime(filter.to.addDays(1), QTime(0, 0)));
    }
    if (!filter.user.trimmed().isEmpty()) {
        // Under the Turkish collation "AYŞE" finds "ayşe".
        where << u"upper(g.KULLANICI collate PXW_TURK) = upper(cast(:KULLANICI as varchar(100) "
                 "character set win1254) collate PXW_TURK)"_s;
        select.params.insert(u"KULLANICI"_s, filter.user.trimmed());
    }
    if (!filter.table.isEmpty()) {
        if (historyOwnerTables(filter.table).contains(u"ISLEM"_s)) {
            where << isDocument();
        } else {
            where << u"g.TABLO = cast(:TABLO as varchar(31) character set win1254)"_s;
            select.params.insert(u"TABLO"_s, filter.table);
        }
    }
    if (!filter.action.isEmpty()) {
        where << actionExpression() + u" = cast(:ISLEM_TURU as char(1) character set win1254)"_s;
        select.params.insert(u"ISLEM_TURU"_s, filter.action);
    }
    if (!filter.text.trimmed().isEmpty()) {
        where << labelExpression() +
                     u" containing cast(:METIN as varchar(250) character set win1254)"_s;
        select.params.insert(u"METIN"_s, filter.text.trimmed());
    }
    QString order = u"g.ID desc"_s;
    if (!filter.ownerTables.isEmpty()) {
        QStringList names;
        for (const QString& table : filter.ownerTables) {
            const HistoryTable* followed = findHistoryTable(table);
            if (followed)
                names << u"'%1'"_s.arg(QLatin1StringView(followed->table));
        }
        // When no requested owner table is a known history table, the list is '' and matches no
        // row, so nothing is listed rather than everything.
        if (names.isEmpty())
            names << u"''"_s;
        where << u"g.UST_ID = :UST_ID and g.TABLO in (%1)"_s.arg(names.join(u", "_s));
        select.params.insert(u"UST_ID"_s, filter.ownerId);
        // A record has few rows: found through UST_ID and sorted, not by walking the key.
        order = u"g.ID + 0 desc"_s;
    }
    // For a document event, KAYIT_ID is the owning document's id and KAYIT_SAYISI the number of
    // rows in the save; any other row counts 1. Rows written outside the program get that prefix
    // before their source.
    select.sql =
        u"select g.ID, g.ZAMAN, g.KULLANICI, g.BILGISAYAR,\n"
        "    cast(iif(g.PROGRAM_DISI = 1, 'Program dışı' || coalesce(': ' || g.KAYNAK, ''), "
        "g.KAYNAK)\n"
        "         as varchar(300) character set win1254) as KAYNAK,\n"
        "    cast(%1 as varchar(50) character set win1254) as KAYIT_TURU,\n"
        "    cast(%2 as varchar(20) character set win1254) as ISLEM,\n"
        "    cast(%3 as varchar(250) character set win1254) as ANAHTAR,\n"
        "    iif(%4, g.UST_ID, g.KAYIT_ID) as KAYIT_ID,\n"
        "    iif(%4, (select count(*) from DEGISIKLIK_GECMISI h where %5), 1) as KAYIT_SAYISI,\n"
        "    g.TABLO, g.UST_ID, g.OLAY_NO, g.PROGRAM_DISI, g.ISLEM_TURU\n"
        "from DEGISIKLIK_GECMISI g\n"
        "where %6\n"
        "order by %7"_s.arg(kindExpression(), actionNames(actionExpression()), labelExpression(),
                            isDocument(), sameEvent(u"h"_s), where.join(u"\n  and "_s), order);
    return select;
}

// Distinct non-null users in ascending order, for the user filter.
QStringList historyUsers(db::Transaction& transaction) {
    db::Statement query(transaction, u"select distinct KULLANICI from DEGISIKLIK_GECMISI "
                                     "where KULLANICI is not null order by 1"_s);
    query.open();
    QStringList users;
    while (query.fetch())
        users << query.value(0).toString();
    return users;
}

// Entries are separated by character 30 and fields by character 31. Each entry must have exactly
// four fields, column, type, old and new, or it is skipped. A field holding only character 29
// becomes a null string, meaning NULL, and any other field is kept as text, so NULL and empty stay
// distinct.
QList<HistoryColumnChange> parseHistoryColumns(const QString& alanlar) {
    const auto value = [](const QString& text) {
        return text == QChar(29) ? QString() : text.isNull() ? u""_s : text;
    };
    QList<HistoryColumnChange> changes;
    for (const QString& entry : alanlar.split(QChar(30), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QChar(31));
        if (parts.size() != 4)
            continue;
        changes.append({parts[0], parts[1], value(parts[2]), value(parts[3])});
    }
    return changes;
}

// A null value gives an empty result, and an empty type is treated as 'S', shown as stored. For
// 'N', the digits after the point decide the format: with a quantity maximum of 4, "3.25" (2
// digits) uses the quantity format but "12.500000" (6 digits) uses the money format. Dates, times
// and timestamps are parsed from their ISO text, blobs show only "(var)", and 'L' shows Evet only
// for "true".
QString formatHistoryValue(const QString& type, const QString& text, const NumberFormat& money,
                           const NumberFormat& quantity) {
    if (text.isNull())
        return {};
    const QChar letter = type.isEmpty() ? u'S' : type.at(0);
    switch (letter.unicode()) {
    case u'N': {
        const qsizetype point = text.indexOf(u'.');
        const qsizetype scale = point < 0 ? 0 : text.size() - point - 1;
        return (scale > quantity.maxDecimals() ? money.format(text) : quantity.format(text))
            .trimmed();
    }
    case u'F':
        return money.format(text).trimmed();
    case u'D':
        return formatDate(QDate::fromString(text, u"yyyy-MM-dd"_s));
    case u'T':
        return formatTime(QTime::fromString(text.left(8), u"HH:mm:ss"_s));
    case u'Z':
        return formatDate(QDate::fromString(text.left(10), u"yyyy-MM-dd"_s)) + u' ' +
               formatTime(QTime::fromString(text.mid(11, 8), u"HH:mm:ss"_s));
    case u'B':
        return u"(var)"_s;
    case u'L':
        return text == u"true"_s ? u"Evet"_s : u"Hayır"_s;
    default:
        return text;
    }
}

// The self-join returns the chosen row itself and, when it belongs to a document, every row of the
// same save, in id order. A row with no parsed columns yields one detail without a column.
// Otherwise each column yields its own detail, where lookup columns show record names, other
// columns formatted values, and NULL stays empty.
QList<HistoryDetail> historyDetails(db::Transaction& transaction, qint64 historyId,
                                    const NumberFormat& money, const NumberFormat& quantity) {
    db::Statement rows(transaction,
                       u"select g.ID, g.TABLO, g.KAYIT_ID, g.ANAHTAR, g.ISLEM_TURU, g.ALANLAR "
                       "from DEGISIKLIK_GECMISI s\n"
                       "join DEGISIKLIK_GECMISI g on g.ID = s.ID or (s.TABLO in %1 and "
                       "g.UST_ID = s.UST_ID and g.OLAY_NO = s.OLAY_NO and g.TABLO in %1)\n"
                       "where s.ID = :ID order by g.ID"_s.arg(documentTables));
    rows.bind(u"ID"_s, historyId);
    rows.open();
    NameCache names(transaction);
    QList<HistoryDetail> details;
    while (rows.fetch()) {
        const QString table = rows.value(1).toString();
        const QString label = rows.value(3).toString();
        const HistoryDetail base{rows.value(0).toLongLong(),
                                 historyKindName(table),
                                 u"#"_s + rows.value(2).toString() +
                                     (label.isEmpty() ? QString() : u" "_s + label),
                                 historyActionName(rows.value(4).toString()),
                                 {},
                                 {},
                                 {}};
        const QList<HistoryColumnChange> changes = parseHistoryColumns(rows.value(5).toString());
        if (changes.isEmpty()) {
            details << base;
            continue;
        }
        for (const HistoryColumnChange& change : changes) {
            HistoryDetail detail = base;
            detail.column = change.column;
            const std::optional<LookUp> lookUp = lookUpFor(table, change.column);
            const auto shown = [&](const QString& value) {
                if (value.isNull())
                    return QString();
                return lookUp ? names.name(*lookUp, value)
                              : formatHistoryValue(change.type, value, money, quantity);
            };
            detail.oldValue = shown(change.oldValue);
            detail.newValue = shown(change.newValue);
            details << detail;
        }
    }
    return details;
}

// No settings row or a NULL value gives 0, pruning off; a negative setting is clamped to 0.
int historyRetentionMonths(db::Transaction& transaction) {
    const QVariant months =
        db::scalar(transaction, u"select first 1 SAKLAMA_AY from DEGISIKLIK_AYAR order by ID"_s);
    return months.isValid() && !months.isNull() ? std::max(0, months.toInt()) : 0;
}

// Zero or a negative value is stored as NULL, which the reader above takes as 0. The single
// settings row with ID 1 is inserted or updated.
void setHistoryRetentionMonths(db::Transaction& transaction, int months) {
    db::execute(transaction,
                u"update or insert into DEGISIKLIK_AYAR (ID, SAKLAMA_AY) values (1, :AY) "
                "matching (ID)"_s,
                {{u"AY"_s, months > 0 ? QVariant(months) : QVariant()}});
}

// With retention off, nothing is deleted and 0 is returned. Otherwise the limit is the earlier of
// "months before now" and the backup time. With 6 months kept and a backup older than that, rows
// newer than the backup survive. Returns the number of rows deleted.
int pruneHistory(db::Transaction& transaction, const QDateTime& now, const QDateTime& backedUpAt) {
    const int months = historyRetentionMonths(transaction);
    if (months <= 0)
        return 0;
    const QDateTime limit = std::min(now.addMonths(-months), backedUpAt);
    return db::execute(transaction, u"delete from DEGISIKLIK_GECMISI where ZAMAN < :SINIR"_s,
                       {{u"SINIR"_s, limit}});
}

// Opens its own connection so it needs no transaction of the caller, and uses the backup time as
// "now". A db::Error is caught and not passed on, and the commit is reached only when the delete
// succeeds.
void pruneHistoryAfterBackup(const QString& companyFile, const QDateTime& backedUpAt) {
    try {
        db::Connection connection;
        openDatabaseFile(connection, companyFile);
        db::Transaction transaction(connection);
        pruneHistory(transaction, backedUpAt, backedUpAt);
        transaction.commit();
    } catch (const db::Error&) {
    }
}

} // namespace data
