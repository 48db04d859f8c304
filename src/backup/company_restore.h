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

// Restores `backupFile` as the database of company `code`: into a new file beside the
// current one (never over it), checked with checkCompanyDatabase(), and only then is
// FIRMA_TANIM.DATA_YOL pointed at it and the former file renamed to
// "<DATA_YOL>_ESKI_<date and time>.FDB". A company whose file is lost is restored too.
// `beforeSwitch` is called right before the switch, so a program that has the company open can
// close it. Any failure leaves the company as it was (DATA_YOL, its file, no new file left behind)
// and throws db::Error naming the cause. Through a server, `backupFile` is a file of the server's
// disk.
CompanyRestore restoreCompany(const QString& databaseFolder, const QString& code,
                              const QString& backupFile, const QDateTime& now,
                              const StageFunction& stage = {},
                              const std::function<void()>& beforeSwitch = {});

} // namespace backup
