#pragma once

#include <QString>

namespace data {

// Where the program finds its files. The settings and report folders sit beside the
// executable; the database folder is named in the settings and may carry a Firebird host
// prefix ("server:/data"), in which case the files live on that server, not on this disk.

// The folder of the executable, or the folder set with setProgramFolder().
QString programFolder();
// Replaces the program folder for tests and for the administration tool; an empty folder
// returns to the executable's folder.
void setProgramFolder(const QString& folder);

QString settingsFolder(); // program folder + "Ayarlar"
QString reportFolder();   // program folder + "Rapor"

// Joins with exactly one separator, whatever separators ("/" or "\") the end of `folder`
// and the start of `name` carry, so a folder written with a trailing separator still names
// the same file. An empty folder gives a name anchored at the root, as joining an empty
// setting always did.
QString joinPath(const QString& folder, const QString& name);

// True for a Firebird connection string with a host ("localhost:/data", "server:C:\data",
// "inet://server/data"): such paths are never looked at on the local disk. A single letter
// before the colon is a Windows drive ("C:\data"), not a host.
bool isServerPath(const QString& path);

// The existing file in `folder` whose name equals `fileName` ignoring letter case; each
// part of a relative name ("Bos_Data/DATA.FDB") is matched that way. An exact match wins;
// when nothing matches, the plain joined path is returned.
QString findFileIgnoringCase(const QString& folder, const QString& fileName);

// The path on this disk behind the host prefix of a server on this machine ("localhost:",
// "localhost/3051:", "127.0.0.1:" or this machine's name), empty for a local path or
// another host.
QString localPartOfServerPath(const QString& path);

// A file of the database folder, found ignoring letter case (files copied from elsewhere
// may carry ".fdb" or ".Fdb"), also behind the host prefix of a server on this machine;
// behind another host it is joined as it is, since that disk cannot be looked at.
QString databaseFilePath(const QString& folder, const QString& fileName);
QString masterDatabasePath(const QString& folder);                          // FIRMA.FDB
QString companyDatabasePath(const QString& folder, const QString& dataYol); // DATA_YOL.FDB
QString templateDatabasePath(const QString& folder);                        // Bos_Data/DATA.FDB

// The user's private folder of this program (GenericConfigLocation + "/depo-stok"), which
// holds what must not lie in the shared program folder: the key of the remembered password
// and the database server's credentials. With `create` it is made (mode 0700) when missing
// and tightened to 0700 when others could read it; returns empty when it cannot be made.
QString userConfigFolder(bool create);

} // namespace data
