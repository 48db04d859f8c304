#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Workbooks the tests write, in every format the imports read.
namespace importtest {

// The python that has openpyxl; empty when there is none.
QString pythonWithOpenpyxl();
// Runs a python script (given as text) with the arguments; fails the test on an error.
void runPython(const QString& script, const QStringList& arguments = {});

// Rows of texts written as an .xlsx by openpyxl: a text that reads as a number is written
// as a number ("12,5" as 12.5, "8690000000012" as a whole number), "=..." as a formula,
// an empty text as no cell at all.
void writeXlsx(const QString& fileName, const std::vector<QStringList>& rows);
// The same rows as a .csv with ";" between values, in UTF-8 without a mark.
void writeCsv(const QString& fileName, const std::vector<QStringList>& rows);

// The path of a kept fixture file.
QString fixture(const QString& name);

} // namespace importtest
