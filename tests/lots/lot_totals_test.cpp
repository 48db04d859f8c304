// Lots and expiry dates on the document lines: the lot totals (LOT_BAKIYE) the database keeps
// from them, the lots on hand an issue offers in their order, the receiving line of a
// transfer taking its lot, and the rule that a lot has one expiry date.
#include "data/stock_totals.h"
#include "db/connection.h"
#include "db/decimal.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "lots/lot_split.h"
#include "lots/lot_tracking.h"
#include "lots/lots_on_hand.h"
#include "support/stock_totals_check.h"
#include "support/temp_databases.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using lots::LotOnHand;
using lots::LotOrder;

namespace {

db::Decimal qty(qint64 whole) {
    return db::Decimal::fromInteger(whole);
}

class LotTotalsTest : public ::testing::Test {
protected:
    void SetUp() override {
        connection.setDatabaseName(test::copyOfCompanyDatabase(folder.filePath(u"F.FDB"_s)));
        connection.open();
        execute(u"insert into stok (id, stok_kodu, stok_adi, lot_takibi, skt_takibi) "
                u"values (1, 'S1', 'Süt', true, true)"_s);
        execute(u"insert into stok (id, stok_kodu, stok_adi) values (2, 'S2', 'Kalem')"_s);
        // The receiving lines of transfers take their IDs from the generator.
        execute(u"alter sequence gen_islem_satir_id restart with 1000"_s);
        for (int document = 1; document <= 4; ++document)
            execute(u"insert into islem (id, giris_cikis, depo_id, tarih) values (:ID, 1, 1, "
                    u"current_date)"_s,
                    {{u"ID"_s, document}});
    }

    void execute(const QString& sql, const QVariantMap& params = {}) {
        db::Transaction transaction(connection);
        db::execute(transaction, sql, params);
        transaction.commit();
    }

    // A line of document `islem` in warehouse `depo`: 1 receipt, 2 issue; a transfer
    // (`toDepo` given) issues here and receives there.
    void line(int id, int islem, int direction, int depo, qint64 miktar, const QVariant& lot,
              const QVariant& skt, const QVariant& toDepo = {}) {
        execute(u"insert into islem_satir (id, islem_id, stok_id, miktar, giris_cikis, depo_id, "
                u"lot_no, son_kullanma, transfer, transfer_depo) values (:ID, :ISLEM, 1, :M, "
                u":YON, :DEPO, :LOT, :SKT, :TRANSFER, :HEDEF)"_s,
                {{u"ID"_s, id},
                 {u"ISLEM"_s, islem},
                 {u"M"_s, QVariant::fromValue(qty(miktar))},
                 {u"YON"_s, direction},
                 {u"DEPO"_s, depo},
                 {u"LOT"_s, lot},
                 {u"SKT"_s, skt},
                 {u"TRANSFER"_s, toDepo.isNull() ? QVariant() : QVariant(1)},
                 {u"HEDEF"_s, toDepo}});
    }

    std::vector<LotOnHand> onHand(int depo, LotOrder order) {
        db::Transaction look(connection);
        return lots::lotsOnHand(look, 1, depo, order);
    }

    test::TempFolder folder;
    db::Connection connection;
    const QDate march{2027, 3, 31};
    const QDate january{2027, 1, 15};
};

QStringList lotNames(const std::vector<LotOnHand>& lots) {
    QStringList names;
    for (const LotOnHand& lot : lots)
        names << lot.lotNo + u'=' + lot.miktar.normalized().toString();
    return names;
}

TEST_F(LotTotalsTest, IssuesTransfersAndDeletesKeepTheLotsOnHandEqualToTheLines) {
    // Lot A, received first, expires later than lot B.
    line(1, 1, 1, 1, 10, u"A"_s, march);
    line(2, 2, 1, 1, 6, u"B"_s, january);
    EXPECT_EQ(lotNames(onHand(1, LotOrder::FirstExpiringFirst)),
              (QStringList{u"B=6"_s, u"A=10"_s}));
    EXPECT_EQ(lotNames(onHand(1, LotOrder::FirstReceivedFirst)),
              (QStringList{u"A=10"_s, u"B=6"_s}));
    const std::vector<LotOnHand> fefo = onHand(1, LotOrder::FirstExpiringFirst);
    EXPECT_EQ(fefo.front().sonKullanma, january);

    // An issue of 8: all of B, then 2 of A.
    line(3, 3, 2, 1, 6, u"B"_s, january);
    line(4, 3, 2, 1, 2, u"A"_s, march);
    EXPECT_EQ(lotNames(onHand(1, LotOrder::FirstExpiringFirst)), (QStringList{u"A=8"_s}));

    // A transfer of 3 of lot A to warehouse 2: its receiving line carries the lot.
    line(5, 4, 2, 1, 3, u"A"_s, march, 2);
    EXPECT_EQ(lotNames(onHand(1, LotOrder::FirstExpiringFirst)), (QStringList{u"A=5"_s}));
    EXPECT_EQ(lotNames(onHand(2, LotOrder::FirstExpiringFirst)), (QStringList{u"A=3"_s}));
    // Changing the lot of the issuing line moves the receiving side with it.
    execute(u"update islem_satir set lot_no = 'B', son_kullanma = :SKT where id = 5"_s,
            {{u"SKT"_s, january}});
    EXPECT_EQ(lotNames(onHand(2, LotOrder::FirstExpiringFirst)), (QStringList{u"B=3"_s}));
    test::expectTotalsEqualLines(connection);

    // Deleting the receipt of lot B, which has been issued: B stands below zero and is not
    // offered; the totals still equal the lines.
    execute(u"delete from islem where id = 2"_s);
    EXPECT_EQ(lotNames(onHand(1, LotOrder::FirstExpiringFirst)), (QStringList{u"A=8"_s}));
    {
        db::Transaction look(connection);
        EXPECT_EQ(db::scalar(look, u"select cast(sum(giris - cikis) as integer) from lot_bakiye "
                                   u"where depo_id = 1 and lot_no = 'B'"_s)
                      .toInt(),
                  -9);
    }
    test::expectTotalsEqualLines(connection);

    // Folding and rebuilding change no sum and keep the lot's age.
    EXPECT_GT(data::consolidateStockTotals(connection), 0);
    test::expectTotalsEqualLines(connection);
    data::rebuildStockTotals(connection);
    test::expectTotalsEqualLines(connection);
    const std::vector<LotOnHand> after = onHand(1, LotOrder::FirstReceivedFirst);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after.front().ilkSatir, 1);
}

