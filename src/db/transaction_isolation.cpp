/*
 * Stores the snapshot lock timeout as a dynamic property on the Transaction, where handle() reads
 * it when the transaction starts.
 */
#include "db/transaction_isolation.h"

#include "db/error.h"
#include "db/transaction.h"

#include <QVariant>

namespace db {

namespace {

// Kept on the transaction object itself, read when it starts.
constexpr const char* snapshotProperty = "depoSnapshotLockTimeout";

} // namespace

// Once the transaction has started, a property set here would never be read, so the call is
// refused.
void startAsSnapshot(Transaction& transaction, int lockTimeoutSeconds) {
    if (transaction.isActive())
        throw Error(QStringLiteral("Başlamış bir işlemin yalıtımı değiştirilemez."));
    transaction.setProperty(snapshotProperty, lockTimeoutSeconds);
}

std::optional<int> snapshotLockTimeout(const Transaction& transaction) {
    const QVariant value = transaction.property(snapshotProperty);
    // An unset property means the transaction is read-committed.
    if (!value.isValid())
        return std::nullopt;
    return value.toInt();
}

} // namespace db
