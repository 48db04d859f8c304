/*
 * Builds a throwaway installation for sign-in tests. The constructor creates a private XDG
 * configuration folder, Ayarlar and Veri folders, a copy of the master database in Veri, and a
 * Db_Ayar.ini that points at Veri; it then sets the program folder. The destructor clears the
 * program folder and restores the environment. Companies, users and settings are added through
 * short-lived connections that commit and close, so that the screens under test later open the
 * same files with the rows in place. The constructor throws std::runtime_error when a folder or
 * the ini cannot be made.
 */
#include "sign_in_installation.h"

#include "data/ini_file.h"
#include "data/paths.h"
#include "db/connection.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace test {

namespace {

// One short-lived attachment for setting up rows; committed and closed before the
// screens under test open the same files.
void runStatement(const QString& databasePath, const QString& sql, const QVariantMap& params) {
    db::Connection connection;
    connection.setDatabaseName(databasePath);
    connection.open();
    db::Transaction transaction(connection);
    db::execute(transaction, sql, params);
    transaction.commit();
    connection.close();
}

// Even a read is committed, and the connection is closed, so nothing stays attached to the file.
QVariant scalarOf(const QString& databasePath, const QString& sql, const QVariantMap& params) {
    db::Connection connection;
    connection.setDatabaseName(databasePath);
    connection.open();
    db::Transaction transaction(connection);
    QVariant value = db::scalar(transaction, sql, params);
    transaction.commit();
    connection.close();
    return value;
}

// An empty optional becomes a null QVariant, which binds as SQL null.
QVariant optionalValue(std::optional<qint64> value) {
    return value ? QVariant(*value) : QVariant();
}

} // namespace

// A previous XDG_CONFIG_HOME is remembered only if it was set, so the destructor can restore
// exactly the earlier state.
SignInInstallation::SignInInstallation() {
    if (!m_configHome.isValid())
        throw std::runtime_error("cannot create a configuration folder");
    if (qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
        m_previousConfigHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", m_configHome.path().toLocal8Bit());

    QDir root(folder());
    if (!root.mkpath(QStringLiteral("Ayarlar")) || !root.mkpath(QStringLiteral("Veri")))
        throw std::runtime_error("cannot create the installation folders");
    // The master database is copied before Db_Ayar.ini is pointed at its folder.
    copyOfMasterDatabase(QDir(databaseFolder()).filePath(QStringLiteral("FIRMA.FDB")));
    pointDatabaseFolderTo(databaseFolder());
    data::setProgramFolder(folder());
}

// The reverse of the constructor. XDG_CONFIG_HOME is unset when it had no value before.
SignInInstallation::~SignInInstallation() {
    data::setProgramFolder(QString());
    if (m_previousConfigHome)
        qputenv("XDG_CONFIG_HOME", *m_previousConfigHome);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

QString SignInInstallation::settingsFolder() const {
    return QDir(folder()).filePath(QStringLiteral("Ayarlar"));
}

QString SignInInstallation::databaseFolder() const {
    return QDir(folder()).filePath(QStringLiteral("Veri"));
}

// The id comes from the generator in its own transaction; then the row is inserted with the title
// "<code> Ltd.". With withDataFile, a company database named "<dataYol>.FDB" is copied into Veri.
// A TANIMLAR row is written only when at least one decimal count is given. For example,
// paraOndalik 2 with no miktarOndalik gives PARA_ONDALIK 2 and MIKTAR_ONDALIK null.
qint64 SignInInstallation::addCompany(const QString& code, const QString& dataYol,
                                      std::optional<int> paraOndalik,
                                      std::optional<int> miktarOndalik, bool withDataFile) {
    const QString master = QDir(databaseFolder()).filePath(QStringLiteral("FIRMA.FDB"));
    const qint64 id =
        scalarOf(master, QStringLiteral("select gen_id(GEN_FIRMA_TANIM_ID, 1) from rdb$database"),
                 {})
            .toLongLong();
    runStatement(master,
                 QStringLiteral("insert into FIRMA_TANIM (ID, FIRMA_KODU, UNVANI, DATA_YOL) "
                                "values (:ID, :KOD, :UNVAN, :YOL)"),
                 {{QStringLiteral("ID"), id},
                  {QStringLiteral("KOD"), code},
                  {QStringLiteral("UNVAN"), code + QStringLiteral(" Ltd.")},
                  {QStringLiteral("YOL"), dataYol}});
    if (!withDataFile)
        return id;
    const QString dataFile =
        copyOfCompanyDatabase(QDir(databaseFolder()).filePath(dataYol + QStringLiteral(".FDB")));
    if (paraOndalik || miktarOndalik)
        runStatement(
            dataFile,
            QStringLiteral("insert into TANIMLAR (ID, PARA_ONDALIK, MIKTAR_ONDALIK) "
                           "values (1, :PARA, :MIKTAR)"),
            {{QStringLiteral("PARA"), paraOndalik ? QVariant(*paraOndalik) : QVariant()},
             {QStringLiteral("MIKTAR"), miktarOndalik ? QVariant(*miktarOndalik) : QVariant()}});
    return id;
}

// Every right and the administrator flag are "True". Without onlyCompany, SIRKET_SEC is null. The
// password is stored as given.
qint64 SignInInstallation::addUser(const QString& name, const QString& storedPassword,
                                   std::optional<qint64> onlyCompany) {
    const QString master = QDir(databaseFolder()).filePath(QStringLiteral("FIRMA.FDB"));
    const qint64 id =
        scalarOf(master, QStringLiteral("select gen_id(GEN_FIRMA_TANIM_ID, 1) from rdb$database"),
                 {})
            .toLongLong();
    runStatement(master,
                 QStringLiteral("insert into KULLANICI (ID, KULLANICI_ADI, SIFRE, EKLE, SIL, "
                                "DEGISTIR, INCELE, YONETICI, SIRKET_SEC) values (:ID, :AD, "
                                ":SIFRE, 'True', 'True', 'True', 'True', 'True', :SIRKET)"),
                 {{QStringLiteral("ID"), id},
                  {QStringLiteral("AD"), name},
                  {QStringLiteral("SIFRE"), storedPassword},
                  {QStringLiteral("SIRKET"), optionalValue(onlyCompany)}});
    return id;
}

// Returns an empty string when no such user exists, since a null QVariant converts to an empty
// QString.
QString SignInInstallation::storedPassword(const QString& userName) const {
    return scalarOf(QDir(databaseFolder()).filePath(QStringLiteral("FIRMA.FDB")),
                    QStringLiteral("select SIFRE from KULLANICI where KULLANICI_ADI = :AD"),
                    {{QStringLiteral("AD"), userName}})
        .toString();
}

void SignInInstallation::pointDatabaseFolderTo(const QString& databaseFolder) const {
    data::IniFile ini(QDir(settingsFolder()).filePath(QStringLiteral("Db_Ayar.ini")));
    ini.writeString(QStringLiteral("DB_YOL"), QStringLiteral("Veri Tabani Yol"), databaseFolder);
    if (!ini.save())
        throw std::runtime_error("cannot write Db_Ayar.ini");
}

// Returns the raw bytes, or nothing if the file cannot be opened, so a missing file and an empty
// one look the same.
QByteArray SignInInstallation::acilisText() const {
    QFile file(QDir(settingsFolder()).filePath(QStringLiteral("Acilis.ini")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace test
