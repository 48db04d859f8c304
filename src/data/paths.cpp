#include "data/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QSysInfo>

namespace data {

namespace {

QString& programFolderOverride() {
    static QString folder;
    return folder;
}

bool isSeparator(QChar c) {
    return c == u'/' || c == u'\\';
}

QString withoutTrailingSeparators(const QString& path) {
    qsizetype end = path.size();
    while (end > 0 && isSeparator(path.at(end - 1)))
        --end;
    return path.left(end);
}

QString withoutLeadingSeparators(const QString& path) {
    qsizetype start = 0;
    while (start < path.size() && isSeparator(path.at(start)))
        ++start;
    return path.mid(start);
}

// The entry of `folder` named `name` ignoring case; an exact match is preferred so that a
// folder holding both "x.fdb" and "X.FDB" opens the one asked for. An empty folder is the
// root, as in joinPath().
QString matchEntry(const QString& folder, const QString& name, QDir::Filters kind) {
    const QFileInfo exact(joinPath(folder, name));
    if (kind == QDir::Files ? exact.isFile() : exact.isDir())
        return name;
    const QStringList entries =
        QDir(folder.isEmpty() ? QStringLiteral("/") : folder)
            .entryList(kind | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

} // namespace

QString programFolder() {
    const QString& override = programFolderOverride();
    if (!override.isEmpty())
        return override;
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString& folder) {
    programFolderOverride() = folder;
}

QString settingsFolder() {
    return joinPath(programFolder(), QStringLiteral("Ayarlar"));
}

QString reportFolder() {
    return joinPath(programFolder(), QStringLiteral("Rapor"));
}

QString joinPath(const QString& folder, const QString& name) {
    return withoutTrailingSeparators(folder) + u'/' + withoutLeadingSeparators(name);
}

bool isServerPath(const QString& path) {
    const qsizetype colon = path.indexOf(u':');
    if (colon <= 1) // no colon, a leading colon, or a drive letter
        return false;
    // A host may carry a port after "/" ("server/3051"); a local path with a colon further
    // down starts with a separator, and only local Windows paths have backslashes.
    const QString host = path.left(colon);
    return !isSeparator(host.front()) && !host.contains(u'\\');
}

QString findFileIgnoringCase(const QString& folder, const QString& fileName) {
    const QStringList parts =
        fileName.split(QRegularExpression(QStringLiteral("[/\\\\]+")), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return joinPath(folder, fileName);
    QString found = withoutTrailingSeparators(folder);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const bool last = i == parts.size() - 1;
        const QString entry = matchEntry(found, parts.at(i), last ? QDir::Files : QDir::Dirs);
        if (entry.isEmpty())
            return joinPath(folder, fileName);
        found = joinPath(found, entry);
    }
    return found;
}

QString localPartOfServerPath(const QString& path) {
    const bool urlForm = path.startsWith(u"inet", Qt::CaseInsensitive) && path.contains(u"://");
    if (!isServerPath(path) || urlForm)
        return {};
    const qsizetype colon = path.indexOf(u':');
    QString host = path.left(colon);
    host = host.left(host.indexOf(u'/')); // "localhost/3051": the port is not the host
    const bool local = host.compare(u"localhost", Qt::CaseInsensitive) == 0 ||
                       host == u"127.0.0.1" ||
                       host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
    return local ? path.mid(colon + 1) : QString();
}

QString databaseFilePath(const QString& folder, const QString& fileName) {
    if (!isServerPath(folder))
        return findFileIgnoringCase(folder, fileName);
    // A server on this machine opens files of this disk: the same look-up applies, and the
    // server is handed the name as it is spelled on disk, since it matches case exactly.
    const QString local = localPartOfServerPath(folder);
    if (local.isEmpty())
        return joinPath(folder, fileName);
    const QString prefix = folder.left(folder.size() - local.size());
    return prefix + findFileIgnoringCase(local, fileName);
}

QString masterDatabasePath(const QString& folder) {
    return databaseFilePath(folder, QStringLiteral("FIRMA.FDB"));
}

QString companyDatabasePath(const QString& folder, const QString& dataYol) {
    return databaseFilePath(folder, dataYol + QStringLiteral(".FDB"));
}

QString templateDatabasePath(const QString& folder) {
    return databaseFilePath(folder, QStringLiteral("Bos_Data/DATA.FDB"));
}

QString userConfigFolder(bool create) {
    const QString root = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (root.isEmpty())
        return {};
    const QString folder = joinPath(root, QStringLiteral("depo-stok"));
    if (!create)
        return folder;
    constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner |
                                             QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser |
                                             QFile::ExeUser;
    if (!QFileInfo(folder).isDir()) {
        if (!QDir().mkpath(root) || !QDir(root).mkdir(QStringLiteral("depo-stok"), ownerOnly))
            return QFileInfo(folder).isDir() ? folder : QString();
    }
    constexpr QFile::Permissions othersMayEnter = QFile::ReadGroup | QFile::WriteGroup |
                                                  QFile::ExeGroup | QFile::ReadOther |
                                                  QFile::WriteOther | QFile::ExeOther;
    if (QFile::permissions(folder) & othersMayEnter)
        QFile::setPermissions(folder, ownerOnly);
    return folder;
}

} // namespace data
