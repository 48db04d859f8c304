#pragma once

#include <QString>

namespace import {

// The Turkish messages of a workbook that cannot be read, each naming the file.
// The errors are db::Error, the one error the program shows in its error box.
[[noreturn]] void throwMissing(const QString& fileName);
[[noreturn]] void throwLocked(const QString& fileName);
[[noreturn]] void throwNotWorkbook(const QString& fileName);
[[noreturn]] void throwDamaged(const QString& fileName, const QString& cause);
// A file given that is a folder.
[[noreturn]] void throwFolder(const QString& fileName);
// A workbook that holds more than the program reads (read_limits.h).
[[noreturn]] void throwTooLarge(const QString& fileName, const QString& cause);

} // namespace import
