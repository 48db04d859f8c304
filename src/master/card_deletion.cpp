/*
 * Runs the stock and account lists' deletes directly in the caller's transaction. The stock delete
 * wraps its two statements in a RetainingGuard and commits them together. The account delete is a
 * single statement followed straight away by commitRetaining.
 */
#include "master/card_deletion.h"

#include "db/retaining_guard.h"
#include "db/statement.h"
#include "db/transaction.h"

namespace master {

bool stockHasMovements(db::Transaction& transaction, qint64 stokId) {
    return db::exists(transaction,
                      QStringLiteral("Select stok_id from islem_satir where  stok_id = :ID"),
                      {{QStringLiteral("ID"), stokId}});
}

void deleteStockCard(db::Transaction& transaction, qint64 stokId) {
    const QVariantMap id{{QStringLiteral("PR_ID"), stokId}};
    // The guard is committed only after both deletes ran, so an exception from either statement
    // leaves commit unreached.
    db::RetainingGuard work(transaction);
    db::execute(transaction, QStringLiteral(" delete from stok where ID =:PR_ID"), id);
    db::execute(transaction, QStringLiteral("delete from barkod where stok_id = :PR_ID"), id);
    work.commit();
}

void deleteAccount(db::Transaction& transaction, qint64 cariId) {
    db::execute(transaction, QStringLiteral(" delete from CARI where ID =:PR_ID"),
                {{QStringLiteral("PR_ID"), cariId}});
    transaction.commitRetaining();
}

} // namespace master
