/*
 * Builds each template database at most once per test process, in a temporary folder that lasts
 * until the process ends. Each test gets a writable copy at a path of its choosing. A folder that
 * cannot be created or a file that cannot be copied is thrown as std::runtime_error instead of
 * being reported as an assertion.
 */
#include "support/temp_databases.h"

#include "data/schema_scripts.h"

#include <QFile>

#include <functional>
#include <mutex>
#include <stdexcept>

namespace test {

namespace {

// The templates live in a folder kept until the test process ends.
QTemporaryDir& templateFolder() {
    static QTemporaryDir folder;
    // Checked on every call, so a folder that could not be created fails each use, not only the
    // first.
    if (!folder.isValid())
        throw std::runtime_error(
            QStringLiteral("cannot create the folder of the template databases").toStdString());
    return folder;
}

QString copyOf(const QString& templatePath, const QString& target) {
    // QFile::copy does not overwrite an existing file, so a target that already exists throws.
    if (!QFile::copy(templatePath, target))
        throw std::runtime_error(
            QStringLiteral("cannot copy %1 to %2").arg(templatePath, target).toStdString());
    // Copies keep the template's permissions; the test must be able to write its copy.
    QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
    return target;
}

const QString& builtOnce(std::once_flag& flag, QString& path, const QString& name,
                         const std::function<void(const QString&)>& create) {
    // If create throws, call_once leaves the flag unset and path empty, so the next call builds
    // the template again. path is set only after create has succeeded.
    std::call_once(flag, [&] {
        const QString candidate = templateFolder().filePath(name);
        create(candidate);
        path = candidate;
    });
    return path;
}

} // namespace

TempFolder::TempFolder() {
    if (!m_dir.isValid())
        throw std::runtime_error(QStringLiteral("cannot create a temporary folder: %1")
                                     .arg(m_dir.errorString())
                                     .toStdString());
}

QString copyOfCompanyDatabase(const QString& target) {
    // Each template has its own flag and path, so the company and master templates are built
    // independently of each other.
    static std::once_flag flag;
    static QString path;
    return copyOf(builtOnce(flag, path, QStringLiteral("DATA.FDB"), data::createCompanyDatabase),
                  target);
}

QString copyOfMasterDatabase(const QString& target) {
    static std::once_flag flag;
    static QString path;
    return copyOf(builtOnce(flag, path, QStringLiteral("FIRMA.FDB"), data::createMasterDatabase),
                  target);
}

} // namespace test
