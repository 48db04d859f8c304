#pragma once

#include <QString>
#include <QStringList>

namespace data {

// The report templates the program ships, as paths relative to the report folder
// ("1.dsr", "Barkod/Barkod1.dsr", ...).
QStringList shippedReportNames();

// Writes the shipped templates into the report folder (and its Barkod sub-folder, made
// when missing). A file already there is left as it is, whether the user changed it or
// not: the user's designs are never overwritten. Returns the files written; throws
// db::Error naming the file when one cannot be written.
QStringList installShippedReports(const QString& reportFolder);

} // namespace data
