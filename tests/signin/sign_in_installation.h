#pragma once

#include "support/temp_databases.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace test {

// A program folder of its own for a sign-in test: "Ayarlar/Db_Ayar.ini" naming the "Veri"
// folder, which holds a copy of the master database and one copy of the company database
// per company added. The program folder and the user's private configuration folder
// (where the remembered password's key lives) point here while it exists.
class SignInInstallation {
public:
    SignInInstallation();
    ~SignInInstallation();
    SignInInstallation(const SignInInstallation&) = delete;
    SignInInstallation& operator=(const SignInInstallation&) = delete;

    QString folder() const { return m_root.path(); }
    QString settingsFolder() const;
    QString databaseFolder() const;

    // A company row and its data file "<dataYol>.FDB"; with decimals, its settings row.
    // `withDataFile` false leaves the file out, so opening the company fails.
    qint64 addCompany(const QString& code, const QString& dataYol,
                      std::optional<int> paraOndalik = std::nullopt,
                      std::optional<int> miktarOndalik = std::nullopt, bool withDataFile = true);
    // A user with every right; `storedPassword` is written to SIFRE as it is (a hash, or a
    // plain value as rows from before hashing hold it).
    qint64 addUser(const QString& name, const QString& storedPassword,
                   std::optional<qint64> onlyCompany = std::nullopt);
    QString storedPassword(const QString& userName) const;

    // Rewrites Db_Ayar.ini to name another database folder.
    void pointDatabaseFolderTo(const QString& databaseFolder) const;
    // The raw text of Acilis.ini; empty when it does not exist.
    QByteArray acilisText() const;

private:
    TempFolder m_root;
    QTemporaryDir m_configHome;
    std::optional<QByteArray> m_previousConfigHome;
};

} // namespace test
