#pragma once

#include "backup/backup_header.h"

#include <QString>

#include <functional>

namespace backup {

// How far a backup or a restore has come: the table whose rows are being copied and how
// many of the tables that hold rows are done (`total` is 0 until it is known).
struct Progress {
    QString table;
    int done = 0;
    int total = 0;
};
using ProgressFunction = std::function<void(const Progress&)>;

struct DatabaseBackup {
    QString file;          // the backup file
    qint64 bytes = 0;      // as the engine reported them written
    BackupHeader header;   // read back from the file
    bool verified = false; // false only when the file lies on another host's disk
};

// Takes a Firebird backup of the database `databasePath` (a path as connections open it:
// local for the embedded engine, "host:path" through a server) into `backupFile`. The
// backup is a consistent snapshot: work not committed when it starts is not in it, and it
// can run while the database is in use. Through a server the file is written by the
// server, on its disk, so `backupFile` is a path there. Where the file can be read from
// here it is verified: its header must name the database and its size must be what the
// engine reported; a file that fails is removed. Until then it lies under a temporary name
// (unfinished_files.h), so a killed run never leaves a cut file under `backupFile`. Throws
// db::Error in Turkish.
DatabaseBackup backupDatabase(const QString& databasePath, const QString& backupFile,
                              const ProgressFunction& progress = {});

// Restores `backupFile` into the new database `newDatabasePath` (connection form, as
// above); an existing file is never written over. A restore that fails leaves no new
// file behind where it can be removed from here. Throws db::Error in Turkish.
void restoreDatabase(const QString& backupFile, const QString& newDatabasePath,
                     const ProgressFunction& progress = {});

} // namespace backup
