#pragma once

#include <QString>
#include <QStringList>

namespace backup {

// The other programs attached to the database at `databasePath` (a path as connections
// open it), as the engine's monitoring tables (MON$ATTACHMENTS) name them: one line each
// with the computer, its address and the program. The attachment that asks and the
// engine's own are left out. A server shows a user other than SYSDBA only that user's
// attachments; the program's desks share one server user, so they see each other.
QStringList otherUsersOf(const QString& databasePath);

// Throws db::Error naming the computers when otherUsersOf() finds any: a restore replaces
// the file under them, and what they saved afterwards would go into the old file.
void refuseWhileInUse(const QString& databasePath, const QString& companyCode);

} // namespace backup
