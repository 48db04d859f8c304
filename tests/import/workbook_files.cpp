/*
 * Writes the workbooks the import tests read. An .xlsx is made by an outside python3 that must
 * have openpyxl; a .csv is written directly with QFile. `writeXlsx` passes its rows to `runPython`
 * through a temporary file, and `runPython` first looks for a usable interpreter with
 * `pythonWithOpenpyxl`. `fixture` resolves a kept file against the folder that
 * `DEPO_IMPORT_FIXTURES` names at compile time.
 */
#include "workbook_files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace importtest {

// Tries the absolute path first, then a PATH lookup. A candidate counts only if importing openpyxl
// exits normally with code 0 within 30 s. If neither candidate does, the result is empty.
QString pythonWithOpenpyxl() {
    for (const QString& candidate : {u"/usr/bin/python3"_s, u"python3"_s}) {
        QProcess probe;
        probe.start(candidate, {u"-c"_s, u"import openpyxl"_s});
        if (probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit &&
            probe.exitCode() == 0)
            return candidate;
    }
    return {};
}

void runPython(const QString& script, const QStringList& arguments) {
    const QString python = pythonWithOpenpyxl();
    // A fatal failure here only returns from `runPython`, so callers must check
    // `HasFatalFailure()` before using the file.
    ASSERT_FALSE(python.isEmpty())
        << "python3 with openpyxl is needed (scripts/install-deps.sh: python3-openpyxl)";
    QProcess process;
    // After `-c script`, the arguments become `sys.argv[1]` onward.
    process.start(python, QStringList{u"-c"_s, script} + arguments);
    ASSERT_TRUE(process.waitForFinished(120000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

void writeXlsx(const QString& fileName, const std::vector<QStringList>& rows) {
    // The rows travel as tab-separated lines in a file of their own.
    QTemporaryFile data;
    ASSERT_TRUE(data.open());
    for (const QStringList& row : rows)
        data.write((row.join(u'\t') + u'\n').toUtf8());
    // Closing flushes the rows. The file stays on disk until `data` is destroyed, so python can
    // open it by name.
    data.close();
    // The script drops the piece after the last newline and numbers rows and columns from 1.
    // "-?\d+" gives an int and "-?\d*,\d+" gives a float, so ",5" becomes 0.5. An empty text is
    // skipped and no cell is made.
    runPython(uR"(
import re, sys, openpyxl
book = openpyxl.Workbook()
sheet = book.active
for r, line in enumerate(open(sys.argv[1], encoding='utf-8').read().split('\n')[:-1], 1):
    for c, text in enumerate(line.split('\t'), 1):
        if text == '':
            continue
        if re.fullmatch(r'-?\d+', text):
            sheet.cell(r, c, int(text))
        elif re.fullmatch(r'-?\d*,\d+', text):
            sheet.cell(r, c, float(text.replace(',', '.')))
        else:
            sheet.cell(r, c, text)
book.save(sys.argv[2])
)"_s,
              {data.fileName(), fileName});
}

// Each row ends with CRLF. No byte order mark is written, and values are written without quoting.
void writeCsv(const QString& fileName, const std::vector<QStringList>& rows) {
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const QStringList& row : rows)
        file.write((row.join(u';') + u"\r\n"_s).toUtf8());
}

QString fixture(const QString& name) {
    return QDir(QStringLiteral(DEPO_IMPORT_FIXTURES)).filePath(name);
}

} // namespace importtest
