#pragma once

#include <QString>

namespace data {

// The credentials of the Firebird server, needed only for a database folder with a host
// ("server:/data"); the embedded engine opens files without them. They are kept out of the
// program folder in a file of the user's private configuration folder,
// "depo-stok/Sunucu.ini", section SUNUCU, keys KULLANICI and SIFRE. They are never logged
// or shown.
struct ServerCredentials {
    QString user;     // "SYSDBA" when not set
    QString password; // empty: the Firebird client takes ISC_USER/ISC_PASSWORD instead
};

QString serverSettingsPath();
ServerCredentials readServerCredentials();
// For the administration tool: writes the file readable by the user only; false when it
// cannot be written.
bool writeServerCredentials(const ServerCredentials& credentials);

} // namespace data
