#pragma once

#include "support/company_fixture.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace backuptest {

// The company fixture with the company registered in the master database (code "DEPO",
// DATA_YOL "DEMO", the file DEMO.Fdb), the demo data in it, and a folder for backups.
// With `viaServer` the database folder is named through the test server.
class BackupFixture : public mastertest::MasterFixture {
protected:
    void SetUp() override;

    static QString code() { return QStringLiteral("DEPO"); }
    // The database folder as the program names it: local, or through the test server.
    QString folder() const;
    // A file of this machine as the program opens it: through the server when it is used.
    QString viaServer(const QString& file) const;
    QString backupFolder() const { return m_backups.path(); }

    // Every row of every table of a company database and every balance, as text: equal
    // contents give equal maps.
    static QMap<QString, QStringList> contents(const QString& databasePath);
    QString dataYol() const;
    // The names in the database folder.
    QStringList databaseFolderListing() const;

    bool m_viaServer = false;

private:
    test::TempFolder m_backups;
};

} // namespace backuptest
