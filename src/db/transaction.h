#pragma once

#include <QObject>

namespace Firebird {
class ITransaction;
}

namespace db {

class Connection;

// A read-committed, record-version, no-wait, read-write transaction: it sees the newest
// committed version of a row and fails at once on a lock conflict. It starts with the
// first statement that needs it. Retaining commit and rollback keep it open, with its
// cursors and datasets, so the screens work on.
class Transaction : public QObject {
    Q_OBJECT
public:
    explicit Transaction(Connection& connection, QObject* parent = nullptr);
    ~Transaction() override;

    Connection& connection() const { return m_connection; }
    Firebird::ITransaction* handle(); // starts the transaction when it is not active
    bool isActive() const { return m_handle != nullptr; }

    void commitRetaining();
    void rollbackRetaining();
    // Hard ends: the cursors of the transaction close with it.
    void commit();
    void rollback();

signals:
    void aboutToEnd();
    // After a retaining rollback: rows a dataset holds may no longer exist.
    void rolledBack();
    void committed();

private:
    Connection& m_connection;
    Firebird::ITransaction* m_handle = nullptr;
};

} // namespace db
