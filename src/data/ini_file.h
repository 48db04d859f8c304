#pragma once

#include <QString>

#include <memory>

namespace data {

// One INI file read and written the way Windows programs do it: section and key names are
// found ignoring letter case, keys may contain blanks ("Veri Tabani Yol") and are written
// exactly as given, the first of repeated keys wins, values are written "KEY=value".
// A missing, empty, unreadable or garbled file reads as empty, so every read yields its
// default; nothing here throws. Text is UTF-8; a file saved by an older Windows tool in the
// Turkish code page still reads correctly.
class IniFile {
public:
    // Reads the file at once; a later save() replaces it.
    explicit IniFile(const QString& path);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    QString path() const { return m_path; }

    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue = {}) const;
    // Changes the value in memory; save() writes it. Line breaks in the value become blanks
    // so that a value can never spill into a key of its own.
    void writeString(const QString& section, const QString& key, const QString& value);

    // Writes the whole file atomically: readers see the old or the new file, never a half.
    // False when it could not be written (for example a missing or read-only folder).
    bool save();

private:
    struct Store;
    QString m_path;
    std::unique_ptr<Store> m_store;
};

} // namespace data
