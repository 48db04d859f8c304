#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace data {

// Opens `connection` on a database file of the database folder: through the embedded
// engine for a local path, with the stored server credentials for "host:path".
void openDatabaseFile(db::Connection& connection, const QString& path);

} // namespace data
