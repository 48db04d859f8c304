#pragma once

#include "data/filter_conditions.h"

#include <QString>
#include <QVariantMap>

#include <optional>

namespace documents {

// The stock picker's filter record: what the user typed and chose above the result. An
// empty text or an unset group filters nothing.
struct StockPickerFilter {
    // The widths of the record's text fields; the editors take no more.
    static constexpr int stokKoduLength = 50;
    static constexpr int stokAdiLength = 250;
    static constexpr int textLength = 150; // OZELALAN1..3, MARKA, MODEL
    static constexpr int barkodLength = 50;

    // "Sıralama": by code or by name; unset (cleared with Delete) orders nothing.
    enum Sirala { UrunKodu = 1, UrunAdi = 2 };

    QString stokKodu;                     // STOK_KODU
    QString stokAdi;                      // STOK_ADI
    std::optional<qint64> grupId;         // GRUP_ID: the chosen product group's PR_ID
    std::optional<int> sirala = UrunKodu; // SIRALA
    QString ozelAlan1;                    // OZELALAN1
    QString ozelAlan2;                    // OZELALAN2
    QString ozelAlan3;                    // OZELALAN3
    QString marka;                        // MARKA
    QString model;                        // MODEL
    QString barkod;                       // BARKOD
};

// The picker's statement: every card with its group name and its balance over all
// warehouses, then one condition for each filled criterion, then the chosen ordering.
// Each parameter is named after the filter field it comes from.
data::BoundSelect stockPickerSelect(const StockPickerFilter& filter);

} // namespace documents
