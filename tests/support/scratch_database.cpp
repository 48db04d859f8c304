/*
 * Creates a new database file in its own temporary folder and reaches it through the test server
 * when databasesViaServer() says so. One set-up transaction stays open for the object's whole
 * life.
 */
#include "support/scratch_database.h"

#include "db/statement.h"
#include "support/test_server.h"

namespace test {

ScratchDatabase::ScratchDatabase()
    : m_file(m_dir.filePath(QStringLiteral("scratch.fdb")))
    , m_path(databasesViaServer() ? throughServer(m_file) : m_file)
    , m_connection(std::make_unique<db::Connection>()) {
    m_connection->create(m_path);
    m_setup = std::make_unique<db::Transaction>(*m_connection);
}

// The transaction is dropped before its connection closes.
ScratchDatabase::~ScratchDatabase() {
    m_setup.reset();
    m_connection->close();
}

void ScratchDatabase::run(const QString& sql) {
    db::execute(*m_setup, sql);
    m_setup->commitRetaining();
}

} // namespace test
