#include "data/forced_writes.h"

#include "data/paths.h"
#include "data/server_settings.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/service_manager.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace data {

namespace {

ServerCredentials credentialsFor(const QString& path) {
    return isServerPath(path) ? readServerCredentials() : ServerCredentials{};
}

// Read through a short attachment of its own, so that no connection of the caller's is
// needed.
bool forcedWrites(const QString& path) {
    const ServerCredentials credentials = credentialsFor(path);
    db::Connection connection;
    connection.setDatabaseName(path);
    if (!credentials.user.isEmpty())
        connection.setUser(credentials.user);
    connection.setPassword(credentials.password);
    connection.open();
    db::Transaction transaction(connection);
    return db::scalar(transaction, u"select mon$forced_writes from mon$database"_s).toInt() != 0;
}

// Changed by the service manager of the engine or server that holds the file.
void setForcedWrites(const QString& path, bool on) {
    const ServerCredentials credentials = credentialsFor(path);
    const qsizetype colon = isServerPath(path) ? path.indexOf(u':') : -1;
    const QString serviceName = colon < 0 ? u"service_mgr"_s : path.left(colon) + u":service_mgr"_s;
    db::ServiceManager service(serviceName, credentials.user, credentials.password);
    service.setForcedWrites(colon < 0 ? path : path.mid(colon + 1), on);
}

// The databases this process runs a bulk load on just now, without forced writes.
QStringList& switchedOffHere() {
    static QStringList paths;
    return paths;
}

} // namespace

ForcedWritesOff::ForcedWritesOff(const QString& databasePath)
    : m_path(databasePath) {
    if (!forcedWrites(m_path))
        return;
    switchedOffHere().append(m_path);
    setForcedWrites(m_path, false);
    m_restore = true;
}

void restoreForcedWrites(const QString& databasePath) {
    if (switchedOffHere().contains(databasePath))
        return;
    try {
        if (!forcedWrites(databasePath))
            setForcedWrites(databasePath, true);
    } catch (const db::Error&) {
        // A database that cannot be opened now (missing, in use, refused) is reported by
        // the open that follows, in its own words.
    }
}

ForcedWritesOff::~ForcedWritesOff() {
    try {
        restore();
    } catch (const db::Error&) {
        // Nothing more can be done here; the data written is complete either way.
    }
}

void ForcedWritesOff::restore() {
    if (!m_restore)
        return;
    m_restore = false;
    switchedOffHere().removeOne(m_path);
    setForcedWrites(m_path, true);
}

} // namespace data