TEST_F(LotTotalsTest, LinesWithoutALotWriteNoLotTotals) {
    execute(u"insert into islem_satir (id, islem_id, stok_id, miktar, giris_cikis, depo_id) "
            u"values (1, 1, 2, 5, 1, 1)"_s);
    execute(u"update islem_satir set miktar = 7 where id = 1"_s);
    db::Transaction look(connection);
    EXPECT_EQ(db::scalar(look, u"select count(*) from lot_bakiye"_s).toInt(), 0);
    EXPECT_TRUE(lots::lotsOnHand(look, 2, 1, LotOrder::FirstExpiringFirst).empty());
}

TEST_F(LotTotalsTest, ALotHasOneExpiryDate) {
    line(1, 1, 1, 1, 10, u"A"_s, march);
    db::Transaction look(connection);
    EXPECT_EQ(lots::conflictingExpiry(look, 1, u"A"_s, january, {}).toDate(), march);
    EXPECT_TRUE(lots::conflictingExpiry(look, 1, u"A"_s, march, {}).isNull());
    EXPECT_TRUE(lots::conflictingExpiry(look, 1, u"C"_s, january, {}).isNull());
    // The document's own lines, being saved anew, do not count against it.
    EXPECT_TRUE(lots::conflictingExpiry(look, 1, u"A"_s, january, 1).isNull());
    EXPECT_EQ(lots::conflictingExpiry(look, 1, u"A"_s, january, 2).toDate(), march);
}

TEST_F(LotTotalsTest, TrackingIsReadFromTheCard) {
    db::Transaction look(connection);
    EXPECT_EQ(lots::lotTracking(look, 1), (lots::LotTracking{true, true}));
    EXPECT_FALSE(lots::lotTracking(look, 2).any());
    EXPECT_FALSE(lots::lotTracking(look, 99).any());
    EXPECT_TRUE(lots::companyTracksLots(look));
}

TEST(LotSplitTest, AQuantityIsTakenFromTheLotsInTheirOrder) {
    const std::vector<LotOnHand> lots{
        {u"B"_s, {}, qty(6), 2}, {u"E"_s, {}, qty(0), 3}, {u"A"_s, {}, qty(10), 1}};
    struct Case {
        qint64 quantity;
        QStringList portions;
        qint64 unassigned;
    };
    const Case cases[] = {{4, {u"B=4"_s}, 0},
                          {6, {u"B=6"_s}, 0},
                          {8, {u"B=6"_s, u"A=2"_s}, 0},
                          {20, {u"B=6"_s, u"A=10"_s}, 4},
                          {0, {}, 0},
                          {-3, {}, 0}};
    for (const Case& c : cases) {
        const lots::LotSplit split = lots::splitOverLots(qty(c.quantity), lots);
        QStringList portions;
        for (const lots::LotPortion& portion : split.portions)
            portions << portion.lot.lotNo + u'=' + portion.miktar.normalized().toString();
        EXPECT_EQ(portions, c.portions) << c.quantity;
        EXPECT_EQ(split.unassigned, qty(c.unassigned)) << c.quantity;
    }
}

TEST(LotCaptionTest, ShowsWhatTheLineCarries) {
    EXPECT_EQ(lots::lotCaption(u"L1"_s, QDate(2027, 12, 31)), u"L1 / 31.12.2027"_s);
    EXPECT_EQ(lots::lotCaption(u"L1"_s, {}), u"L1"_s);
    EXPECT_EQ(lots::lotCaption({}, QDate(2027, 1, 5)), u"05.01.2027"_s);
    EXPECT_TRUE(lots::isExpired(QDate(2026, 1, 1), QDate(2026, 1, 2)));
    EXPECT_FALSE(lots::isExpired(QDate(2026, 1, 2), QDate(2026, 1, 2)));
    EXPECT_FALSE(lots::isExpired({}, QDate(2026, 1, 2)));
}

} // namespace
