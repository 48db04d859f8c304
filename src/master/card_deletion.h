#pragma once

#include <QtGlobal>

namespace db {
class Transaction;
}

namespace master {

// The questions and deletes of the stock and account lists, apart from their screens.

// Whether any document line names the stock card. Read in the list transaction it sees
// committed lines only.
bool stockHasMovements(db::Transaction& transaction, qint64 stokId);

// Deletes the stock card with its extra barcodes and makes both permanent at once (commit
// retaining). Left behind, a barcode would still be read onto documents for a card that no
// longer exists. A failure deletes neither and leaves nothing of the delete pending in the
// transaction; its error is thrown.
void deleteStockCard(db::Transaction& transaction, qint64 stokId);

// Deletes the account and makes it permanent at once. Documents that name the account keep
// its ID; nothing is looked for.
void deleteAccount(db::Transaction& transaction, qint64 cariId);

} // namespace master
