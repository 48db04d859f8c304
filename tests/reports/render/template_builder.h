/*
 * Declares the test builders for text objects, barcode objects and bands. A text object defaults
 * to no format and left alignment, a band to no dataset and no objects.
 */
#pragma once

#include "reports/model/report_template.h"

#include <QString>

namespace test {

// Short hands for building templates in tests.
reports::ReportObject text(const QString& name, double x, double y, double width, double height,
                           const QString& content, const QString& format = {},
                           reports::HAlign align = reports::HAlign::Left);
// There is no default barcode kind, so every call names one.
reports::ReportObject barcode(const QString& name, double x, double y, double width, double height,
                              const QString& content, reports::BarcodeKind kind);
reports::Band band(reports::BandKind kind, double height, const QString& dataset = {},
                   std::vector<reports::ReportObject> objects = {});

} // namespace test
