#pragma once

#include "import/workbook.h"

#include <memory>

namespace import {

// A binary Excel workbook (.xls, BIFF5 to BIFF8) read with freexl. freexl reads the file
// whole when it opens; an .xls sheet holds at most 65 536 rows.
std::unique_ptr<Workbook> openXls(const QString& fileName);

} // namespace import
