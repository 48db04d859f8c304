#pragma once

#include <QString>

namespace db {
class Transaction;
}

namespace import {

// What a user is told when another import of the company is running.
QString importBusyMessage();

// Takes the company-wide import lock inside `transaction` (read committed, no wait): the one
// row of AKTARIM_KILIDI is written first and stays locked until the transaction commits or
// rolls back. An import that checks codes then sees every card of an import that finished
// before it, and none is half written beside it. Throws db::Error with importBusyMessage()
// when another transaction holds the lock; any other failure as the engine told it.
void takeImportLock(db::Transaction& transaction);

} // namespace import
