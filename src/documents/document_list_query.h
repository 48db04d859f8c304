#pragma once

#include "data/filter_conditions.h"

#include <QDate>
#include <QString>

#include <optional>

namespace documents {

// The document list's filter record (Tbl_Sorgu): what the user typed and chose above the
// list. An empty text or an unset choice filters nothing.
struct DocumentListFilter {
    // The widths of the record's text fields.
    static constexpr int evrakNoLength = 50;
    static constexpr int textLength = 200; // cari, teslim_eden, teslim_alan

    QString evrakNo;                 // evrak_no
    QDate ftarih;                    // ftarih: the first date of "Evrak Tarihi"
    QDate etarih;                    // etarih: the last date
    QString cari;                    // cari: matched against the account's title
    std::optional<qint64> depoId;    // depo_id
    std::optional<qint64> islemTipi; // islem_tipi
    std::optional<int> girisCikis; // giris_cikis: 1 "Ürün Giriş", 2 "Ürün Çıkış", unset "Tümü"
    QString teslimEden;            // teslim_eden
    QString teslimAlan;            // teslim_alan
};

// The document list's statement for a filter: every document header with the names of its
// operation type, warehouse, account and destination warehouse, one condition for each
// criterion filled, ordered by document date and then by entry order. Typed texts and the
// dates travel as bound parameters (":P1", ":P2", ... in the order they appear); a date
// range applies only when both of its dates are given, and includes both ends.
data::BoundSelect documentListSelect(const DocumentListFilter& filter);

} // namespace documents
