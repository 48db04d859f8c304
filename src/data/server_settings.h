#pragma once

#include <QString>

namespace data {

// The credentials of the Firebird server, needed only for a database folder with a host
// ("server:/data"); the embedded engine opens files without them. They are kept out of the
// program folder in a file of the user's private configuration folder,
// "depo-stok/Sunucu.ini" (0600), section SUNUCU: KULLANICI, and SIFRE_MUHURLU, the password
// sealed as the remembered sign-in password is (secret_box.h). A password an older version
// kept in clear under SIFRE is read once and the file rewritten sealed. They are never
// logged or shown.
struct ServerCredentials {
    QString user;     // "SYSDBA" when not set
    QString password; // empty: the Firebird client takes ISC_USER/ISC_PASSWORD instead
};

QString serverSettingsPath();
ServerCredentials readServerCredentials();
// For the administration tool: writes the file readable by the user only, the password
// sealed; false when it cannot be written or the password cannot be sealed.
bool writeServerCredentials(const ServerCredentials& credentials);

} // namespace data
