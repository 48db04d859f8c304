#pragma once

#include "import/workbook.h"

#include <memory>

namespace import {

class ZipArchive;

// An OpenDocument spreadsheet (.ods), its first table streamed from "content.xml".
std::unique_ptr<Workbook> openOds(std::unique_ptr<ZipArchive> archive);

} // namespace import
