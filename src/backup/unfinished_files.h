#pragma once

#include <QLockFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace backup {

// A backup or a restored database is written under a temporary name ("<name>.tmp") and
// takes its real name only once it has been checked, so a run that is killed never leaves a
// cut file under a name that counts. While it is written its writer holds "<name>.tmp.lock"
// (a QLockFile with the writer's process id); the leftovers of a killed run are the
// temporary files whose lock is free, and the next run removes them.
QString unfinishedName(const QString& file);

// Holds the lock of one file being written; it is released when this goes.
class UnfinishedFile {
public:
    // Throws db::Error when another running process writes the same file.
    explicit UnfinishedFile(const QString& finalFileHere);
    UnfinishedFile(const UnfinishedFile&) = delete;
    UnfinishedFile& operator=(const UnfinishedFile&) = delete;

    QString path() const { return m_path; } // the temporary name, on this disk

private:
    QString m_path;
    QLockFile m_lock;
};

// Removes from `folder` the temporary files of killed runs whose final names match
// `finalNames`, each with its lock. Returns the names removed.
QStringList removeUnfinished(const QString& folder, const QRegularExpression& finalNames);

} // namespace backup
