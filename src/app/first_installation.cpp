/*
 * Decides whether the settings name a usable database folder, proposes a folder for the first
 * installation, checks the first-installation form and carries the installation out.
 * createFirstInstallation stores the server credentials first when the folder is on a server. It
 * then either builds the standard installation from nothing or completes the chosen folder, and
 * finally adds the first company and a user with the ekle, sil, degistir, incele and yonetici
 * rights set. Failures are thrown as db::Error with a message for the user. checkFirstInstallation
 * instead returns its message, which is empty when the input passes.
 */
#include "app/first_installation.h"

#include "data/ini_file.h"
#include "data/installation.h"
#include "data/password_hash.h"
#include "data/paths.h"
#include "data/schema_scripts.h"
#include "data/server_settings.h"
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

// A folder behind a host prefix is the server's name for it and is kept as typed.
QString cleanFolder(const QString& folder) {
    // Local folders are trimmed, made absolute and normalised, so "data/" and "./data" compare
    // equal. Server paths are only trimmed, since they are not paths on this disk.
    if (data::isServerPath(folder))
        return folder.trimmed();
    return QDir::cleanPath(QFileInfo(folder.trimmed()).absoluteFilePath());
}

bool sameFolder(const QString& a, const QString& b) {
    // Blank values never match, not even each other, so an empty setting always counts as a
    // different folder.
    return !a.trimmed().isEmpty() && !b.trimmed().isEmpty() && cleanFolder(a) == cleanFolder(b);
}

void makeFolder(const QString& path) {
    // mkpath() also succeeds when the folder already exists, so only a failure to create it
    // throws.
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
    // A failed save throws, so the installation is not taken as finished without the setting.
    if (!ini.save())
        throw db::Error(
            QStringLiteral("\"%1\" dosyası yazılamadı.").arg(QDir::toNativeSeparators(ini.path())));
}

// The databases in a folder of the user's choice, or completing a folder that holds some
// of them: what createInstallation() does for the standard folder, without refusing what
// is already there.
// A folder behind a server of this machine is made on this disk and its databases are
// made through the server.
void installInto(const QString& programFolder, const QString& databaseFolder) {
    const data::InstallationPaths paths = data::InstallationPaths::of(programFolder);
    // Folders are made through the local part of a server path. The databases below are given the
    // full path, so the server creates them.
    const QString diskFolder = data::isServerPath(databaseFolder)
                                   ? data::localPartOfServerPath(databaseFolder)
                                   : databaseFolder;
    for (const QString& folder : {paths.settings, paths.reports, paths.labelReports, diskFolder,
                                  data::joinPath(diskFolder, QStringLiteral("Bos_Data"))})
        makeFolder(folder);
    data::installShippedReports(paths.reports);
    data::createMasterDatabase(data::joinPath(databaseFolder, QStringLiteral("FIRMA.FDB")));
    // Only a missing template is created, so an existing one is kept.
    if (!QFileInfo::exists(data::templateDatabasePath(diskFolder)))
        data::createCompanyTemplate(data::templateDatabasePath(databaseFolder));
    // Last, so that the settings never name a folder that is not complete.
    nameDatabaseFolder(programFolder, databaseFolder);
}

} // namespace

InstallationState installationState(const QString& programFolder) {
    InstallationState state;
    const QString file = settingsFile(programFolder);
    // Each failing check returns at once with a message naming the file or folder. namedFolder is
    // filled as soon as the file exists.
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
    // A server folder cannot be looked at on this disk, so it is taken as usable without checking
    // for FIRMA.FDB.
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
    // A local folder the settings already name is offered again even when it lacks FIRMA.FDB.
    // Otherwise, including for a server path, the program's standard database folder is proposed.
    if (!state.namedFolder.trimmed().isEmpty() && !data::isServerPath(state.namedFolder))
        return QDir::toNativeSeparators(state.namedFolder);
    return QDir::toNativeSeparators(data::InstallationPaths::of(programFolder).database);
}

QString checkFirstInstallation(const FirstInstallation& values, const QString& passwordAgain,
                               const data::ServerCredentials& server) {
    // Checks run in form order, and only the first problem is returned.
    if (values.databaseFolder.trimmed().isEmpty())
        return QStringLiteral("Veri tabanı klasörü boş bırakılamaz.");
    if (data::isServerPath(values.databaseFolder)) {
        // The company's data file is copied on the disk that holds the folder.
        if (data::localPartOfServerPath(values.databaseFolder).isEmpty())
            return QStringLiteral("Veri tabanı klasörü başka bir bilgisayarda (\"%1\"). İlk "
                                  "kurulumu sunucu bilgisayarında yapın (klasörü yerel yolu ya "
                                  "da \"localhost:\" ile verin); bu bilgisayarda yalnızca "
                                  "Db_Ayar.ini o klasörü göstermelidir.")
                .arg(values.databaseFolder.trimmed());
        if (server.user.trimmed().isEmpty())
            return QStringLiteral("Sunucu kullanıcısı boş bırakılamaz.");
        if (server.password.isEmpty())
            return QStringLiteral("Sunucu şifresi boş bırakılamaz.");
    }
    if (values.companyCode.trimmed().isEmpty())
        return QStringLiteral("Firma Kodu boş bırakılamaz.");
    if (values.userName.trimmed().isEmpty())
        return QStringLiteral("Kullanıcı adı boş bırakılamaz.");
    if (values.password.isEmpty())
        return QStringLiteral("Şifre boş bırakılamaz.");
    // Passwords are compared as typed, untrimmed, so a trailing space makes them differ.
    if (values.password != passwordAgain)
        return QStringLiteral("Şifreler birbirini tutmuyor.");
    return {};
}

void createFirstInstallation(const QString& programFolder, const FirstInstallation& values,
                             const data::ServerCredentials& server) {
    const data::InstallationPaths paths = data::InstallationPaths::of(programFolder);
    const QString databaseFolder = cleanFolder(values.databaseFolder);
    const bool onServer = data::isServerPath(databaseFolder);
    // Before anything is made: every database below is opened with these.
    if (onServer && !data::writeServerCredentials({server.user.trimmed(), server.password}))
        throw db::Error(QStringLiteral("Sunucu bilgileri \"%1\" dosyasına kaydedilemedi. "
                                       "Klasörün yazılabilir olduğunu denetleyin. Hiçbir şey "
                                       "oluşturulmadı.")
                            .arg(data::serverSettingsPath()));
    // The standard installer is used only when nothing exists yet: the folder is local, there is
    // no settings file, the chosen folder is the standard one, and neither the master nor the
    // template database is there. Every other case goes through installInto(), which completes a
    // folder instead of refusing it.
    const bool pristine = !onServer && !QFileInfo::exists(settingsFile(programFolder)) &&
                          sameFolder(databaseFolder, paths.database) &&
                          !QFileInfo::exists(paths.masterDatabase()) &&
                          !QFileInfo::exists(paths.templateDatabase());
    if (pristine)
        data::createInstallation(programFolder);
    else
        installInto(programFolder, databaseFolder);

    // The company and the user are added under the cleaned folder, the same one the databases were
    // just made in.
    data::addCompany(databaseFolder, values.companyCode, values.companyTitle);
    data::UserRights all;
    all.ekle = all.sil = all.degistir = all.incele = all.yonetici = true;
    // The user is stored with the hash of the password, not the typed text.
    data::addUser(databaseFolder, values.userName, data::hashPassword(values.password), all);
}

} // namespace app
