#include "data/server_settings.h"

#include "data/ini_file.h"
#include "data/paths.h"
#include "data/secret_box.h"

#include <QFile>

namespace data {

namespace {

QString section() {
    return QStringLiteral("SUNUCU");
}
QString userKey() {
    return QStringLiteral("KULLANICI");
}
QString passwordKey() {
    return QStringLiteral("SIFRE");
}
// Sealed as the remembered sign-in password is (secret_box.h). An older version kept the
// password in clear under SIFRE; that key is now left empty.
QString sealedPasswordKey() {
    return QStringLiteral("SIFRE_MUHURLU");
}
QString fileName() {
    return QStringLiteral("Sunucu.ini");
}

} // namespace

QString serverSettingsPath() {
    const QString folder = userConfigFolder(false);
    return folder.isEmpty() ? QString() : joinPath(folder, fileName());
}

ServerCredentials readServerCredentials() {
    const QString path = serverSettingsPath();
    if (path.isEmpty())
        return {QStringLiteral("SYSDBA"), {}};
    const IniFile ini(path);
    ServerCredentials credentials{ini.readString(section(), userKey()), {}};
    const QString sealed = ini.readString(section(), sealedPasswordKey());
    const QString clear = ini.readString(section(), passwordKey());
    if (!sealed.isEmpty()) {
        credentials.password = openRememberedPassword(sealed);
    } else if (!clear.isEmpty()) {
        // Written by an older version: sealed now, so the clear text lives no longer than
        // this first read. When no key can be kept the file stays as it is.
        credentials.password = clear;
        writeServerCredentials(credentials);
    }
    if (credentials.user.isEmpty())
        credentials.user = QStringLiteral("SYSDBA");
    return credentials;
}

bool writeServerCredentials(const ServerCredentials& credentials) {
    const QString folder = userConfigFolder(true);
    if (folder.isEmpty())
        return false;
    const QString sealed = sealRememberedPassword(credentials.password);
    if (sealed.isEmpty() && !credentials.password.isEmpty())
        return false; // never kept in clear
    const QString path = joinPath(folder, fileName());
    constexpr QFile::Permissions ownerReadWrite = QFile::ReadOwner | QFile::WriteOwner;
    {
        // Created private before anything is written; the atomic save keeps the mode.
        QFile created(path);
        if (!created.exists() &&
            !created.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerReadWrite))
            return false;
    }
    IniFile ini(path);
    ini.writeString(section(), userKey(), credentials.user);
    ini.writeString(section(), passwordKey(), QString());
    ini.writeString(section(), sealedPasswordKey(), sealed);
    if (!ini.save())
        return false;
    return QFile::setPermissions(path, ownerReadWrite);
}

} // namespace data
