/*
 * Finds the first band of a given kind in a report template and turns band, object and barcode
 * kinds into text. There are two kinds of text: Turkish captions for display, and fixed lowercase,
 * hyphenated names. Each name function is a switch over the enumeration that returns an empty
 * string for a value outside it. The caption function instead falls through to the report summary
 * caption.
 */
#include "reports/engine/report_template.h"

using namespace Qt::StringLiterals;

namespace reports {

// Walks the bands in their stored order, so when two bands share a kind the earlier one wins.
// Returns nullptr when no band has the kind. The pointer refers into the template's own bands and
// is only meaningful while those are left unchanged.
const Band* ReportTemplate::firstBand(BandKind kind) const {
    for (const Band& band : bands) {
        if (band.kind == kind) {
            return &band;
        }
    }
    return nullptr;
}

// ReportSummary breaks out of the switch to the same final return that any value outside the
// enumeration reaches, so an out-of-range number cast to BandKind also gets the summary caption.
QString bandKindCaption(BandKind kind) {
    switch (kind) {
    case BandKind::ReportTitle:
        return u"Rapor Başlığı"_s;
    case BandKind::PageHeader:
        return u"Sayfa Başlığı"_s;
    case BandKind::ColumnHeader:
        return u"Kolon Başlığı"_s;
    case BandKind::GroupHeader:
        return u"Grup Başlığı"_s;
    case BandKind::MasterData:
        return u"Ana Veri"_s;
    case BandKind::DetailData:
        return u"Detay Veri"_s;
    case BandKind::GroupFooter:
        return u"Grup Altı"_s;
    case BandKind::PageFooter:
        return u"Sayfa Altı"_s;
    case BandKind::ReportSummary:
        break;
    }
    return u"Rapor Özeti"_s;
}

// Unlike the captions, a value missing from the switch gives an empty string here, which a caller
// can tell apart from every real name.
QString bandKindName(BandKind kind) {
    switch (kind) {
    case BandKind::ReportTitle:
        return QStringLiteral("report-title");
    case BandKind::PageHeader:
        return QStringLiteral("page-header");
    case BandKind::ColumnHeader:
        return QStringLiteral("column-header");
    case BandKind::GroupHeader:
        return QStringLiteral("group-header");
    case BandKind::MasterData:
        return QStringLiteral("master-data");
    case BandKind::DetailData:
        return QStringLiteral("detail-data");
    case BandKind::GroupFooter:
        return QStringLiteral("group-footer");
    case BandKind::PageFooter:
        return QStringLiteral("page-footer");
    case BandKind::ReportSummary:
        return QStringLiteral("report-summary");
    }
    return {};
}

QString objectKindName(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Text:
        return QStringLiteral("text");
    case ObjectKind::Line:
        return QStringLiteral("line");
    case ObjectKind::Rectangle:
        return QStringLiteral("rectangle");
    case ObjectKind::Picture:
        return QStringLiteral("picture");
    case ObjectKind::Barcode:
        return QStringLiteral("barcode");
    case ObjectKind::CheckBox:
        return QStringLiteral("checkbox");
    }
    return {};
}

QString barcodeKindName(BarcodeKind kind) {
    switch (kind) {
    case BarcodeKind::Ean13:
        return QStringLiteral("ean13");
    case BarcodeKind::Ean8:
        return QStringLiteral("ean8");
    case BarcodeKind::Code128:
        return QStringLiteral("code128");
    case BarcodeKind::Code39:
        return QStringLiteral("code39");
    case BarcodeKind::QrCode:
        // The QR code's name is the short "qr", not a spelling of the enumerator.
        return QStringLiteral("qr");
    case BarcodeKind::DataMatrix:
        return QStringLiteral("datamatrix");
    }
    return {};
}

} // namespace reports
