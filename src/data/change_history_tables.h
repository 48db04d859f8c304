#pragma once

#include <QString>

#include <span>

namespace data {

// A table whose rows the change history follows.
struct HistoryTable {
    const char* table;
    const char* key;      // ID, PR_ID in the group trees
    const char* owner;    // the column naming the record the row belongs to (UST_ID)
    const char* label;    // the row's searchable text, "{R}" standing for NEW or OLD
    const char16_t* kind; // the kind of record as the screen names it
};

// Documents, their lines, stock cards, barcodes, accounts, warehouses, the settings row,
// the nine definition lists and the two group trees.
std::span<const HistoryTable> historyTables();
const HistoryTable* findHistoryTable(const QString& table);
// The kind of record for a table name; the name itself for a table not followed.
QString historyKindName(const QString& table);

// The actions of ISLEM_TURU.
inline constexpr char16_t historyInsert = u'E';
inline constexpr char16_t historyChange = u'D';
inline constexpr char16_t historyDelete = u'S';
QString historyActionName(const QString& code); // "Ekleme", "Değişiklik", "Silme"

} // namespace data
