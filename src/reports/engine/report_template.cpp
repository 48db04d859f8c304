#include "reports/engine/report_template.h"

namespace reports {

const Band* ReportTemplate::firstBand(BandKind kind) const {
    for (const Band& band : bands) {
        if (band.kind == kind) {
            return &band;
        }
    }
    return nullptr;
}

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
        return QStringLiteral("qr");
    case BarcodeKind::DataMatrix:
        return QStringLiteral("datamatrix");
    }
    return {};
}

} // namespace reports
