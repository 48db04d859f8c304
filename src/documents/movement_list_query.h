#pragma once

#include "data/filter_conditions.h"

#include <QDate>
#include <QString>

#include <optional>

namespace documents {

// The movement list's filter record (Tbl_Sorgu): what the user typed and chose above the
// list. An empty text, an unset choice or a date range with one end only filters nothing.
struct MovementListFilter {
    // The widths of the record's text fields.
    static constexpr int evrakNoLength = 50;
    static constexpr int cariLength = 200;
    static constexpr int urunKoduLength = 50;
    static constexpr int urunAdiLength = 250;

    QString evrakNo;                   // evrak_no
    std::optional<qint64> islemTipiId; // islem_tipi
    QDate ftarih;                      // first document date
    QDate etarih;                      // last document date
    QString cari;                      // cari: part of the account title
    std::optional<qint64> depoId;      // depo_id: the line's warehouse
    std::optional<qint64> sarfId;      // sarf_id: the line's place of use
    std::optional<int> girisCikis;     // giris_cikis: 1 receipt, 2 issue; empty "Tümü"
    QString urunKodu;                  // urun_kodu
    QString urunAdi;                   // urun_adi
    std::optional<qint64> urunGrup;    // urun_grup: the stock group's PR_ID

    bool isEmpty() const;
};

// The movement list's statement for a filter: every document line with its document,
// account, operation type, warehouse, destination warehouse, place of use, stock and stock
// group, one condition for each filter filled, in the order of entry of the lines. Every
// typed text and every date is a bound parameter (":P1", ":P2", ... in the order they
// appear).
data::BoundSelect movementListSelect(const MovementListFilter& filter);

} // namespace documents
