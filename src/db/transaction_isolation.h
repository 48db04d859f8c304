#pragma once

#include <optional>

namespace db {

class Transaction;

// Makes a transaction that has not started yet a snapshot: it sees the database as it stood
// when it started, whatever others commit later, and waits up to lockTimeoutSeconds (0: not
// at all) for a row another transaction holds. For work that reads a consistent whole and
// writes from it in one go; every other transaction stays read-committed.
void startAsSnapshot(Transaction& transaction, int lockTimeoutSeconds = 0);

// The lock timeout of a transaction made a snapshot; nothing for a read-committed one.
std::optional<int> snapshotLockTimeout(const Transaction& transaction);

} // namespace db
