#pragma once

#include "data/filter_conditions.h"

#include <QDate>
#include <QString>

#include <optional>

namespace reports {

// The stock status report's filter record (Tbl_Sorgu): what the user chose above the grid.
// An empty text, an unset key or a missing date filters nothing.
struct StockStatusFilter {
    // The widths of the record's text fields.
    static constexpr int urunKoduLength = 50;
    static constexpr int barkodLength = 50;
    static constexpr int urunAdiLength = 250;
    static constexpr int rafLength = 150;

    // "Gruplandır".
    enum Grup { UrunlereGore = 1, DepolaraGore = 2, SarfYerineGore = 3 };
    // The balance condition of the radio group.
    enum Diger {
        TumUrunler = 0,
        StoktaBulunanlar = 1,
        MinimumSeviyede = 2,
        MaksimumSeviyede = 3,
        EksideOlanlar = 4,
        MevcutSifir = 5
    };

    QString urunKodu;
    QString barkod;
    QString urunAdi;
    QString raf;
    QDate ftarih; // a null date is an empty editor
    QDate etarih;
    std::optional<qint64> urunGrup;
    std::optional<qint64> depoId;
    std::optional<qint64> sarfId;
    std::optional<qint64> cariId;
    int grup = UrunlereGore;
    int diger = TumUrunler;

    // Whether a filter narrows the document lines themselves (rather than the cards): then
    // only cards with matching lines are reported.
    bool filtersLines() const;
    // The date range applies only when both ends are given.
    bool hasDateRange() const { return ftarih.isValid() && etarih.isValid(); }
};

// The report's statement: per card (and warehouse or place of use by the grouping) the
// receipts, issues, balance and need over the lines that pass the filters, and the card's
// overall balance, ordered by code and name. The columns, rows and order are those of one
// grouped join of the cards with all their lines; the lines are summed per card first,
// with the filters applied inside that sum, so the cards' columns are not carried through
// the sort of millions of joined rows. Without a date or account filter the sums come from
// the running stock totals (per stock, warehouse and place of use), which give the same
// figures from far fewer rows. Every typed text and key is a bound parameter.
data::BoundSelect stockStatusSelect(const StockStatusFilter& filter);

// The grouping's extra column, shown only in its grouping: "DEPO_ADI", "SARFYERI" or empty.
QString groupingColumn(int grup);

} // namespace reports
