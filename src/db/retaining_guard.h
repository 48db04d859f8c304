#pragma once

namespace db {

class Transaction;

// Work in a long-lived transaction that must become permanent as a whole or not at all:
// commit() makes it permanent (commit retaining); leaving the scope without it, by an
// error, rolls the transaction back retaining, so that half of the work never waits there
// for the next commit of another command.
//
//   db::RetainingGuard work(transaction);
//   db::execute(transaction, ...);
//   db::execute(transaction, ...);
//   work.commit();
class RetainingGuard {
public:
    explicit RetainingGuard(Transaction& transaction)
        : m_transaction(transaction) {}
    ~RetainingGuard();
    RetainingGuard(const RetainingGuard&) = delete;
    RetainingGuard& operator=(const RetainingGuard&) = delete;

    void commit();

private:
    Transaction& m_transaction;
    bool m_committed = false;
};

} // namespace db
