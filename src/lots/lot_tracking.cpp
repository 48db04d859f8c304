/*
 * Reads a stock card's lot and expiry settings and checks a lot's date against the lines already
 * stored, each inside the caller's transaction; lotCaption only formats.
 */
#include "lots/lot_tracking.h"

#include "db/statement.h"
#include "db/transaction.h"

using namespace Qt::StringLiterals;

namespace lots {

LotTracking lotTracking(db::Transaction& transaction, const QVariant& stokId) {
    LotTracking tracking;
    // A null ID and an ID with no row both give a card that follows nothing.
    if (stokId.isNull())
        return tracking;
    db::Statement statement(transaction,
                            u"select lot_takibi, skt_takibi from stok where id = :ID"_s);
    statement.bind(u"ID"_s, stokId);
    statement.open();
    if (statement.fetch()) {
        tracking.lot = statement.value(0).toBool();
        tracking.expiry = statement.value(1).toBool();
    }
    return tracking;
}

bool companyTracksLots(db::Transaction& transaction) {
    return db::exists(transaction,
                      u"select 1 from rdb$database where exists (select 1 from stok where "
                      u"lot_takibi is true or skt_takibi is true)"_s);
}

// `is distinct from` treats NULL as a value, so a line with no date conflicts with a dated one,
// and two undated lines agree. The cast lets a NULL exceptIslemId switch the document filter off.
// Without a lot number or a card there is nothing to compare.
QVariant conflictingExpiry(db::Transaction& transaction, const QVariant& stokId,
                           const QString& lotNo, const QVariant& sonKullanma,
                           const QVariant& exceptIslemId) {
    if (lotNo.isEmpty() || stokId.isNull())
        return {};
    // The card's lines through the (STOK_ID, DEPO_ID) index: a card has few lots.
    return db::scalar(transaction,
                      u"select first 1 son_kullanma from islem_satir where stok_id = :STOK and "
                      u"lot_no = :LOT and son_kullanma is distinct from :SKT and "
                      u"(cast(:DISARI as integer) is null or islem_id is distinct from :DISARI) "
                      u"and transfer is distinct from 2"_s,
                      {{u"STOK"_s, stokId},
                       {u"LOT"_s, lotNo},
                       {u"SKT"_s, sonKullanma},
                       {u"DISARI"_s, exceptIslemId}});
}

QString lotCaption(const QString& lotNo, const QDate& sonKullanma) {
    const QString date = sonKullanma.isValid() ? sonKullanma.toString(u"dd.MM.yyyy"_s) : QString();
    // No lot gives the date alone, and no date gives the lot alone; neither gives an empty text.
    if (lotNo.isEmpty())
        return date;
    return date.isEmpty() ? lotNo : lotNo + u" / "_s + date;
}

} // namespace lots
