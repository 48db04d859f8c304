#pragma once

#include <QString>

namespace db {
class Dataset;
}

namespace reports {

// Every row of a dataset into an .xlsx workbook: field names as the header, numbers as
// numbers, dates as dates, anything else as text. Throws ReportError (Turkish, naming the
// file) when the workbook cannot be written.
void writeRowsSpreadsheet(db::Dataset& dataset, const QString& path);

} // namespace reports
