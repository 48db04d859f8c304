#pragma once

#include "data/bound_select.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace db {
class Transaction;
}

namespace data {

class NumberFormat;

// What the history list shows. Empty members do not filter.
struct HistoryFilter {
    QDate from;     // first day, inclusive
    QDate to;       // last day, inclusive
    QString user;   // exactly this user (case does not matter)
    QString table;  // one kind of record: its table (STOK, ISLEM, ...)
    QString action; // 'E', 'D' or 'S'
    QString text;   // contained in the document number, code or name
    // One record's history: the rows whose UST_ID is ownerId in these tables (a
    // document with its lines, a stock card with its barcodes).
    QStringList ownerTables;
    qint64 ownerId = 0;
};

// The tables a record's history covers: ISLEM with ISLEM_SATIR, STOK with BARKOD, a
// table alone otherwise.
QStringList historyOwnerTables(const QString& table);

// The list, newest first: one row per event. The rows a document's save wrote (header
// and lines, one transaction) make one event, shown as the document with the number of
// records written (KAYIT_SAYISI); any other row is an event of its own. Columns: ID,
// ZAMAN, KULLANICI, BILGISAYAR, KAYNAK (the program, or "Program dışı: ..."),
// KAYIT_TURU, ISLEM (Turkish action), ANAHTAR, KAYIT_ID, KAYIT_SAYISI, TABLO, UST_ID,
// OLAY_NO, PROGRAM_DISI, ISLEM_TURU.
BoundSelect historyListSelect(const HistoryFilter& filter);

// The user names found in the history, for the user filter.
QStringList historyUsers(db::Transaction& transaction);

// One changed column of an event, ready to show.
struct HistoryDetail {
    qint64 historyId = 0;
    QString kind;   // "Belge Satırı"
    QString record; // "#12" and the row's searchable text
    QString action; // "Değişiklik"
    QString column;
    QString oldValue;
    QString newValue;
};

// The columns of the event a list row stands for (for a document: its header and every
// line written in the same save), in writing order. Values in the program's formats:
// numbers with the money or quantity decimals (by their scale), dates "31.12.2024", and a
// key to a warehouse, stock card, account, document or list entry as its name. A row
// without columns (an insertion) gives one line naming the action.
QList<HistoryDetail> historyDetails(db::Transaction& transaction, qint64 historyId,
                                    const NumberFormat& money, const NumberFormat& quantity);

// One entry of DEGISIKLIK_GECMISI.ALANLAR; a NULL value is a null QString.
struct HistoryColumnChange {
    QString column;
    QString type;
    QString oldValue;
    QString newValue;
};
QList<HistoryColumnChange> parseHistoryColumns(const QString& alanlar);

// A value of ALANLAR as shown (without look-ups).
QString formatHistoryValue(const QString& type, const QString& text, const NumberFormat& money,
                           const NumberFormat& quantity);

// Retention: months to keep (0 keeps everything), from DEGISIKLIK_AYAR.
int historyRetentionMonths(db::Transaction& transaction);
void setHistoryRetentionMonths(db::Transaction& transaction, int months);

// Deletes the history older than the retention limit counted back from `now`, and never
// anything written after `backedUpAt`, the start of a backup that has just succeeded: a
// row leaves the database only once it is in a backup. Returns the rows deleted; 0 when
// everything is kept.
int pruneHistory(db::Transaction& transaction, const QDateTime& now, const QDateTime& backedUpAt);

// The same on the company's data file, right after its automatic backup started at
// `backedUpAt` has succeeded, in a connection of its own. A failure keeps the history and
// is not reported: the next backup tries again.
void pruneHistoryAfterBackup(const QString& companyFile, const QDateTime& backedUpAt);

} // namespace data
