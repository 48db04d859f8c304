#pragma once

#include <QString>
#include <QStringList>

namespace test {

// Every row of the first sheet of an .xlsx file as a spreadsheet reader of its own
// (Python's openpyxl) reads it back, its cells joined by "|" (an empty cell as "").
QStringList workbookRows(const QString& path);

} // namespace test
