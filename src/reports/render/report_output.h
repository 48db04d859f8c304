#pragma once

#include "reports/render/page_model.h"

#include <QImage>
#include <QString>

#include <functional>

namespace reports {

// Writes every page to a PDF file; the page size is the template's. `progress` gets the
// pages written so far and may stop the writing by answering false (the file is then
// removed). Throws ReportError when the file cannot be written.
void writePdf(const PageModel& model, const QString& path,
              const std::function<bool(int)>& progress = {});

// One page as a white picture at the given resolution (dots per inch).
QImage renderPage(const PageModel& model, int pageIndex, double dpi);

} // namespace reports
