#pragma once

#include "import/workbook.h"

#include <memory>

namespace import {

class ZipArchive;

// An Office Open XML workbook (.xlsx), its first worksheet streamed from the archive.
std::unique_ptr<Workbook> openXlsx(std::unique_ptr<ZipArchive> archive);

} // namespace import
