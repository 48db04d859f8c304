/*
 * Keeps a fixed list of the tables the change history follows, each with its key column, its owner
 * column, an SQL expression for the row's searchable text and the record kind the screen shows.
 * The lookups turn a stored table name or action code into the Turkish names the history list and
 * details display, and fall back to the raw value when nothing matches.
 */
#include "data/change_history_tables.h"

#include <array>

using namespace Qt::StringLiterals;

namespace data {

namespace {

// A document line is searched by its document's number; it is read while the line is
// written, so a line deleted with its document (after the header) has none.
constexpr std::array tables{
    HistoryTable{"ISLEM", "ID", "ID", "{R}.EVRAK_NO", u"Belge"},
    HistoryTable{"ISLEM_SATIR", "ID", "ISLEM_ID",
                 "(SELECT I.EVRAK_NO FROM ISLEM I WHERE I.ID = {R}.ISLEM_ID)", u"Belge Satırı"},
    HistoryTable{"STOK", "ID", "ID", "{R}.STOK_KODU", u"Stok Kartı"},
    HistoryTable{"BARKOD", "ID", "STOK_ID", "{R}.BARKOD", u"Barkod"},
    HistoryTable{"CARI", "ID", "ID", "{R}.KODU", u"Cari Hesap"},
    HistoryTable{"DEPO", "ID", "ID",
                 "TRIM(COALESCE({R}.DEPO_KODU || ' - ', '') || COALESCE({R}.DEPO_ADI, ''))",
                 u"Depo"},
    HistoryTable{"TANIMLAR", "ID", "ID", "NULL", u"Ayarlar"},
    HistoryTable{"DEPO_TIPI", "ID", "ID", "{R}.DEPO_TIPI", u"Depo Tipi"},
    HistoryTable{"ISLEM_TIPI", "ID", "ID", "{R}.ISLEM_TIPI", u"İşlem Tipi"},
    HistoryTable{"URETICI", "ID", "ID", "{R}.URETICI", u"Üretici"},
    HistoryTable{"STOK_TIPI", "ID", "ID", "{R}.STOK_TIPI", u"Ürün Tipi"},
    HistoryTable{"MARKA", "ID", "ID", "{R}.MARKA", u"Marka"},
    HistoryTable{"BIRIM", "ID", "ID", "{R}.BIRIM", u"Birim"},
    HistoryTable{"RAF", "ID", "ID", "{R}.RAF", u"Raf"},
    HistoryTable{"SARF_YERI", "ID", "ID", "{R}.SARFYERI", u"Sarf Yeri"},
    HistoryTable{"STOK_GRUP", "PR_ID", "PR_ID", "{R}.PR_NAME", u"Ürün Grubu"},
    HistoryTable{"CARI_GRUP", "PR_ID", "PR_ID", "{R}.PR_NAME", u"Cari Grup"},
};

} // namespace

std::span<const HistoryTable> historyTables() {
    return tables;
}

const HistoryTable* findHistoryTable(const QString& table) {
    // A linear, case-sensitive search over the list, so "stok" finds nothing while "STOK" does; a
    // table that is not followed gives nullptr.
    for (const HistoryTable& entry : tables)
        if (table == QLatin1StringView(entry.table))
            return &entry;
    return nullptr;
}

QString historyKindName(const QString& table) {
    const HistoryTable* entry = findHistoryTable(table);
    // An unfollowed table shows under its own name, so history rows of such a table stay readable.
    return entry ? QString::fromUtf16(entry->kind) : table;
}

QString historyActionName(const QString& stored) {
    // CHAR(1) arrives padded to the connection's character width.
    const QString code = stored.trimmed();
    // The trimmed text has to be exactly the one letter to match, so "E" matches while "EE" or an
    // empty code does not.
    if (code == QChar(historyInsert))
        return u"Ekleme"_s;
    if (code == QChar(historyChange))
        return u"Değişiklik"_s;
    if (code == QChar(historyDelete))
        return u"Silme"_s;
    // An unknown code is shown as it is, without its padding.
    return code;
}

} // namespace data
