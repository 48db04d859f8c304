#pragma once

#include "reports/render/page_model.h"

#include <QFont>

class QPainter;

namespace reports {

// Painting uses one unit of 0.01 mm, so fonts of any size get a whole pixel size and
// every device (screen, printer, PDF, picture) shows the same page.
inline constexpr double unitsPerMm = 100;

QFont reportFont(const FontSpec& spec);
// The height in millimetres the text needs in the object's width (wrapped when the object
// wraps).
double textHeight(const ReportObject& object, const QString& text);

// Paints one page with its top left corner at the painter's origin; the painter's
// transform must make one unit 0.01 mm (see scaleToDevice).
void paintPage(QPainter& painter, const PageModel& model, int pageIndex);
// Paints one laid-out item (the designer paints its objects the same way).
void paintItem(QPainter& painter, const PageItem& item);
// Sets the painter's transform for a device of the given resolution (dots per inch).
void scaleToDevice(QPainter& painter, double dpiX, double dpiY);

// The kind a barcode object prints `value` as: its own, or its fallback when it has one
// and the value is not a complete code of its own kind (an EAN-13 needs 13 digits with the
// right check digit, an EAN-8 eight).
BarcodeKind printedBarcodeKind(const ReportObject& object, const QString& value);

// Draws a barcode into `box` (units); false, with nothing drawn, when the value cannot be
// encoded in that symbology (letters in an EAN-13, a wrong check digit).
bool paintBarcode(QPainter& painter, const QRectF& box, BarcodeKind kind, const QString& value,
                  bool showText, const QColor& color);

} // namespace reports
