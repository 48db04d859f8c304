#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace backup {

// Backup files are named after the company and the moment: "KOD_2026-12-13_18-05-09.fbk"
// for the company's database and "KOD_2026-12-13_18-05-09_FIRMA.fbk" for the master
// database taken with it. Characters a file name cannot hold in a company code become "_".
QString fileSafeCode(const QString& code);
QString backupStamp(const QDateTime& when);
QString companyBackupName(const QString& code, const QDateTime& when);
QString masterBackupName(const QString& code, const QDateTime& when);

// The company backups of `code` in `folder` (file names), oldest first. A backup takes its
// name only once it has been checked (database_backup.h), so these are whole backups.
QStringList companyBackupsIn(const QString& folder, const QString& code);

// Removes what killed backups of `code` left in `folder`: their temporary files, which no
// running process writes any more (unfinished_files.h). Returns the names removed.
QStringList removeBrokenBackups(const QString& folder, const QString& code);

// Whether `folder` holds a company backup of `code` taken on the day of `when`.
bool hasBackupOfDay(const QString& folder, const QString& code, const QDateTime& when);

// Deletes what killed backups of `code` left in `folder` (removeBrokenBackups()), then the
// oldest company backups, each with the master backup taken with it, until `keep`
// are left. Returns the names of the files deleted.
QStringList keepNewestBackups(const QString& folder, const QString& code, int keep);

} // namespace backup
