#pragma once

#include "data/filter_conditions.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace db {
class Transaction;
}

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

// Where the database starts reading. The rows and their order are the same for each; what
// differs is how fast the first of them come.
enum class MovementListStart {
    Lines,     // along the lines' key, handing out rows as they pass the conditions
    Stocks,    // from the few stock cards the product conditions leave
    Documents, // from the few documents the document and account conditions leave
};

// Where the statement starts and, when known, the keys of the cards or documents it starts
// from (all of those the filter's own conditions leave).
struct MovementListPlan {
    MovementListStart start = MovementListStart::Lines;
    QList<qint64> keys;
};

// The movement list's statement for a filter: every document line with its document,
// account, operation type, warehouse, destination warehouse, place of use, stock and stock
// group, one condition for each filter filled, in the order of entry of the lines. Every
// typed text and every date is a bound parameter (":P1", ":P2", ... in the order they
// appear). Keys given with a start from cards or documents let the database read just
// those rows (":K1", ":K2", ...); the filter's own conditions stay, so the rows are the same.
data::BoundSelect movementListSelect(const MovementListFilter& filter,
                                     MovementListStart start = MovementListStart::Lines,
                                     const QList<qint64>& keys = {});
inline data::BoundSelect movementListSelect(const MovementListFilter& filter,
                                            const MovementListPlan& plan) {
    return movementListSelect(filter, plan.start, plan.keys);
}

// Where the list's statement should start for a filter: from the stock cards or the
// documents when their own conditions leave only a few of them (read here, stopping at a
// few hundred, with their keys), otherwise along the lines. Reading the lines in key order
// finds the first screen at once when many lines qualify, but walks every line when only a
// handful do; a few cards or documents, on the other hand, lead straight to their lines,
// which are then few enough to be put in order.
MovementListPlan movementListStart(db::Transaction& transaction, const MovementListFilter& filter);

} // namespace documents
