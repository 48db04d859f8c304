#pragma once

#include "data/server_settings.h"

#include <QString>

namespace app {

// Whether the program folder holds a usable installation, and making one when it does not.
// An installation is usable when "Ayarlar/Db_Ayar.ini" names a database folder holding
// "FIRMA.FDB". A folder on a database server ("host:/path") cannot be looked at from here
// and is taken as usable: the sign-in reports it if it is not.

struct InstallationState {
    bool usable = false;
    QString namedFolder; // the database folder Db_Ayar.ini names; empty when none
    // Why it is not usable, in Turkish, for the first-run set-up to show.
    QString reason;
};

InstallationState installationState(const QString& programFolder);

// What the first-run set-up asks for.
struct FirstInstallation {
    QString databaseFolder;
    QString companyCode;
    QString companyTitle;
    QString userName;
    QString password;
};

// The database folder the set-up offers: the one Db_Ayar.ini names, or "Veri" in the
// program folder when it names none.
QString proposedDatabaseFolder(const QString& programFolder);

// Makes the installation: with a folder on a server of this machine ("localhost:/srv/depo")
// the `server` credentials are stored first (see data/server_settings.h) and the databases
// are made through that server; then the settings and report folders, "FIRMA.FDB" and the empty
// company database "Bos_Data/DATA.FDB" in the database folder (an existing folder is used
// as it is, and no existing file is ever overwritten: an existing "DATA.FDB" is kept),
// Db_Ayar.ini naming the folder, then the first company and its administrator with every
// right. The values must have been checked (checkFirstInstallation). Throws db::Error.
void createFirstInstallation(const QString& programFolder, const FirstInstallation& values,
                             const data::ServerCredentials& server = {});

// The first thing wrong with the values, as the message to show; empty when they will do.
// `server` is looked at only for a folder with a host prefix.
QString checkFirstInstallation(const FirstInstallation& values, const QString& passwordAgain,
                               const data::ServerCredentials& server = {});

} // namespace app
