#include "backup/unfinished_files.h"

#include "data/paths.h"
#include "db/error.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace backup {

namespace {

const QString temporarySuffix = u".tmp"_s;
const QString lockSuffix = u".lock"_s;

} // namespace

QString unfinishedName(const QString& file) {
    return file + temporarySuffix;
}

UnfinishedFile::UnfinishedFile(const QString& finalFileHere)
    : m_path(unfinishedName(finalFileHere))
    , m_lock(m_path + lockSuffix) {
    // Only a writer that is gone gives its lock up: a backup may run for many minutes.
    m_lock.setStaleLockTime(0);
    if (!m_lock.tryLock(0))
        throw db::Error(u"\"%1\" şu anda başka bir işlem tarafından yazılıyor."_s.arg(
            QDir::toNativeSeparators(m_path)));
    // A file of the same name is the leftover of a killed run: its lock was free.
    QFile::remove(m_path);
}

QStringList removeUnfinished(const QString& folder, const QRegularExpression& finalNames) {
    QStringList removed;
    for (const QString& name : QDir(folder).entryList({u"*"_s + temporarySuffix}, QDir::Files)) {
        if (!finalNames.match(name.chopped(temporarySuffix.size())).hasMatch())
            continue;
        const QString path = data::joinPath(folder, name);
        QLockFile lock(path + lockSuffix);
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue; // still being written
        if (QFile::remove(path))
            removed << name;
    }
    return removed;
}

} // namespace backup
