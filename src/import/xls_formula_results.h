#pragma once

#include <QHash>
#include <QString>

namespace import {

// The last computed values of the formula cells of an .xls workbook's first sheet, as the
// cells' texts (a number, a date, a text, "DOĞRU" or "YANLIŞ", an error such as "#DIV/0!"),
// keyed by formulaCellKey(). The cell reader leaves formula cells out; the spreadsheet
// application saved each one's result beside its formula (a text in the record after it),
// and that is what the user saw. Throws db::Error naming the file when its container is
// damaged or a text result is longer than a cell may be.
QHash<quint32, QString> readXlsFormulaResults(const QString& fileName);

// Row and column counted from 0, as the file counts them.
inline quint32 formulaCellKey(quint32 row, quint32 column) {
    return row * 256u + column;
}

} // namespace import
