/*
 * Builds report objects and bands for render tests from a few arguments. Every member not set here
 * keeps the value a default-constructed ReportObject or Band gives it.
 */
#include "reports/render/template_builder.h"

namespace test {

// Every text object gets the DejaVu Sans family at size 9, whatever the caller passes.
reports::ReportObject text(const QString& name, double x, double y, double width, double height,
                           const QString& content, const QString& format, reports::HAlign align) {
    reports::ReportObject object;
    object.kind = reports::ObjectKind::Text;
    object.name = name;
    object.box = QRectF(x, y, width, height);
    object.text = content;
    object.format = format;
    object.hAlign = align;
    object.font.family = QStringLiteral("DejaVu Sans");
    object.font.size = 9;
    return object;
}

// A barcode's content goes into the same text member a text object uses. No font is set.
reports::ReportObject barcode(const QString& name, double x, double y, double width, double height,
                              const QString& content, reports::BarcodeKind kind) {
    reports::ReportObject object;
    object.kind = reports::ObjectKind::Barcode;
    object.name = name;
    object.box = QRectF(x, y, width, height);
    object.text = content;
    object.barcode = kind;
    return object;
}

// The objects are moved into the band, so the caller's vector is left empty.
reports::Band band(reports::BandKind kind, double height, const QString& dataset,
                   std::vector<reports::ReportObject> objects) {
    reports::Band result;
    result.kind = kind;
    result.height = height;
    result.dataset = dataset;
    result.objects = std::move(objects);
    return result;
}

} // namespace test
