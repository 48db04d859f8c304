#pragma once

#include "reports/model/display_format.h"

#include <QString>

class TFrm_DataModule;

namespace reports {

// The two forms of a stock document and their template files under "Rapor/".
enum class DocumentForm { Standard, Production };
QString documentFormFile(DocumentForm form); // "1.dsr", "Uretim.dsr"

// The company's decimals as the report formats "para" and "miktar" use them.
NumberSettings companyNumberSettings(const TFrm_DataModule& company);

} // namespace reports
