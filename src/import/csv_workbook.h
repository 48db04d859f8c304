#pragma once

#include "import/workbook.h"

#include <memory>

namespace import {

// A text file of values separated by ";" or "," (whichever the first line has more of
// outside quotes), in UTF-8 with or without a byte-order mark, else in Windows-1254.
// Quoted values may hold separators, doubled quotes and line breaks. Values come as
// written: a text file has no numbers or dates of its own.
std::unique_ptr<Workbook> openCsv(const QString& fileName);

} // namespace import
