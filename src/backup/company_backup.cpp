/*
 * Backs up a company's data file and then the master database into one folder as a named pair, and
 * finds the file a company code points at. backupCompany() takes the path from companyFilePath(),
 * learns from serviceTarget() whether a server writes the files, and prepares the folder where
 * this machine reaches it. If the master backup fails, the company file already written is
 * deleted, so no half pair stays.
 */
#include "backup/company_backup.h"

#include "backup/backup_names.h"
#include "backup/service_target.h"
#include "data/installation.h"
#include "data/paths.h"
#include "db/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace backup {

QString companyFilePath(const QString& databaseFolder, const QString& code) {
    const std::optional<data::CompanyEntry> company = data::findCompany(databaseFolder, code);
    if (!company)
        throw db::Error(u"\"%1\" kodlu firma bulunamadı."_s.arg(code));
    if (company->dataYol.trimmed().isEmpty())
        throw db::Error(u"\"%1\" kodlu firmanın veri tabanı adı (DATA_YOL) boş."_s.arg(code));
    const QString path = data::companyDatabasePath(databaseFolder, company->dataYol);
    const QString here = fileOnThisMachine(path);
    // A path this machine cannot reach (empty here) is returned unchecked; only a reachable file
    // that is missing is refused.
    if (!here.isEmpty() && !QFileInfo::exists(here))
        throw db::Error(u"\"%1\" kodlu firmanın veri dosyası bulunamadı: %2"_s.arg(
            code, QDir::toNativeSeparators(here)));
    return path;
}

CompanyBackup backupCompany(const QString& databaseFolder, const QString& code,
                            const QString& targetFolder, const QDateTime& now,
                            const StageFunction& stage) {
    const QString companyPath = companyFilePath(databaseFolder, code);
    const bool viaServer = serviceTarget(companyPath).viaServer;
    // Through a server the folder is named as the server sees it, "host:folder"; an empty result
    // means it is not reachable from here, and it is then neither created nor cleaned.
    const QString folderHere =
        viaServer ? fileOnThisMachine(serviceTarget(companyPath).host + u':' + targetFolder)
                  : targetFolder;
    if (!folderHere.isEmpty() && !QFileInfo(folderHere).isDir() && !QDir().mkpath(folderHere))
        throw db::Error(
            u"Yedek klasörü \"%1\" oluşturulamadı."_s.arg(QDir::toNativeSeparators(targetFolder)));
    if (!folderHere.isEmpty())
        removeBrokenBackups(folderHere, code);

    // Makes a callback that tags each Progress with the database's display name. It holds stage by
    // reference, so it must not outlive this call.
    const auto reporter = [&stage](const QString& database) {
        return [&stage, database](const Progress& progress) {
            if (stage)
                stage({database, progress});
        };
    };
    const auto backUp = [&](const QString& path, const QString& name, const QString& database) {
        try {
            return backupDatabase(path, data::joinPath(targetFolder, name), reporter(database));
        } catch (const db::Error& error) {
            // Only a server run gets the added hint; the engine's codes and details are kept.
            if (!viaServer)
                throw;
            throw db::Error(error.message() +
                                u"\n\nSunucu üzerinden yedek dosyasını veri tabanı sunucusu yazar: "
                                u"\"%1\" klasörü sunucunun bilgisayarında olmalı ve sunucunun "
                                u"kullanıcısı oraya yazabilmeli."_s.arg(targetFolder),
                            error.codes(), error.details());
        }
    };

    CompanyBackup result;
    result.company = backUp(companyPath, companyBackupName(code, now), u"Firma veri tabanı"_s);
    try {
        result.master = backUp(data::masterDatabasePath(databaseFolder),
                               masterBackupName(code, now), u"Ana veri tabanı (FIRMA.FDB)"_s);
    } catch (const db::Error&) {
        // The company file is mapped the same way as the folder; one that lies only on the
        // server's disk stays where it is.
        const QString companyHere =
            viaServer
                ? fileOnThisMachine(serviceTarget(companyPath).host + u':' + result.company.file)
                : result.company.file;
        if (!companyHere.isEmpty())
            QFile::remove(companyHere);
        throw;
    }
    return result;
}

} // namespace backup
