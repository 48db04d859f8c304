#pragma once

#include "backup/database_backup.h"

#include <QDateTime>
#include <QString>

namespace backup {

struct CompanyBackup {
    DatabaseBackup company;
    DatabaseBackup master;
};

// The stage of a company backup or restore, for progress texts.
struct Stage {
    QString database; // "Firma veri tabanı", "Ana veri tabanı (FIRMA.FDB)"
    Progress progress;
};
using StageFunction = std::function<void(const Stage&)>;

// Backs up the data file of company `code` and the master database of `databaseFolder`
// (which may name a server, "host:path") into `targetFolder`, one file each, named after
// the code and `now` (backup_names.h). Through a server the files are written by the
// server process, so `targetFolder` must be a folder on the server's disk that its user
// may write. A failure removes what was written; what killed runs left in the folder
// (removeBrokenBackups()) is removed first. Files this machine can reach are written 0600
// by the embedded engine, 0640 through a server (its user reads them back at a restore).
// Throws db::Error in Turkish.
CompanyBackup backupCompany(const QString& databaseFolder, const QString& code,
                            const QString& targetFolder, const QDateTime& now,
                            const StageFunction& stage = {});

// The company's data file as connections open it. Throws db::Error when the company or its
// file is not there.
QString companyFilePath(const QString& databaseFolder, const QString& code);

} // namespace backup
