#pragma once

#include "reports/model/report_template.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace reports {

// Everything the program says about a band kind, in one row: its name in template files,
// its caption for the user, the prefix of the names the designer gives new bands, the
// place it takes among the others (the order bands print and the designer adds them in),
// and whether its rows come from a dataset.
struct BandKindInfo {
    BandKind kind;
    QStringView xmlName;
    QStringView caption;
    QStringView namePrefix;
    int printOrder;
    bool dataBand;
};

// The same for an object kind: the element of template files, the caption of the designer's
// tools and of messages, the prefix of new objects' names.
struct ObjectKindInfo {
    ObjectKind kind;
    QStringView xmlName;
    QStringView caption;
    QStringView namePrefix;
};

// Every band kind, in print order.
inline constexpr std::array<BandKindInfo, 9> bandKindTable{{
    {BandKind::ReportTitle, u"report-title", u"Rapor Başlığı", u"RaporBasligi", 0, false},
    {BandKind::PageHeader, u"page-header", u"Sayfa Başlığı", u"SayfaBasligi", 1, false},
    {BandKind::ColumnHeader, u"column-header", u"Kolon Başlığı", u"KolonBasligi", 2, false},
    {BandKind::GroupHeader, u"group-header", u"Grup Başlığı", u"GrupBasligi", 3, false},
    {BandKind::MasterData, u"master-data", u"Ana Veri", u"Veri", 4, true},
    {BandKind::DetailData, u"detail-data", u"Detay Veri", u"Detay", 5, true},
    {BandKind::GroupFooter, u"group-footer", u"Grup Altı", u"GrupAlti", 6, false},
    {BandKind::ReportSummary, u"report-summary", u"Rapor Özeti", u"RaporOzeti", 7, false},
    {BandKind::PageFooter, u"page-footer", u"Sayfa Altı", u"SayfaAlti", 8, false},
}};

// Every object kind, in the order of the designer's tools.
inline constexpr std::array<ObjectKindInfo, 6> objectKindTable{{
    {ObjectKind::Text, u"text", u"Metin", u"Metin"},
    {ObjectKind::Line, u"line", u"Çizgi", u"Cizgi"},
    {ObjectKind::Rectangle, u"rectangle", u"Dikdörtgen", u"Dikdortgen"},
    {ObjectKind::Picture, u"picture", u"Resim", u"Resim"},
    {ObjectKind::Barcode, u"barcode", u"Barkod", u"Barkod"},
    {ObjectKind::CheckBox, u"checkbox", u"Onay Kutusu", u"OnayKutusu"},
}};

const BandKindInfo& bandKindInfo(BandKind kind);
const ObjectKindInfo& objectKindInfo(ObjectKind kind);
// The kind a template file names; none for a name no kind has.
std::optional<BandKind> bandKindOfXmlName(QStringView name);
std::optional<ObjectKind> objectKindOfXmlName(QStringView name);

// The name of a kind in template files ("master-data", "barcode").
QString bandKindName(BandKind kind);
QString objectKindName(ObjectKind kind);
// The Turkish name of a kind as the user reads it ("Ana Veri", "Barkod", ...).
QString bandKindCaption(BandKind kind);
QString objectKindCaption(ObjectKind kind);
// The prefix of the names the designer gives new bands and objects ("Veri", "Metin", ...).
QString bandNamePrefix(BandKind kind);
QString objectNamePrefix(ObjectKind kind);
// Where a band of the kind goes among the others: the order the bands print in.
int printOrder(BandKind kind);
// Whether a band's rows come from a dataset (master and detail data).
bool isDataBand(BandKind kind);

} // namespace reports
