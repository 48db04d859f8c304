#include "app/first_installation.h"

#include "data/ini_file.h"
#include "data/installation.h"
#include "data/password_hash.h"
#include "data/paths.h"
#include "data/schema_scripts.h"
#include "data/settings_files.h"
#include "data/shipped_reports.h"
#include "db/error.h"

#include <QDir>
#include <QFileInfo>

namespace app {

namespace {

QString settingsFile(const QString& programFolder) {
    return data::findFileIgnoringCase(data::InstallationPaths::of(programFolder).settings,
                                      QStringLiteral("Db_Ayar.ini"));
}

QString cleanFolder(const QString& folder) {
    return QDir::cleanPath(QFileInfo(folder.trimmed()).absoluteFilePath());
}

bool sameFolder(const QString& a, const QString& b) {
    return !a.trimmed().isEmpty() && !b.trimmed().isEmpty() && cleanFolder(a) == cleanFolder(b);
}

void makeFolder(const QString& path) {
    if (!QDir().mkpath(path))
        throw db::Error(
            QStringLiteral("\"%1\" klasörü oluşturulamadı.").arg(QDir::toNativeSeparators(path)));
}

// Db_Ayar.ini names the folder afterwards. The file is written only when it does not
// already name that folder; any other content of it is kept.
void nameDatabaseFolder(const QString& programFolder, const QString& databaseFolder) {
    const data::InstallationPaths paths = data::InstallationPaths::of(programFolder);
    if (sameFolder(data::readDatabaseFolder(paths.settings), databaseFolder))
        return;
    data::IniFile ini(settingsFile(programFolder));
    ini.writeString(QStringLiteral("DB_YOL"), QStringLiteral("Veri Tabani Yol"),
                    QDir::toNativeSeparators(cleanFolder(databaseFolder)));
    if (!ini.save())
        throw db::Error(
            QStringLiteral("\"%1\" dosyası yazılamadı.").arg(QDir::toNativeSeparators(ini.path())));
}

// The databases in a folder of the user's choice, or completing a folder that holds some
// of them: what createInstallation() does for the standard folder, without refusing what
// is already there.
void installInto(const QString& programFolder, const QString& databaseFolder) {
    const data::InstallationPaths paths = data::InstallationPaths::of(programFolder);
    for (const QString& folder : {paths.settings, paths.reports, paths.labelReports, databaseFolder,
                                  data::joinPath(databaseFolder, QStringLiteral("Bos_Data"))})
        makeFolder(folder);
    data::installShippedReports(paths.reports);
    data::createMasterDatabase(data::joinPath(databaseFolder, QStringLiteral("FIRMA.FDB")));
    const QString templatePath = data::templateDatabasePath(databaseFolder);
    if (!QFileInfo::exists(templatePath))
        data::createCompanyTemplate(templatePath);
    // Last, so that the settings never name a folder that is not complete.
    nameDatabaseFolder(programFolder, databaseFolder);
}

} // namespace

InstallationState installationState(const QString& programFolder) {
    InstallationState state;
    const QString file = settingsFile(programFolder);
    if (!QFileInfo::exists(file)) {
        state.reason =
            QStringLiteral("Ayar dosyası \"%1\" bulunamadı.").arg(QDir::toNativeSeparators(file));
        return state;
    }
    state.namedFolder =
        data::readDatabaseFolder(data::InstallationPaths::of(programFolder).settings);
    if (state.namedFolder.trimmed().isEmpty()) {
        state.reason = QStringLiteral("Ayar dosyası \"%1\" bir veri tabanı klasörü göstermiyor.")
                           .arg(QDir::toNativeSeparators(file));
        return state;
    }
    if (data::isServerPath(state.namedFolder) ||
        QFileInfo::exists(data::masterDatabasePath(state.namedFolder))) {
        state.usable = true;
        return state;
    }
    state.reason = QStringLiteral("Veri tabanı klasörü \"%1\" içinde FIRMA.FDB bulunamadı.")
                       .arg(QDir::toNativeSeparators(state.namedFolder));
    return state;
}

QString proposedDatabaseFolder(const QString& programFolder) {
    const InstallationState state = installationState(programFolder);
    if (!state.namedFolder.trimmed().isEmpty() && !data::isServerPath(state.namedFolder))
        return QDir::toNativeSeparators(state.namedFolder);
    return QDir::toNativeSeparators(data::InstallationPaths::of(programFolder).database);
}

QString checkFirstInstallation(const FirstInstallation& values, const QString& passwordAgain) {
    if (values.databaseFolder.trimmed().isEmpty())
        return QStringLiteral("Veri tabanı klasörü boş bırakılamaz.");
    if (data::isServerPath(values.databaseFolder))
        return QStringLiteral("İlk kurulum yalnızca bu bilgisayardaki bir klasöre yapılabilir.");
    if (values.companyCode.trimmed().isEmpty())
        return QStringLiteral("Firma Kodu boş bırakılamaz.");
    if (values.userName.trimmed().isEmpty())
        return QStringLiteral("Kullanıcı adı boş bırakılamaz.");
    if (values.password.isEmpty())
        return QStringLiteral("Şifre boş bırakılamaz.");
    if (values.password != passwordAgain)
        return QStringLiteral("Şifreler birbirini tutmuyor.");
    return {};
}

void createFirstInstallation(const QString& programFolder, const FirstInstallation& values) {
    const data::InstallationPaths paths = data::InstallationPaths::of(programFolder);
    const QString databaseFolder = cleanFolder(values.databaseFolder);
    const bool pristine = !QFileInfo::exists(settingsFile(programFolder)) &&
                          sameFolder(databaseFolder, paths.database) &&
                          !QFileInfo::exists(paths.masterDatabase()) &&
                          !QFileInfo::exists(paths.templateDatabase());
    if (pristine)
        data::createInstallation(programFolder);
    else
        installInto(programFolder, databaseFolder);

    data::addCompany(databaseFolder, values.companyCode, values.companyTitle);
    data::UserRights all;
    all.ekle = all.sil = all.degistir = all.incele = all.yonetici = true;
    data::addUser(databaseFolder, values.userName, data::hashPassword(values.password), all);
}

} // namespace app
