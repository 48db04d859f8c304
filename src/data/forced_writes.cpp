#include "data/forced_writes.h"

#include "data/paths.h"
#include "data/server_settings.h"
#include "db/error.h"
#include "db/service_manager.h"

#include <QStringList>

namespace data {

namespace {

ServerCredentials credentialsFor(const QString& path) {
    return isServerPath(path) ? readServerCredentials() : ServerCredentials{};
}

bool forcedWrites(const QString& path) {
    const ServerCredentials credentials = credentialsFor(path);
    return db::forcedWrites(path, credentials.user, credentials.password);
}

void setForcedWrites(const QString& path, bool on) {
    const ServerCredentials credentials = credentialsFor(path);
    db::setForcedWrites(path, credentials.user, credentials.password, on);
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
