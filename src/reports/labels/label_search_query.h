#pragma once

#include "data/bound_select.h"

#include <QString>

#include <optional>

namespace reports {

// The label screen's search record (Tbl_Sorgu): what the user typed and chose above the
// product list. An empty text or an unset category filters nothing.
struct LabelSearch {
    static constexpr int stokKoduLength = 50; // the "Barkod" box
    static constexpr int stokAdiLength = 250; // the "Ürün Adı " box

    // The choices of "Sıralama"; anything else (Delete cleared it) orders nothing.
    enum Sirala { NoOrder = 0, BarkodKodunaGore = 1, UrunAdinaGore = 2 };

    QString stokKodu;             // STOK_KODU: searched in the cards' barcode
    QString stokAdi;              // STOK_ADI
    std::optional<qint64> grupId; // GRUP_ID: the chosen category's PR_ID
    int sirala = BarkodKodunaGore;
};

// The product list's statement: the stock cards with their category name, one condition
// for each search field filled, then the chosen ordering. Typed texts travel as bound
// parameters, so a quote is only a character while "%" and "_" keep their LIKE meaning.
data::BoundSelect labelSearchSelect(const LabelSearch& search);

} // namespace reports
