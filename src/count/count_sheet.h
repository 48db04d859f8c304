#pragma once

#include "db/decimal.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace db {
class Dataset;
class Transaction;
} // namespace db

namespace count {

// The state of a count sheet (SAYIM.DURUM).
enum class SheetState { Open = 0, Applied = 1, Cancelled = 2 };

// A count sheet: one warehouse counted as of one date.
struct Sheet {
    qint64 id = 0;
    qint64 depoId = 0;
    QString depoAdi;
    QDate tarih;
    QString aciklama;
    SheetState state = SheetState::Open;
    std::optional<qint64> girisIslemId; // the receipt of the surpluses, once applied
    std::optional<qint64> cikisIslemId; // the issue of the shortages, once applied
};

// "Açık", "İşlendi", "İptal".
QString stateName(SheetState state);

// A new open sheet; returns its ID. Not committed.
qint64 createSheet(db::Transaction& transaction, qint64 depoId, const QDate& tarih,
                   const QString& aciklama);
// Throws db::Error when the sheet does not exist (any more).
Sheet loadSheet(db::Transaction& transaction, qint64 sheetId);
// Every sheet, the open ones first, newest first within each state.
std::vector<Sheet> listSheets(db::Transaction& transaction);

// The balance of a card in the sheet's warehouse as of the sheet's date: receipts minus
// issues over the lines of that warehouse, leaving out those of documents dated after it.
// SQL text of a scalar expression over the aliases `s` (SAYIM_SATIR) and `h` (SAYIM).
QString expectedBalanceSql();

// The sheet's lines with the card's code, name, barcode and unit, the expected balance
// (MEVCUT), the counted quantity (MIKTAR, NULL when not counted yet) and the difference
// (FARK = MIKTAR - MEVCUT). Parameter :SAYIM_ID.
enum class LineOrder { Entered, ByCode };
QString linesSelectSql(LineOrder order);
// Sets `lines` up over linesSelectSql() with its write statements: a new row is posted
// with ID, SAYIM_ID, STOK_ID and MIKTAR, a changed row writes MIKTAR.
void defineLinesDataset(db::Dataset& lines, qint64 sheetId);

// Adds counts to the lines of one sheet. Every read of a scanner comes here, so its
// statements are prepared once and kept while the sheet is counted.
class LineCounter {
public:
    LineCounter(db::Transaction& transaction, qint64 sheetId);
    ~LineCounter();
    LineCounter(const LineCounter&) = delete;
    LineCounter& operator=(const LineCounter&) = delete;

    qint64 sheetId() const { return m_sheetId; }

    // Adds `quantity` to the counted quantity of the card's line and returns the line's
    // ID; nothing when the card has no line yet (the caller creates it through its dataset,
    // so that the row shows without re-reading the sheet). Throws db::Error when the sheet
    // is no longer open.
    std::optional<qint64> add(qint64 stokId, const db::Decimal& quantity);

private:
    struct Statements;
    qint64 m_sheetId;
    std::unique_ptr<Statements> m_statements;
};

// One count added with a LineCounter of its own.
std::optional<qint64> addToCountedLine(db::Transaction& transaction, qint64 sheetId, qint64 stokId,
                                       const db::Decimal& quantity);
// Throws db::Error ("...açık değil...") unless the sheet is open in the database.
void requireOpen(db::Transaction& transaction, qint64 sheetId);

// "Sayılmayanları Göster": a line without a counted quantity for every card with a
// non-zero expected balance that has no line yet. Returns how many were added.
int addUncountedLines(db::Transaction& transaction, qint64 sheetId);
// Lines still without a counted quantity.
int uncountedLineCount(db::Transaction& transaction, qint64 sheetId);
// The user confirmed: the lines without a counted quantity are counted as 0.
int countUncountedAsZero(db::Transaction& transaction, qint64 sheetId);

// "İptal" of an open sheet: it stays, closed and without any document.
void cancelSheet(db::Transaction& transaction, qint64 sheetId);

// "Farkları İşle": in `transaction`, one receipt ("Sayım Farkı", dated the sheet's date,
// into the sheet's warehouse) for every card counted above its expected balance and one
// issue for every card counted below it, each line of the difference at the card's
// purchase price; lines not counted are left out. The operation type "Sayım Farkı" is
// created when missing. The sheet is closed (applied) and keeps the two documents' IDs;
// a document without lines is not written. Nothing is committed: the caller commits, or
// rolls back when this throws.
struct Applied {
    std::optional<qint64> girisIslemId;
    std::optional<qint64> cikisIslemId;
    int girisLines = 0;
    int cikisLines = 0;
};
Applied applyDifferences(db::Transaction& transaction, qint64 sheetId);

// The operation type of the count documents.
QString countOperationTypeName(); // "Sayım Farkı"

// The rows of the empty count list printed for counting on paper: every card with a
// non-zero expected balance or a line on the sheet, by code. Parameter :SAYIM_ID.
QString paperListSelectSql();
// The sheet as one row for the printed forms (SAYIM_NO, DEPO_ADI, TARIH, ACIKLAMA,
// DURUM_ADI). Parameter :SAYIM_ID.
QString sheetHeaderSelectSql();

} // namespace count
