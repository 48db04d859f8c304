#include "data/server_settings.h"

#include "data/ini_file.h"
#include "data/paths.h"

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
    ServerCredentials credentials{ini.readString(section(), userKey()),
                                  ini.readString(section(), passwordKey())};
    if (credentials.user.isEmpty())
        credentials.user = QStringLiteral("SYSDBA");
    return credentials;
}

bool writeServerCredentials(const ServerCredentials& credentials) {
    const QString folder = userConfigFolder(true);
    if (folder.isEmpty())
        return false;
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
    ini.writeString(section(), passwordKey(), credentials.password);
    if (!ini.save())
        return false;
    return QFile::setPermissions(path, ownerReadWrite);
}

} // namespace data
