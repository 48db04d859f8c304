#pragma once

#include <QString>

namespace backup {

// What the first record of a Firebird backup file says about it.
struct BackupHeader {
    int format = 0;       // the backup format version (10 for Firebird 3)
    QString databaseFile; // the database it was taken from, as the engine named it
    QString takenAt;      // the engine's text of the moment it was taken
    qint64 size = 0;      // bytes of the file
};

// Reads the header of a backup file. Throws db::Error, with a Turkish message naming the
// file and the cause, when the file cannot be read or is no Firebird backup.
BackupHeader readBackupHeader(const QString& file);

} // namespace backup
