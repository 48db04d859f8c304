#pragma once

#include "backup/company_backup.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace backup {

// What the check of a restored company database read.
struct RestoredContents {
    int tables = 0;          // every table, each read to its end
    qint64 rows = 0;         // rows of all tables
    qint64 balances = 0;     // stock and warehouse pairs summed
    QString balanceTotal;    // received minus issued over every line, as the database sums it
    qint64 totalsMended = 0; // keys whose running totals differed from their lines, set anew
};

// Reads every table of the company database at `path` and sums the balances. Throws
// db::Error when it is no company database or a table cannot be read.
RestoredContents checkCompanyDatabase(const QString& path);

struct CompanyRestore {
    QString newDataYol;    // FIRMA_TANIM.DATA_YOL now
    QString newFile;       // the restored database, as connections open it
    QString oldFileKeptAs; // the former data file's dated name; empty when there was none
                           // or it lies on another host's disk (left as it was)
    RestoredContents contents;
};

// When the header of `backupFile` names another database than the current file of company
// `code`: that database, with the company whose file it is where one is ("BUYUK" firmasının
// veri dosyası: /srv/depo/BUYUK.FDB), for the question below. Empty when it is the
// company's own file or the header cannot be read from here (a file on another host's disk).
// After a restore the company's file has a new name, so a backup taken before it is told
// as another database too: the question names the file, and the user knows it.
QString otherDatabaseOfBackup(const QString& databaseFolder, const QString& code,
                              const QString& backupFile);
// "Bu yedek başka bir firmanın veri tabanından alınmış: ... Yine de geri yüklensin mi?"
QString otherDatabaseQuestion(const QString& otherDatabase);

// Restores `backupFile` as the database of company `code`: into a new file beside the
// current one (never over it), checked with checkCompanyDatabase(), and only then is
// FIRMA_TANIM.DATA_YOL pointed at it and the former file renamed to
// "<DATA_YOL>_ESKI_<date and time>.FDB". A company whose file is lost is restored too.
// A backup of another database (otherDatabaseOfBackup()) is refused unless
// `acceptOtherDatabase`. No other program may be attached to the company's current file,
// neither when the restore starts nor when it switches (database_users.h): what such a desk
// saved would go into the renamed file while it was told it was saved. `releaseCompany` is
// called before the first of these checks, so a program that has the company open closes it.
// Any failure leaves the company as it was (DATA_YOL, its file, no new file left behind) and
// throws db::Error naming the cause. Through a server, `backupFile` is a file of the server's
// disk.
CompanyRestore restoreCompany(const QString& databaseFolder, const QString& code,
                              const QString& backupFile, const QDateTime& now,
                              bool acceptOtherDatabase = false, const StageFunction& stage = {},
                              const std::function<void()>& releaseCompany = {});

} // namespace backup
