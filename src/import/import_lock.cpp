#include "import/import_lock.h"

#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"

using namespace Qt::StringLiterals;

namespace import {

QString importBusyMessage() {
    return u"Başka bir kullanıcı şu anda aktarım yapıyor; biraz sonra tekrar deneyin."_s;
}

void takeImportLock(db::Transaction& transaction) {
    try {
        // The row is made by the first import of a company; two first imports meet on its
        // key as two later ones meet on the row.
        db::execute(transaction, u"update or insert into AKTARIM_KILIDI (ID, ZAMAN) "
                                 u"values (1, current_timestamp) matching (ID)"_s);
    } catch (const db::Error& error) {
        // Two first imports meet on the key, two later ones on the row.
        if (error.isLockConflict() || error.isDuplicateKey())
            throw db::Error(importBusyMessage(), error.codes(), error.details());
        throw;
    }
}

} // namespace import
