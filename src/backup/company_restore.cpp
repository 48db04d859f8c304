#include "backup/company_restore.h"

#include "backup/backup_header.h"
#include "backup/database_users.h"
#include "backup/service_target.h"
#include "backup/unfinished_files.h"
#include "data/company_file_name.h"
#include "data/company_schema_upgrade.h"
#include "data/installation.h"
#include "data/open_database_file.h"
#include "data/paths.h"
#include "data/stock_totals.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

using namespace Qt::StringLiterals;

namespace backup {

namespace {

// The tables without which a database is no company database of this program.
const QStringList companyTables{u"ISLEM"_s, u"ISLEM_SATIR"_s, u"STOK"_s, u"DEPO"_s, u"TANIMLAR"_s};

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Removes a database this restore made. A file on another host's disk cannot be reached
// from here and stays; the message of the failure names it.
void dropRestored(const QString& path) {
    const QString here = fileOnThisMachine(path);
    if (!here.isEmpty())
        QFile::remove(here);
}

// The backup file as this machine reads it; empty on another host's disk.
QString backupFileHere(const QString& databaseFolder, const QString& backupFile) {
    const ServiceTarget target = serviceTarget(data::masterDatabasePath(databaseFolder));
    return target.viaServer ? fileOnThisMachine(target.connectionPath(backupFile)) : backupFile;
}

// The names restores give new company files (data/company_file_name.h).
QRegularExpression restoredFileNames() {
    return QRegularExpression(u"^\\d{4}_\\d{2}_\\d{2}_\\d{2}(_\\d+)?\\.FDB$"_s,
                              QRegularExpression::CaseInsensitiveOption);
}

// Whether the company's current file can be attached to: not when it is known to be lost.
bool fileMayBeThere(const QString& path) {
    if (path.isEmpty())
        return false;
    const QString here = fileOnThisMachine(path);
    return here.isEmpty() || QFileInfo::exists(here);
}

void setDataYol(const QString& databaseFolder, qint64 companyId, const QString& dataYol) {
    db::Connection connection;
    data::openDatabaseFile(connection, data::masterDatabasePath(databaseFolder));
    db::Transaction transaction(connection);
    db::execute(transaction, u"update FIRMA_TANIM set DATA_YOL = :YOL where ID = :ID"_s,
                {{u"YOL"_s, dataYol}, {u"ID"_s, companyId}});
    transaction.commit();
}

} // namespace

RestoredContents checkCompanyDatabase(const QString& path) {
    db::Connection connection;
    data::openDatabaseFile(connection, path);
    db::Transaction transaction(connection);
    QStringList tables;
    {
        db::Statement list(transaction,
                           u"select trim(RDB$RELATION_NAME) from RDB$RELATIONS where "
                           u"coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$VIEW_BLR is null "
                           u"order by 1"_s);
        list.open();
        while (list.fetch())
            tables << list.value(0).toString();
    }
    for (const QString& table : companyTables)
        if (!tables.contains(table))
            throw db::Error(
                u"Bu yedek bir firma veri tabanının yedeği değil: %1 tablosu yok."_s.arg(table));

    RestoredContents contents;
    for (const QString& table : tables) {
        try {
            // Every row is read, so a damaged page cannot hide behind an index count.
            contents.rows +=
                db::scalar(transaction, u"select count(*) from \"%1\""_s.arg(table)).toLongLong();
        } catch (const db::Error& error) {
            throw db::Error(u"Geri yüklenen veri tabanında %1 tablosu okunamadı.\n\n%2"_s.arg(
                                table, error.message()),
                            error.codes(), error.details());
        }
        ++contents.tables;
    }
    // Grouped by "+ 0" keys, the lines are read in storage order and sorted: walking the
    // stock index instead reads one random page per line (5.7 s against 1.8 s for
    // 2 000 000 lines with the file in the system's cache, far more on a cold disk).
    db::Statement balances(transaction,
                           u"select count(*), cast(coalesce(sum(B), 0) as varchar(40)) from "
                           u"(select sum(coalesce(GIRIS, 0)) - sum(coalesce(CIKIS, 0)) as B "
                           u"from ISLEM_SATIR group by STOK_ID + 0, DEPO_ID + 0)"_s);
    balances.open();
    if (balances.fetch()) {
        contents.balances = balances.value(0).toLongLong();
        contents.balanceTotal = balances.value(1).toString();
    }
    balances.close();
    transaction.commit();

    // The running totals are compared with the lines as well (a backup of an earlier version
    // gets them first, as at any opening); totals that differ are set anew from the lines,
    // which are the truth, before anyone works on the file.
    data::addMissingCompanyObjects(connection);
    db::Transaction totals(connection);
    contents.totalsMended = static_cast<qint64>(data::compareStockTotals(totals).size());
    totals.commit();
    if (contents.totalsMended > 0)
        data::rebuildStockTotals(connection);
    data::consolidateStockTotals(connection);
    return contents;
}

QString otherDatabaseOfBackup(const QString& databaseFolder, const QString& code,
                              const QString& backupFile) {
    const std::optional<data::CompanyEntry> company = data::findCompany(databaseFolder, code);
    const QString here = backupFileHere(databaseFolder, backupFile);
    if (!company || here.isEmpty())
        return {};
    const QString named = readBackupHeader(here).databaseFile;
    const QString backedUp = QFileInfo(named).fileName();
    const auto fileOf = [&databaseFolder](const QString& dataYol) {
        return QFileInfo(data::companyDatabasePath(databaseFolder, dataYol)).fileName();
    };
    if (!company->dataYol.trimmed().isEmpty() &&
        backedUp.compare(fileOf(company->dataYol), Qt::CaseInsensitive) == 0)
        return {};
    // The master database is no company's: the restore's own check says so.
    if (backedUp.compare(QFileInfo(data::masterDatabasePath(databaseFolder)).fileName(),
                         Qt::CaseInsensitive) == 0)
        return {};

    db::Connection connection;
    data::openDatabaseFile(connection, data::masterDatabasePath(databaseFolder));
    db::Transaction transaction(connection);
    db::Statement companies(transaction, u"select FIRMA_KODU, DATA_YOL from FIRMA_TANIM where "
                                         u"ID <> :ID and DATA_YOL is not null order by ID"_s);
    companies.bind(u"ID"_s, company->id);
    companies.open();
    QString owner;
    while (companies.fetch())
        if (owner.isEmpty() &&
            backedUp.compare(fileOf(companies.value(1).toString()), Qt::CaseInsensitive) == 0)
            owner = companies.value(0).toString();
    companies.close();
    transaction.commit();
    return owner.isEmpty() ? named : u"\"%1\" firmasının veri dosyası %2"_s.arg(owner, named);
}

QString otherDatabaseQuestion(const QString& otherDatabase) {
    return u"Bu yedek başka bir firmanın veri tabanından alınmış: %1. Yine de geri yüklensin "
           u"mi?"_s.arg(otherDatabase);
}

CompanyRestore restoreCompany(const QString& databaseFolder, const QString& code,
                              const QString& backupFile, const QDateTime& now,
                              bool acceptOtherDatabase, const StageFunction& stage,
                              const std::function<void()>& releaseCompany) {
    const std::optional<data::CompanyEntry> company = data::findCompany(databaseFolder, code);
    if (!company)
        throw db::Error(u"\"%1\" kodlu firma bulunamadı."_s.arg(code));
    // The current file may be gone with a broken disk: the restore is what brings it back.
    const QString oldPath = company->dataYol.trimmed().isEmpty()
                                ? QString()
                                : data::companyDatabasePath(databaseFolder, company->dataYol);
    const ServiceTarget target = serviceTarget(data::masterDatabasePath(databaseFolder));

    // A file that is no backup at all is told as such before the engine is asked.
    const QString backupHere =
        target.viaServer ? fileOnThisMachine(target.connectionPath(backupFile)) : backupFile;
    if (!backupHere.isEmpty())
        readBackupHeader(backupHere);
    if (!acceptOtherDatabase) {
        if (const QString other = otherDatabaseOfBackup(databaseFolder, code, backupFile);
            !other.isEmpty())
            throw db::Error(u"Bu yedek başka bir firmanın veri tabanından alınmış: %1. Firma "
                            u"değiştirilmedi."_s.arg(other));
    }
    if (releaseCompany)
        releaseCompany();
    if (fileMayBeThere(oldPath))
        refuseWhileInUse(oldPath, code);

    const QString folderHere = fileOnThisMachine(databaseFolder);
    if (!folderHere.isEmpty())
        removeUnfinished(folderHere, restoredFileNames());
    const QString newBase =
        folderHere.isEmpty()
            ? data::companyFileBaseName(now)
            : data::freeCompanyFileBaseName(folderHere, data::companyFileBaseName(now));
    CompanyRestore result;
    result.newDataYol = newBase;
    result.newFile = data::companyDatabasePath(databaseFolder, newBase);

    // Written under a temporary name and renamed once checked: a restore that is killed
    // leaves no file that looks like a company's, and the next one removes what it left.
    // On another host's disk the file is written under its name directly.
    std::optional<UnfinishedFile> unfinished;
    QString restoredFile = result.newFile;
    const QString newFileHere = fileOnThisMachine(result.newFile);
    if (!newFileHere.isEmpty()) {
        unfinished.emplace(newFileHere);
        restoredFile = unfinishedName(result.newFile);
    }

    const auto reporter = [&stage](const QString& database) {
        return [&stage, database](const Progress& progress) {
            if (stage)
                stage({database, progress});
        };
    };
    restoreDatabase(backupFile, restoredFile, reporter(u"Geri yükleme"_s));
    try {
        if (stage)
            stage({u"Denetim"_s, {}});
        result.contents = checkCompanyDatabase(restoredFile);
    } catch (const db::Error& error) {
        dropRestored(restoredFile);
        throw db::Error(
            u"Geri yüklenen veri tabanı denetimden geçmedi; firma değiştirilmedi.\n\n%1"_s.arg(
                error.message()),
            error.codes(), error.details());
    }

    try {
        // Someone may have signed in while the backup was read in.
        if (fileMayBeThere(oldPath))
            refuseWhileInUse(oldPath, code);
        if (unfinished && !QFile::rename(unfinished->path(), newFileHere))
            throw db::Error(u"Geri yüklenen veri tabanı \"%1\" adını alamadı; firma "
                            u"değiştirilmedi."_s.arg(native(newFileHere)));
    } catch (const db::Error&) {
        dropRestored(restoredFile);
        throw;
    }
    try {
        setDataYol(databaseFolder, company->id, newBase);
    } catch (const db::Error& error) {
        dropRestored(result.newFile);
        throw db::Error(
            u"Firmanın veri tabanı adı değiştirilemedi; firma değiştirilmedi.\n\n%1"_s.arg(
                error.message()),
            error.codes(), error.details());
    }

    const QString oldHere = oldPath.isEmpty() ? QString() : fileOnThisMachine(oldPath);
    if (!oldHere.isEmpty() && QFileInfo::exists(oldHere)) {
        const QFileInfo old(oldHere);
        const QString keptAs = data::joinPath(
            old.absolutePath(),
            u"%1_ESKI_%2.%3"_s.arg(old.completeBaseName(), now.toString(u"yyyy_MM_dd_HH_mm_ss"_s),
                                   old.suffix()));
        if (QFileInfo::exists(keptAs) || !QFile::rename(oldHere, keptAs)) {
            try {
                setDataYol(databaseFolder, company->id, company->dataYol);
            } catch (const db::Error&) {
            }
            dropRestored(result.newFile);
            throw db::Error(u"Eski veri dosyası \"%1\", \"%2\" olarak saklanamadı; firma "
                            u"değiştirilmedi."_s.arg(native(oldHere), native(keptAs)));
        }
        result.oldFileKeptAs = keptAs;
    }
    return result;
}

} // namespace backup
