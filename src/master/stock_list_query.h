#pragma once

#include "data/filter_conditions.h"

#include <QString>
#include <QVariantMap>

#include <optional>

namespace master {

// The stock list's filter record (Tbl_Sorgu): what the user typed and chose above the list.
// An empty text or an unset group filters nothing.
struct StockListFilter {
    // The widths of the record's text fields; a longer text is cut to them, as the
    // record's fields cut what is assigned to them.
    static constexpr int stokKoduLength = 50;
    static constexpr int barkodLength = 30;
    static constexpr int stokAdiLength = 250;
    static constexpr int textLength = 150; // MARKA, raf, OZELALAN1..3, MODEL

    // The orderings of "Sıralama"; anything else orders nothing.
    enum Sirala {
        NoOrder = 0,
        UrunKodu = 1,
        UrunAdi = 2,
        Marka = 3,
        Model = 4,
        OzelAlan1 = 5,
        OzelAlan2 = 6,
        OzelAlan3 = 7,
        Barkod = 8
    };

    QString stokKodu;             // STOK_KODU
    QString barkod;               // barkod
    QString stokAdi;              // STOK_ADI
    std::optional<qint64> grupId; // GRUP_ID: the chosen product group's PR_ID
    QString marka;                // MARKA
    QString raf;                  // raf
    QString ozelAlan1;            // OZELALAN1
    QString ozelAlan2;            // OZELALAN2
    QString ozelAlan3;            // OZELALAN3
    QString model;                // MODEL
    int sirala = UrunKodu;        // SIRALA
    bool diger = false;           // diger: "Stokta bulunan ürünleri göster"
    // "Lot Bazında": a card that follows lots or expiry dates shows one row per warehouse and
    // lot it holds, with that lot's receipts, issues and balance; other cards as ever.
    bool lotBazinda = false;
};

// The stock list's statement for a filter: the cards with their group name and their
// receipts, issues and balance summed from the document lines, one condition for each
// filter filled, then the chosen ordering. Every text the user typed travels as a bound
// parameter (":P1", ":P2", ... in the order they appear), never inside the statement's text.
// By lot, the lots come from the lot totals (LOT_BAKIYE) and add the columns DEPO_ADI, LOT_NO
// and SON_KULLANMA (empty on a card's own row); a followed card holding no lot keeps its
// one row.
data::BoundSelect stockListSelect(const StockListFilter& filter);

} // namespace master
