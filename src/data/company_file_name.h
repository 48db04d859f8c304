#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace data {

// Names of new company data files in the database folder. A new company's file is named
// after the moment it is made: the four-digit year, then hours, minutes and seconds with
// two digits each, joined by "_" (09:05:07 on a day of 2025 gives "2025_09_05_07").
// The name goes without folder and extension into FIRMA_TANIM.DATA_YOL; the file is that
// name plus ".FDB".
QString companyFileBaseName(const QDateTime& when);

// `base` if it is not taken, otherwise the first of base_2, base_3, ... that is not:
// two companies made within one second must not share (or overwrite) one file.
QString firstFreeName(const QString& base, const std::function<bool(const QString&)>& isTaken);

// firstFreeName() where a name is taken when the database folder holds a file of that
// name with the extension ".FDB" in any letter case.
QString freeCompanyFileBaseName(const QString& databaseFolder, const QString& base);

} // namespace data
