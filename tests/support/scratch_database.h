#pragma once

#include "db/connection.h"
#include "db/transaction.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace test {

// An empty database in a temporary folder, open through the embedded engine (or through
// the test server when the suite runs with DEPO_TEST_VIA_SERVER=1), with one transaction
// for setting up tables. Gone with the object.
class ScratchDatabase {
public:
    ScratchDatabase();
    ~ScratchDatabase();

    QString path() const { return m_path; } // as connections open it
    QString file() const { return m_file; } // on this machine
    QString folder() const { return m_dir.path(); }
    db::Connection& connection() { return *m_connection; }
    db::Transaction& setup() { return *m_setup; }

    // Runs DDL or DML in the set-up transaction and commits it.
    void run(const QString& sql);

private:
    QTemporaryDir m_dir;
    QString m_file;
    QString m_path;
    std::unique_ptr<db::Connection> m_connection;
    std::unique_ptr<db::Transaction> m_setup;
};

} // namespace test
