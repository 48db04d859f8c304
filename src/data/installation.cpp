/*
 * Sets up an installation on disk and extends its master database. InstallationPaths::of turns a
 * program folder into its fixed subfolders and files. createInstallation makes the missing
 * folders, installs the reports, then makes each missing database and finally Db_Ayar.ini, writing
 * a file only where none exists. installedDatabaseFolder reads the database folder back from that
 * settings file. findCompany, addCompany and addUser each open the master database of a given
 * database folder and work inside one transaction. Every refusal or failure is thrown as a
 * db::Error carrying a Turkish message.
 */
#include "data/installation.h"

#include "data/company_data_file.h"
#include "data/company_file_name.h"
#include "data/open_database_file.h"
#include "data/paths.h"
#include "data/schema_scripts.h"
#include "data/settings_files.h"
#include "data/shipped_reports.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"

// Only the narrow UTF-8 class of SimpleIni is used, as in ini_file.cpp.
#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <string>

namespace data {

namespace {

QString trueText() {
    return QStringLiteral("True");
}
QString falseText() {
    return QStringLiteral("False");
}
// Rights are stored as the texts "True" and "False", not as numbers or booleans.
QString rightText(bool granted) {
    return granted ? trueText() : falseText();
}

[[noreturn]] void refuseExisting(const QString& path) {
    throw db::Error(QStringLiteral("\"%1\" dosyası zaten var; üzerine yazılmaz.")
                        .arg(QDir::toNativeSeparators(path)));
}

void makeFolder(const QString& path) {
    if (!QDir().mkpath(path))
        throw db::Error(
            QStringLiteral("\"%1\" klasörü oluşturulamadı.").arg(QDir::toNativeSeparators(path)));
}

// Db_Ayar.ini as the program reads it: section DB_YOL, key "Veri Tabani Yol" with its
// blanks, "key=value" without blanks around "=".
QByteArray databaseSettingsText(const QString& databaseFolder) {
    // The constructor flags mean UTF-8 on, repeated keys not kept, and no multi-line values.
    CSimpleIniA ini(true, false, false);
    ini.SetSpaces(false);
    const QByteArray section = QStringLiteral("DB_YOL").toUtf8();
    const QByteArray key = QStringLiteral("Veri Tabani Yol").toUtf8();
    const QByteArray value = databaseFolder.toUtf8();
    ini.SetValue(section.constData(), key.constData(), value.constData());
    std::string text;
    if (ini.Save(text, false) < 0)
        throw db::Error(QStringLiteral("Db_Ayar.ini içeriği hazırlanamadı."));
    return QByteArray::fromStdString(text);
}

// Writes a file that must not exist yet; the check and the creation are one step, so
// a file made in between is not overwritten either.
void writeNewFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    // NewOnly makes the open itself fail when the file exists. The exists() check afterwards
    // separates that case, which is refused as an existing file, from other failures such as a
    // missing folder or missing rights.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (file.exists())
            refuseExisting(path);
        throw db::Error(QStringLiteral("\"%1\" dosyası yazılamadı: %2")
                            .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    // A short write or a failed flush removes the partial file, so a rerun finds it missing and
    // writes it again instead of refusing it as existing. The error text is read before close(),
    // because the close could replace it.
    if (file.write(content) != content.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.close();
        file.remove();
        throw db::Error(QStringLiteral("\"%1\" dosyası yazılamadı: %2")
                            .arg(QDir::toNativeSeparators(path), reason));
    }
}

bool valueExists(db::Transaction& transaction, const QString& sql, const QVariantMap& params) {
    // Only whether the scalar result is valid counts; the value the select returns plays no part.
    return db::scalar(transaction, sql, params).isValid();
}

} // namespace

InstallationPaths InstallationPaths::of(const QString& folder) {
    InstallationPaths paths;
    // absoluteFilePath resolves a relative folder against the current directory, and cleanPath
    // drops "." and ".." and any trailing separator. For example, "kur/../inst/" becomes the
    // absolute path of "inst".
    paths.folder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    paths.settings = joinPath(paths.folder, QStringLiteral("Ayarlar"));
    paths.database = joinPath(paths.folder, QStringLiteral("Veri"));
    paths.reports = joinPath(paths.folder, QStringLiteral("Rapor"));
    paths.labelReports = joinPath(paths.reports, QStringLiteral("Barkod"));
    return paths;
}

QString InstallationPaths::databaseSettingsFile() const {
    return joinPath(settings, QStringLiteral("Db_Ayar.ini"));
}

QString InstallationPaths::masterDatabase() const {
    return joinPath(database, QStringLiteral("FIRMA.FDB"));
}

QString InstallationPaths::templateDatabase() const {
    return joinPath(database, QStringLiteral("Bos_Data/DATA.FDB"));
}

void createInstallation(const QString& folder) {
    const InstallationPaths paths = InstallationPaths::of(folder);
    // A run that was interrupted is completed: what exists is kept as it is (a file in
    // another letter case counts as existing), only what is missing is made.
    const auto exists = [&](const QString& relative) {
        // Each check goes through findFileIgnoringCase, so "ayarlar/DB_AYAR.INI" counts as
        // Ayarlar/Db_Ayar.ini. isFile() rejects a folder that carries the file's name.
        return QFileInfo(findFileIgnoringCase(paths.folder, relative)).isFile();
    };
    const bool hasSettings = exists(QStringLiteral("Ayarlar/Db_Ayar.ini"));
    const bool hasMaster = exists(QStringLiteral("Veri/FIRMA.FDB"));
    const bool hasTemplate = exists(QStringLiteral("Veri/Bos_Data/DATA.FDB"));
    // The run is refused only when all three files exist. With two of them present, the third is
    // made and the other two are left untouched.
    if (hasSettings && hasMaster && hasTemplate)
        throw db::Error(QStringLiteral("\"%1\" klasöründe kurulum zaten tam: Db_Ayar.ini, "
                                       "FIRMA.FDB ve Bos_Data/DATA.FDB var. Hiçbir şey "
                                       "değiştirilmedi.")
                            .arg(QDir::toNativeSeparators(paths.folder)));
    // mkpath succeeds on a folder that already exists, so a rerun passes this loop. Bos_Data is
    // listed because the template database is written into it.
    for (const QString& dir :
         {paths.settings, paths.database, joinPath(paths.database, QStringLiteral("Bos_Data")),
          paths.reports, paths.labelReports})
        makeFolder(dir);
    // Reports are installed on every run, including one that completes an interrupted
    // installation.
    installShippedReports(paths.reports);

    // The order is master database, then template, then settings. If a step throws, every later
    // file stays missing and is made by the next run.
    if (!hasMaster)
        createMasterDatabase(paths.masterDatabase());
    if (!hasTemplate)
        createCompanyTemplate(paths.templateDatabase());
    // Last, so that the settings never name a database folder that is not complete.
    if (!hasSettings)
        writeNewFile(paths.databaseSettingsFile(), databaseSettingsText(paths.database));
}

QString installedDatabaseFolder(const QString& folder) {
    const InstallationPaths paths = InstallationPaths::of(folder);
    // The same file the program reads.
    const QString settingsFile = paths.databaseSettingsFile();
    // The settings file is tested by its exact path, unlike createInstallation, which accepts
    // another letter case.
    if (!QFileInfo::exists(settingsFile))
        throw db::Error(QStringLiteral("\"%1\" bulunamadı. Kurulum klasörünü doğru verdiğinizden "
                                       "emin olun.")
                            .arg(QDir::toNativeSeparators(settingsFile)));
    const QString databaseFolder = readDatabaseFolder(paths.settings);
    // A value of only blanks counts as missing, but the value is returned as read, untrimmed.
    if (databaseFolder.trimmed().isEmpty())
        throw db::Error(QStringLiteral("\"%1\" dosyasında [DB_YOL] bölümünde \"Veri Tabani Yol\" "
                                       "değeri yok.")
                            .arg(QDir::toNativeSeparators(settingsFile)));
    return databaseFolder;
}

std::optional<CompanyEntry> findCompany(const QString& databaseFolder, const QString& code) {
    db::Connection connection;
    openDatabaseFile(connection, masterDatabasePath(databaseFolder));
    db::Transaction transaction(connection);
    // When codes repeat, "order by id" makes the first fetched row the one with the lowest key.
    // Only that row is read.
    db::Statement select(transaction,
                         QStringLiteral("select id, firma_kodu, unvani, data_yol from firma_tanim "
                                        "where firma_kodu = :kod order by id"));
    select.bind(QStringLiteral("KOD"), code);
    select.open();
    if (!select.fetch())
        return std::nullopt;
    CompanyEntry company;
    company.id = select.value(0).toLongLong();
    company.code = select.value(1).toString();
    company.title = select.value(2).toString();
    company.dataYol = select.value(3).toString();
    select.close();
    return company;
}

QString addCompany(const QString& databaseFolder, const QString& code, const QString& title,
                   const QDateTime& now) {
    // The emptiness test uses the trimmed code, but the code is compared and stored exactly as
    // given, so " A" and "A" are different codes.
    if (code.trimmed().isEmpty())
        throw db::Error(QStringLiteral("Firma Kodu boş bırakılamaz"));
    // Told before the server is even asked: the file could not be made from here anyway.
    if (isServerPath(databaseFolder) && localPartOfServerPath(databaseFolder).isEmpty())
        throw db::Error(folderOnAnotherHostMessage(databaseFolder));
    db::Connection connection;
    openDatabaseFile(connection, masterDatabasePath(databaseFolder));
    db::Transaction transaction(connection);
    if (valueExists(transaction,
                    QStringLiteral("select 1 from firma_tanim where firma_kodu = :kod"),
                    {{QStringLiteral("KOD"), code}}))
        throw db::Error(QStringLiteral("\"%1\" kodlu firma zaten var.").arg(code));

    CompanyDataFile file;
    try {
        // The data file is made before a key is drawn or a row is written. Its
        // CompanyDataFileError is rethrown as db::Error, so callers catch one error type.
        file = createCompanyDataFile(databaseFolder, now);
    } catch (const CompanyDataFileError& error) {
        throw db::Error(error.message());
    }
    const QString& dataYol = file.baseName;
    const QString& target = file.path;
    // Until the row is saved the file made for it goes again on a failure.
    auto removeFile = qScopeGuard([&target] { QFile::remove(target); });
    const qint64 id = db::nextGeneratorValue(transaction, QStringLiteral("GEN_FIRMA_TANIM_ID"));
    db::execute(transaction,
                QStringLiteral("insert into firma_tanim (id, firma_kodu, unvani, data_yol) "
                               "values (:id, :kod, :unvan, :data_yol)"),
                {{QStringLiteral("ID"), id},
                 {QStringLiteral("KOD"), code},
                 {QStringLiteral("UNVAN"), title.isEmpty() ? QVariant() : QVariant(title)},
                 {QStringLiteral("DATA_YOL"), dataYol}});
    transaction.commit();
    removeFile.dismiss();
    return dataYol;
}

qint64 addUser(const QString& databaseFolder, const QString& name, const QString& passwordHash,
               const UserRights& rights, std::optional<qint64> companyId) {
    // A blank name is refused, but the name is compared and stored as given, blanks included.
    if (name.trimmed().isEmpty())
        throw db::Error(QStringLiteral("Kullanıcı adı boş bırakılamaz."));
    if (passwordHash.isEmpty())
        throw db::Error(QStringLiteral("Şifre boş bırakılamaz."));

    db::Connection connection;
    openDatabaseFile(connection, masterDatabasePath(databaseFolder));
    db::Transaction transaction(connection);
    // Sign-in finds a user by the exact name; a second user of the same name could never
    // sign in.
    if (valueExists(transaction,
                    QStringLiteral("select 1 from kullanici where kullanici_adi = :ad"),
                    {{QStringLiteral("AD"), name}}))
        throw db::Error(QStringLiteral("\"%1\" adlı kullanıcı zaten var.").arg(name));
    // A company limit must name an existing FIRMA_TANIM row. Without a limit, SIRKET_SEC is stored
    // as NULL.
    if (companyId &&
        !valueExists(transaction, QStringLiteral("select 1 from firma_tanim where id = :id"),
                     {{QStringLiteral("ID"), *companyId}}))
        throw db::Error(QStringLiteral("%1 numaralı firma yok.").arg(*companyId));

    const qint64 id = db::nextGeneratorValue(transaction, QStringLiteral("GEN_FIRMA_TANIM_ID"));
    db::execute(transaction,
                QStringLiteral("insert into kullanici (id, kullanici_adi, sifre, ekle, sil, "
                               "degistir, incele, yonetici, sirket_sec) values (:id, :ad, "
                               ":sifre, :ekle, :sil, :degistir, :incele, :yonetici, :sirket)"),
                {{QStringLiteral("ID"), id},
                 {QStringLiteral("AD"), name},
                 {QStringLiteral("SIFRE"), passwordHash},
                 {QStringLiteral("EKLE"), rightText(rights.ekle)},
                 {QStringLiteral("SIL"), rightText(rights.sil)},
                 {QStringLiteral("DEGISTIR"), rightText(rights.degistir)},
                 {QStringLiteral("INCELE"), rightText(rights.incele)},
                 {QStringLiteral("YONETICI"), rightText(rights.yonetici)},
                 {QStringLiteral("SIRKET"), companyId ? QVariant(*companyId) : QVariant()}});
    transaction.commit();
    return id;
}

} // namespace data
