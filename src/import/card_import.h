#pragma once

#include "import/import_fields.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <vector>

namespace db {
class Transaction;
}

namespace import {

class Worksheet;

// What the user chose on an import screen or the tool's command line.
struct ImportSettings {
    std::vector<int> columns; // one per field of the table, in its order; -1: not imported
    int firstRow = 1;
    int lastRow = 1;
    bool checkCode = false;        // stock cards: a row whose code exists updates that card
    std::optional<qint64> groupId; // the group of new cards or accounts; none: no group
};

struct ImportResult {
    int created = 0;
    int updated = 0;
    bool cancelled = false; // stopped by the user: nothing was written
    // "3 hücre boş okundu: ..." when cells of the rows read had no readable value
    // (emptiedCellsText()); empty otherwise.
    QString emptiedCells;
};

// Told after each row; returning false cancels the import.
using ImportProgress = std::function<bool(int rowsDone, int rowsTotal)>;

// Creates or updates the stock cards of rows firstRow..lastRow (none when the last is
// before the first) inside `transaction` (the company's Tr_Edit1), then commits it
// retaining. With checkCode and a code column the card whose STOK_KODU equals the code
// cell exactly (letter case and blanks count; an empty code matches nothing) is updated
// instead, keeping its group and every field whose column is -1; cards made by earlier rows
// are found as well. Cards are looked up through the code's index, never by reading them
// all. The company-wide import lock (import_lock.h) is taken first, so a second import
// at the same time is refused with importBusyMessage() and writes nothing. All or nothing: a row
// that cannot be stored rolls the transaction back and throws a db::Error naming the row, the
// column (number and letter) and the cell; a cancel rolls back too.
ImportResult importStockCards(db::Transaction& transaction, Worksheet& sheet,
                              const ImportSettings& settings, const ImportProgress& progress = {});

// Creates one account per row, never looking for an existing one; otherwise as above.
ImportResult importAccounts(db::Transaction& transaction, Worksheet& sheet,
                            const ImportSettings& settings, const ImportProgress& progress = {});

// The completion message: "Aktarım İşlemi Tamamlandı." and below it the cards added,
// updated and skipped (an import of cards skips no row: every row makes or updates one).
QString cardImportSummary(const ImportResult& result);

// "Satır 17, Kolon 11 (K): " — how every import error names its cell.
QString cellPlace(int row, int column);

} // namespace import
