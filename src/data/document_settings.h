#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <array>
#include <functional>

namespace db {
class Dataset;
}

namespace data {

// The three kinds of stock document, each with its own number series and counter.
enum class DocumentSeriesKind { Receipt, Issue, Transfer };
inline constexpr std::array<DocumentSeriesKind, 3> documentSeriesKinds{
    DocumentSeriesKind::Receipt, DocumentSeriesKind::Issue, DocumentSeriesKind::Transfer};

// The kind of a document from its header: a transfer is an issue that carries TRANSFER = 1.
DocumentSeriesKind documentSeriesKindOf(const QVariant& girisCikis, const QVariant& transfer);

// What "Kaydet" of a document does when it takes a warehouse below zero (TANIMLAR.EKSI_STOK).
enum class NegativeStock {
    Allow = 0,  // "İzin ver": saved as it is
    Warn = 1,   // "Uyar": the lines are listed and the user decides
    Refuse = 2, // "İzin verme": not saved
};

// How the numbers of one kind look: prefix, then the year of the document's date and a
// dash when asked, then the counter with at least `width` digits (0: as many as it has).
struct NumberSeries {
    QString prefix;
    bool withYear = false;
    int width = 0;
    friend bool operator==(const NumberSeries&, const NumberSeries&) = default;
};

// The document rules of the company's settings row. An empty row, or a NULL in it, reads
// as the rule of a company made before the rules existed: numbers typed by hand, no check
// of balances.
struct DocumentSettings {
    bool automaticNumbers = false;
    std::array<NumberSeries, 3> series; // in the order of documentSeriesKinds
    NegativeStock negativeStock = NegativeStock::Allow;

    const NumberSeries& seriesOf(DocumentSeriesKind kind) const {
        return series[static_cast<std::size_t>(kind)];
    }
    friend bool operator==(const DocumentSettings&, const DocumentSettings&) = default;
};

// Column names of the settings row.
namespace documentSettingColumn {
inline constexpr char16_t automaticNumbers[] = u"EVRAK_NO_OTOMATIK";
inline constexpr char16_t negativeStock[] = u"EKSI_STOK";
QString prefix(DocumentSeriesKind kind);   // EVRAK_ONEK_GIRIS, ...
QString withYear(DocumentSeriesKind kind); // EVRAK_YIL_GIRIS, ...
QString width(DocumentSeriesKind kind);    // EVRAK_HANE_GIRIS, ...
} // namespace documentSettingColumn

// Reads the rules from a row given by a column reader (NULL for a missing column).
DocumentSettings readDocumentSettings(const std::function<QVariant(const QString&)>& column);

// Reads the rules from the settings dataset (Tbl_Tanimlar), opening it when it is closed.
DocumentSettings readDocumentSettings(db::Dataset& settingsRow);

// What a company made by this version starts with: numbers given on saving as GR-2026-000001,
// CK-... and TR-..., and a warning before a balance goes below zero. Column to value.
QVariantMap newCompanyDocumentSettings();

// The rule a value of EKSI_STOK stands for; NULL and unknown values allow.
NegativeStock negativeStockOf(const QVariant& value);

// The texts of the negative stock choices, in the order of their values.
QString negativeStockText(NegativeStock rule);

} // namespace data
