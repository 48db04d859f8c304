#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace documents {

// A file of recent entries could not be written; the message names the file and why.
class RecentEntriesError : public std::runtime_error {
public:
    explicit RecentEntriesError(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The recently used names of one entry editor ("Teslim Eden :", "Teslim Alan :"), newest
// first, kept in a plain text file of the settings folder, one entry per line. A name
// confirmed again - in any letter case - moves to the top instead of being added twice.
// The list has no length limit.
class RecentEntries {
public:
    explicit RecentEntries(QString path);

    // The two files of the entry screen, in the settings folder under the program folder.
    static QString teslimEdenPath();
    static QString teslimAlanPath();

    QString path() const { return m_path; }
    const QStringList& entries() const { return m_entries; }

    // Reads the file. A file that cannot be read is created empty instead (and when even
    // that fails nothing is said): the list then starts empty.
    void load();

    // Puts a confirmed text at the top; a text already listed moves there with the spelling
    // it was listed with. An empty or blank text is no entry.
    void add(const QString& text);

    // Writes the whole list, replacing the file; throws RecentEntriesError when the file
    // cannot be written, so that the save it belongs to stops before committing anything.
    void save() const;

    // Whether two entries name the same person: letter case is ignored, and the four
    // Turkish letters I, ı, İ and i count as one, since people type a name either way.
    static bool sameEntry(const QString& a, const QString& b);

private:
    QString m_path;
    QStringList m_entries;
};

} // namespace documents
