#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace data {

// The folders of an installation. The program folder holds the settings folder and the
// report folders; the database folder "Veri" is the one its Db_Ayar.ini names.
struct InstallationPaths {
    QString folder;       // absolute, without a trailing separator
    QString settings;     // Ayarlar
    QString database;     // Veri
    QString reports;      // Rapor
    QString labelReports; // Rapor/Barkod

    static InstallationPaths of(const QString& folder);
    QString databaseSettingsFile() const; // Ayarlar/Db_Ayar.ini
    QString masterDatabase() const;       // Veri/FIRMA.FDB
    QString templateDatabase() const;     // Veri/Bos_Data/DATA.FDB
};

// Sets up an installation in `folder`: the folders above (made when missing), the master
// database, the empty company database that new companies are copied from, and
// Db_Ayar.ini naming the database folder. Run again after an interruption it makes only
// what is missing and never writes over an existing file (one in another letter case
// counts); with all three files present it refuses and changes nothing. Throws db::Error
// with a Turkish message.
void createInstallation(const QString& folder);

// The database folder named in the Db_Ayar.ini of an installation. Throws db::Error when
// the file or its value is missing.
QString installedDatabaseFolder(const QString& folder);

// A row of FIRMA_TANIM.
struct CompanyEntry {
    qint64 id = 0;
    QString code;
    QString title;
    QString dataYol;
};

// The first company (by key) whose code is exactly `code`.
std::optional<CompanyEntry> findCompany(const QString& databaseFolder, const QString& code);

// Adds a company: copies the empty company database to a new data file named after `now`
// (a free name when that file exists; nothing is ever overwritten) and stores the row with
// its DATA_YOL. A missing template, a failed copy or a failed insert leaves neither a row
// nor a new file. An empty or already used code is refused. Returns the DATA_YOL.
QString addCompany(const QString& databaseFolder, const QString& code, const QString& title,
                   const QDateTime& now = QDateTime::currentDateTime());

// The five rights of a user, stored as "True"/"False".
struct UserRights {
    bool ekle = false;
    bool sil = false;
    bool degistir = false;
    bool incele = false;
    bool yonetici = false;
};

// Adds a user with an already hashed password (see password_hash.h). `companyId` limits
// the user to that company (SIRKET_SEC); none lets them into every company. An empty or
// already used name, or an empty hash, is refused. Returns the new key, drawn from the
// generator the companies share.
qint64 addUser(const QString& databaseFolder, const QString& name, const QString& passwordHash,
               const UserRights& rights, std::optional<qint64> companyId = std::nullopt);

} // namespace data
