#pragma once

#include "data/bound_select.h"

#include <QDate>

#include <optional>

namespace db {
class Transaction;
}

namespace expiry {

// How many days ahead "Son Kullanma Takibi" and the start page look unless told otherwise.
constexpr int defaultDays = 30;

// What the expiry list shows: the lots on hand whose expiry date falls on or before `today`
// plus `days`, those already past included, in one warehouse or in every one.
struct ExpiryFilter {
    int days = defaultDays;
    std::optional<qint64> depoId; // none: every warehouse ("Tümü")
    QDate today;
};

// One row per stock, warehouse, lot and expiry date with a positive balance, read from the
// lot totals (LOT_BAKIYE), earliest expiry first (then by card, warehouse and lot). Columns
// STOK_ID, DEPO_ID, STOK_KODU, STOK_ADI, DEPO_ADI, LOT_NO, SON_KULLANMA, KALAN_GUN (days left,
// negative once past), MIKTAR and BIRIM. Every value travels as a parameter.
data::BoundSelect expirySelect(const ExpiryFilter& filter);

// The number of rows expirySelect finds over every warehouse: the start page's count.
int expiringLotCount(db::Transaction& transaction, int days, const QDate& today);

} // namespace expiry
