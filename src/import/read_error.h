#pragma once

#include <QString>

#include <stdexcept>

namespace import {

// A workbook that cannot be read: missing, locked, no workbook, damaged or too large. Told
// in Turkish, naming the file; what() holds the same text (UTF-8), which the program's
// error box and the tool show as it is.
class ReadError : public std::runtime_error {
public:
    explicit ReadError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The Turkish messages of a workbook that cannot be read, each naming the file, thrown as
// ReadError.
[[noreturn]] void throwMissing(const QString& fileName);
[[noreturn]] void throwLocked(const QString& fileName);
[[noreturn]] void throwNotWorkbook(const QString& fileName);
[[noreturn]] void throwDamaged(const QString& fileName, const QString& cause);
// A file given that is a folder.
[[noreturn]] void throwFolder(const QString& fileName);
// A workbook that holds more than the program reads (read_limits.h).
[[noreturn]] void throwTooLarge(const QString& fileName, const QString& cause);

} // namespace import
