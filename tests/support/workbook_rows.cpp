/*
 * Reads an .xlsx file back through a separate reader: the system Python runs openpyxl on the
 * file's active sheet and prints each row with cells joined by "|", and the output is split into
 * lines.
 */
#include "support/workbook_rows.h"

#include <QProcess>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace test {

QStringList workbookRows(const QString& path) {
    QProcess reader;
    reader.start(
        // The system Python, which carries openpyxl (python3-openpyxl).
        u"/usr/bin/python3"_s,
        {u"-c"_s,
         u"import sys, openpyxl\n"
         u"for row in openpyxl.load_workbook(sys.argv[1]).active.iter_rows(values_only=True):\n"
         u"    print('|'.join('' if v is None else str(v) for v in row))\n"_s,
         path});
    // These checks record a failure but do not return early, so a timeout or error still yields
    // whatever output was read.
    EXPECT_TRUE(reader.waitForFinished(60000));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    return QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace test
