/*
 * Keeps a newest-first list of entries in a UTF-8 text file, one entry per line. load fills the
 * list from the file and add changes it only in memory. Nothing reaches the file until save
 * rewrites it whole. Entries are compared through folded.
 */
#include "documents/recent_entries.h"

#include "data/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace documents {

namespace {

// Folding is for comparison only: I, ı and İ become i and every other character is case-folded, so
// "IŞIK" and "ışık" both fold to "işik".
QString folded(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'I':
        case u'ı':
        case u'İ':
            result.append(u'i');
            break;
        default:
            result.append(c.toCaseFolded());
        }
    }
    return result;
}

} // namespace

RecentEntriesError::RecentEntriesError(const QString& message)
    : std::runtime_error(message.toStdString())
    , m_message(message) {}

RecentEntries::RecentEntries(QString path)
    : m_path(std::move(path)) {}

QString RecentEntries::teslimEdenPath() {
    return data::joinPath(data::settingsFolder(), QStringLiteral("TeslimEden.ini"));
}

QString RecentEntries::teslimAlanPath() {
    return data::joinPath(data::settingsFolder(), QStringLiteral("TeslimAlan.ini"));
}

void RecentEntries::load() {
    m_entries.clear();
    QFile file(m_path);
    // The file is created only when it does not exist; an existing file that cannot be read is
    // left alone, and the list stays empty.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // Missing: an empty file takes its place, so that the next save finds it.
        QFile created(m_path);
        if (!created.exists())
            (void)created.open(QIODevice::WriteOnly);
        return;
    }
    const QString text = QString::fromUtf8(file.readAll());
    // A trailing carriage return is dropped and blank lines are skipped, so files with either line
    // ending read the same.
    for (const QString& line : text.split(u'\n')) {
        QString entry = line;
        if (entry.endsWith(u'\r'))
            entry.chop(1);
        if (!entry.trimmed().isEmpty())
            m_entries.append(entry);
    }
}

void RecentEntries::add(const QString& text) {
    if (text.trimmed().isEmpty())
        return;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (sameEntry(m_entries[i], text)) {
            // The entry keeps the spelling it was first written with.
            m_entries.move(i, 0);
            return;
        }
    }
    m_entries.prepend(text);
}

void RecentEntries::save() const {
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // QSaveFile replaces the target only on commit, so a failed write leaves the old file as it
    // was.
    QSaveFile file(m_path);
    QByteArray content;
    for (const QString& entry : m_entries)
        content.append(entry.toUtf8()).append('\n');
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw RecentEntriesError(QStringLiteral("\"%1\" dosyası yazılamadı: %2")
                                     .arg(QDir::toNativeSeparators(m_path), file.errorString()));
}

bool RecentEntries::sameEntry(const QString& a, const QString& b) {
    return folded(a) == folded(b);
}

} // namespace documents
