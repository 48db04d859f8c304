/*
 * Prepares and opens a connection on one database file; server credentials are set only for a
 * "host:path" path.
 */
#include "data/open_database_file.h"

#include "data/forced_writes.h"
#include "data/paths.h"
#include "data/server_settings.h"
#include "db/connection.h"

namespace data {

void openDatabaseFile(db::Connection& connection, const QString& path) {
    if (isServerPath(path)) {
        const ServerCredentials credentials = readServerCredentials();
        connection.setUser(credentials.user);
        connection.setPassword(credentials.password);
    }
    // The file's forced-writes step runs before the file is named and opened.
    restoreForcedWrites(path);
    connection.setDatabaseName(path);
    connection.open();
}

} // namespace data
