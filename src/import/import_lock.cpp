#include "import/import_lock.h"

#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <ibase.h>
#include <iberror.h>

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
        for (const long code : {isc_lock_conflict, isc_update_conflict, isc_deadlock,
                                isc_unique_key_violation, isc_no_dup})
            if (error.hasCode(code))
                throw db::Error(importBusyMessage(), error.codes(), error.details());
        throw;
    }
}

} // namespace import
