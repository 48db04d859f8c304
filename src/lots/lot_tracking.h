#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace db {
class Transaction;
}

namespace lots {

// What a stock card follows of the goods it receives and issues ("Lot Takibi", "Son
// Kullanma Takibi" on the card). A card that follows neither has lines as ever.
struct LotTracking {
    bool lot = false;    // STOK.LOT_TAKIBI
    bool expiry = false; // STOK.SKT_TAKIBI
    bool any() const { return lot || expiry; }
    friend bool operator==(const LotTracking&, const LotTracking&) = default;
};

// Of the card with ID `stokId`; a card that is not there follows nothing.
LotTracking lotTracking(db::Transaction& transaction, const QVariant& stokId);

// Whether any card of the company follows lots or expiry dates: screens show their lot
// columns only then, so a company that follows none sees them as before.
bool companyTracksLots(db::Transaction& transaction);

// An expiry date before `today` has passed; the day itself still counts as good.
inline bool isExpired(const QDate& sonKullanma, const QDate& today) {
    return sonKullanma.isValid() && sonKullanma < today;
}

// The expiry date lot `lotNo` of the card already has on lines other than those of
// document `exceptIslemId` (NULL: any document), when that differs from `sonKullanma`:
// a lot has one expiry date. A null QVariant when there is no such line.
QVariant conflictingExpiry(db::Transaction& transaction, const QVariant& stokId,
                           const QString& lotNo, const QVariant& sonKullanma,
                           const QVariant& exceptIslemId);

// "Lot No" and "Son Kullanma" as a line shows them, e.g. "L123 / 31.12.2027".
QString lotCaption(const QString& lotNo, const QDate& sonKullanma);

} // namespace lots
