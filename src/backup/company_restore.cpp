#include "backup/company_restore.h"

#include "backup/backup_header.h"
#include "backup/service_target.h"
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

CompanyRestore restoreCompany(const QString& databaseFolder, const QString& code,
                              const QString& backupFile, const QDateTime& now,
                              const StageFunction& stage,
                              const std::function<void()>& beforeSwitch) {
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

    const QString folderHere = fileOnThisMachine(databaseFolder);
    const QString newBase =
        folderHere.isEmpty()
            ? data::companyFileBaseName(now)
            : data::freeCompanyFileBaseName(folderHere, data::companyFileBaseName(now));
    CompanyRestore result;
    result.newDataYol = newBase;
    result.newFile = data::companyDatabasePath(databaseFolder, newBase);

    const auto reporter = [&stage](const QString& database) {
        return [&stage, database](const Progress& progress) {
            if (stage)
                stage({database, progress});
        };
    };
    restoreDatabase(backupFile, result.newFile, reporter(u"Geri yükleme"_s));
    try {
        if (stage)
            stage({u"Denetim"_s, {}});
        result.contents = checkCompanyDatabase(result.newFile);
    } catch (const db::Error& error) {
        dropRestored(result.newFile);
        throw db::Error(
            u"Geri yüklenen veri tabanı denetimden geçmedi; firma değiştirilmedi.\n\n%1"_s.arg(
                error.message()),
            error.codes(), error.details());
    }

    if (beforeSwitch)
        beforeSwitch();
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
