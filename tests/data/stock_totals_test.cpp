// The running stock totals (STOK_BAKIYE) against the document lines they are kept from:
// random changes written by plain statements, committed or undone, folded at random points;
// two desks writing lines of one stock and warehouse at once through the server; a company
// file of an earlier version getting its totals when opened; the check and the rebuild.
#include "data/company_schema_upgrade.h"
#include "data/stock_totals.h"
#include "data/tfrm_datamodule.h"
#include "db/connection.h"
#include "db/decimal.h"
#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/stock_totals_check.h"
#include "support/temp_databases.h"
#include "support/test_server.h"

#include <QDate>
#include <QDateTime>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <atomic>
#include <iostream>
#include <map>
#include <thread>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;
using test::expectTotalsEqualLines;

namespace {

qint64 totalsRows(db::Connection& connection) {
    db::Transaction look(connection);
    return db::scalar(look, u"select count(*) from stok_bakiye"_s).toLongLong();
}

class StockTotalsTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = test::copyOfCompanyDatabase(folder.filePath(u"FIRMA.FDB"_s));
        connection.setDatabaseName(path);
        connection.open();
    }

    void execute(const QString& sql, const QVariantMap& params = {}) {
        db::Transaction transaction(connection);
        db::execute(transaction, sql, params);
        transaction.commit();
    }

    test::TempFolder folder;
    QString path;
    db::Connection connection;
};

// Random changes of lines and documents by plain statements - every path of the trigger:
// inserts of receipts, issues and transfer lines (whose receiving lines the database
// writes), changes of quantity, direction, stock, warehouse, place of use and transfer
// destination, lot and expiry date, deletes of lines and of whole documents, some undone - with the
// totals folded and rebuilt at random points. After each step the totals equal the lines.
TEST_F(StockTotalsTest, RandomChangesKeepTheTotalsEqualToTheLines) {
    const quint32 seed = test::randomRunSeed();
    std::cout << "DEPO_TEST_SEED=" << seed << std::endl;
    RecordProperty("seed", std::to_string(seed));
    QRandomGenerator random(seed);
    const auto pick = [&random](int below) { return random.bounded(below); };
    // Some keys NULL: a line without a warehouse or place of use is a key of its own.
    const auto nullable = [&](int below) {
        return pick(6) == 0 ? QVariant() : QVariant(1 + pick(below));
    };
    const auto quantity = [&] { return QVariant::fromValue(db::Decimal(1 + pick(50000), 3)); };
    // Lots and expiry dates, NULL on most lines: the lot totals are kept from the same changes.
    const auto lot = [&] { return pick(2) == 0 ? QVariant() : QVariant(u"L%1"_s.arg(pick(2))); };
    const auto expiry = [&] {
        return pick(2) == 0 ? QVariant() : QVariant(QDate(2027, 1, 1 + pick(2)));
    };

    for (int document = 1; document <= 6; ++document)
        execute(u"insert into islem (id, giris_cikis, depo_id, tarih) values (:ID, 1, 1, "
                u"current_date)"_s,
                {{u"ID"_s, document}});

    for (int step = 0; step < 250; ++step) {
        SCOPED_TRACE(step);
        db::Transaction transaction(connection);
        const int what = pick(100);
        // Any line that is not a transfer's receiving line (those follow their issuing line).
        std::vector<qint64> ids;
        {
            db::Statement lines(transaction, u"select id from islem_satir where transfer is "
                                             u"distinct from 2 order by id"_s);
            lines.open();
            while (lines.fetch())
                ids.push_back(lines.value(0).toLongLong());
        }
        const QVariantMap someLine{
            {u"LINE"_s,
             ids.empty() ? 0 : ids[static_cast<std::size_t>(pick(static_cast<int>(ids.size())))]}};
        const QString aLine = u"id = :LINE"_s;
        try {
            if (what < 35) {
                const bool transfer = pick(5) == 0;
                db::execute(transaction,
                            u"insert into islem_satir (islem_id, stok_id, miktar, giris_cikis, "
                            u"depo_id, sarf_id, transfer, transfer_depo, lot_no, son_kullanma) "
                            u"values (:ISLEM, :STOK, :MIKTAR, :GC, :DEPO, :SARF, :TRANSFER, "
                            u":HEDEF, :LOT, :SKT)"_s,
                            {{u"ISLEM"_s, 1 + pick(6)},
                             {u"STOK"_s, nullable(8)},
                             {u"MIKTAR"_s, quantity()},
                             {u"GC"_s, transfer ? 2 : 1 + pick(2)},
                             {u"DEPO"_s, nullable(3)},
                             {u"SARF"_s, nullable(2)},
                             {u"TRANSFER"_s, transfer ? QVariant(1) : QVariant()},
                             {u"HEDEF"_s, transfer ? QVariant(1 + pick(3)) : QVariant()},
                             {u"LOT"_s, lot()},
                             {u"SKT"_s, expiry()}});
            } else if (what < 50) {
                QVariantMap params = someLine;
                params.insert(u"MIKTAR"_s, quantity());
                db::execute(transaction,
                            u"update islem_satir set miktar = :MIKTAR where "_s + aLine, params);
            } else if (what < 70) {
                static const QStringList columns{u"stok_id"_s,     u"depo_id"_s,       u"sarf_id"_s,
                                                 u"giris_cikis"_s, u"transfer_depo"_s, u"fiyat"_s,
                                                 u"lot_no"_s,      u"son_kullanma"_s};
                const QString column = columns[pick(static_cast<int>(columns.size()))];
                QVariantMap params = someLine;
                params.insert(u"V"_s, column == u"giris_cikis"_s    ? QVariant(1 + pick(2))
                                      : column == u"lot_no"_s       ? lot()
                                      : column == u"son_kullanma"_s ? expiry()
                                                                    : nullable(3));
                db::execute(transaction,
                            u"update islem_satir set %1 = :V where "_s.arg(column) + aLine, params);
            } else if (what < 80) {
                db::execute(transaction, u"delete from islem_satir where "_s + aLine, someLine);
            } else if (what < 85) {
                // A whole document goes, and comes back empty for later lines.
                const int document = 1 + pick(6);
                db::execute(transaction, u"delete from islem where id = :ID"_s,
                            {{u"ID"_s, document}});
                db::execute(transaction,
                            u"insert into islem (id, giris_cikis, depo_id) values (:ID, 2, 2)"_s,
                            {{u"ID"_s, document}});
            } else if (what < 92) {
                // Written, then undone: the rows of the totals go with the lines.
                db::execute(transaction,
                            u"insert into islem_satir (islem_id, stok_id, miktar, giris_cikis, "
                            u"depo_id) values (1, 1, 999, 1, 1)"_s);
                db::execute(transaction, u"delete from islem_satir where "_s + aLine, someLine);
                transaction.rollback();
                expectTotalsEqualLines(connection);
                continue;
            } else if (what < 98) {
                transaction.commit();
                data::consolidateStockTotals(connection);
                expectTotalsEqualLines(connection);
                continue;
            } else {
                transaction.commit();
                data::rebuildStockTotals(connection);
                expectTotalsEqualLines(connection);
                continue;
            }
            transaction.commit();
        } catch (const db::Error& error) {
            FAIL() << "step " << step << ": " << error.message().toStdString();
        }
        expectTotalsEqualLines(connection);
        if (HasFailure())
            FAIL() << "seed " << seed << ", step " << step;
    }
    // Folded, each key is one row.
    data::consolidateStockTotals(connection);
    expectTotalsEqualLines(connection);
    db::Transaction look(connection);
    EXPECT_EQ(db::scalar(look, u"select count(*) from stok_bakiye"_s).toLongLong(),
              db::scalar(look, u"select count(*) from (select distinct stok_id, depo_id, "
                               u"sarf_id from stok_bakiye)"_s)
                  .toLongLong());
}

// Folding sees only what is committed: a desk's open document keeps its rows, which count
// once it is saved; the key's committed rows become one.
TEST_F(StockTotalsTest, FoldingLeavesAloneTheRowsOfAnOpenDocument) {
    for (int n = 0; n < 5; ++n)
        execute(u"insert into islem_satir (islem_id, stok_id, miktar, giris_cikis, depo_id) "
                u"values (1, 7, 2, 1, 1)"_s);
    db::Transaction open(connection);
    db::execute(open, u"insert into islem_satir (islem_id, stok_id, miktar, giris_cikis, "
                      u"depo_id) values (2, 7, 3, 2, 1)"_s);
    EXPECT_EQ(data::consolidateStockTotals(connection), 1);
    EXPECT_EQ(totalsRows(connection), 1);
    open.commit();
    EXPECT_EQ(totalsRows(connection), 2);
    expectTotalsEqualLines(connection);
    EXPECT_EQ(data::consolidateStockTotals(connection), 1);
    EXPECT_EQ(totalsRows(connection), 1);
    // Nothing new: nothing to fold.
    EXPECT_EQ(data::consolidateStockTotals(connection), 0);
}

// A key whose lines are all gone leaves no row once folded.
TEST_F(StockTotalsTest, AKeyWithoutLinesIsFoldedAway) {
    execute(u"insert into islem_satir (islem_id, stok_id, miktar, giris_cikis, depo_id) "
            u"values (1, 7, 2, 1, 1)"_s);
    execute(u"delete from islem_satir"_s);
    EXPECT_EQ(totalsRows(connection), 2);
    data::consolidateStockTotals(connection);
    EXPECT_EQ(totalsRows(connection), 0);
}

// Totals that went wrong (the trigger switched off while a line changed) are found by the
// check, with the key and both figures, and set right by the rebuild.
TEST_F(StockTotalsTest, TheCheckFindsADifferenceAndTheRebuildMendsIt) {
    execute(u"insert into islem_satir (islem_id, stok_id, miktar, giris_cikis, depo_id) "
            u"values (1, 7, 2, 1, 1)"_s);
    execute(u"alter trigger islem_satir_bakiye inactive"_s);
    execute(u"update islem_satir set miktar = 5"_s);
    execute(u"alter trigger islem_satir_bakiye active"_s);
    {
        db::Transaction look(connection);
        const std::vector<data::StockTotalsDifference> differences = data::compareStockTotals(look);
        ASSERT_EQ(differences.size(), 1u);
        EXPECT_EQ(differences[0].stokId.toInt(), 7);
        EXPECT_EQ(differences[0].depoId.toInt(), 1);
        EXPECT_TRUE(differences[0].sarfId.isNull());
        EXPECT_EQ(differences[0].linesGiris, u"5.0000"_s);
        EXPECT_EQ(differences[0].totalsGiris, u"2.0000"_s);
        EXPECT_EQ(differences[0].lineCount, 1);
        EXPECT_EQ(differences[0].totalsLineCount, 1);
    }
    data::rebuildStockTotals(connection);
    expectTotalsEqualLines(connection);
}

// Takes out the totals, as a file of an earlier version is.
void dropTotals(db::Connection& connection) {
    db::Transaction transaction(connection);
    for (const QString& drop :
         {u"drop procedure stok_bakiye_kart"_s, u"drop procedure stok_bakiye_depolar"_s,
          u"drop trigger islem_satir_bakiye"_s, u"drop table stok_bakiye"_s,
          u"drop sequence gen_stok_bakiye_id"_s, u"drop index ix_stok_kodu_adi"_s}) {
        db::execute(transaction, drop);
        transaction.commitRetaining();
    }
    transaction.commit();
}

// A company file of an earlier version gets the table, the trigger and the first fill when
// it is opened, once; its later lines are counted by the trigger.
TEST_F(StockTotalsTest, AnEarlierFileGetsItsTotalsWhenOpened) {
    for (int n = 0; n < 20; ++n)
        execute(u"insert into islem_satir (islem_id, stok_id, miktar, giris_cikis, depo_id, "
                u"sarf_id, transfer, transfer_depo) values (:ISLEM, :STOK, :MIKTAR, 2, :DEPO, "
                u":SARF, :TRANSFER, :HEDEF)"_s,
                {{u"ISLEM"_s, n % 4},
                 {u"STOK"_s, n % 5},
                 {u"MIKTAR"_s, n + 1},
                 {u"DEPO"_s, 1 + n % 2},
                 {u"SARF"_s, n % 3 == 0 ? QVariant() : QVariant(n % 3)},
                 {u"TRANSFER"_s, n % 7 == 0 ? QVariant(1) : QVariant()},
                 {u"HEDEF"_s, n % 7 == 0 ? QVariant(3) : QVariant()}});
    dropTotals(connection);
    connection.close();

    int notices = 0;
    data::setUpgradeNotice({[&notices](const QString&) { ++notices; }, [] {}});
    TFrm_DataModule company;
    company.openCompany(folder.path() + u'/', u"FIRMA"_s);
    data::setUpgradeNotice({});
    EXPECT_EQ(notices, 1);
    expectTotalsEqualLines(company.IBDatabase);
    EXPECT_TRUE(data::addMissingCompanyObjects(company.IBDatabase).isEmpty());
    {
        db::Transaction transaction(company.IBDatabase);
        db::execute(transaction, u"update islem_satir set miktar = miktar * 2 where stok_id = 1"_s);
        db::execute(transaction, u"delete from islem_satir where stok_id = 2"_s);
        transaction.commit();
    }
    expectTotalsEqualLines(company.IBDatabase);
}

// Two copies open the same earlier file through the server at the same moment: one fills it,
// the other (waiting for the first, or coming after it) fills nothing.
TEST_F(StockTotalsTest, TwoCopiesOpeningAnEarlierFileAtOnceFillItOnce) {
    DEPO_REQUIRE_SERVER();
    for (int n = 0; n < 10; ++n)
        execute(u"insert into islem_satir (islem_id, stok_id, miktar, giris_cikis, depo_id) "
                u"values (1, :STOK, 3, 1, 1)"_s,
                {{u"STOK"_s, n % 3}});
    dropTotals(connection);
    connection.close();
    const QString shared = test::throughServer(path);
    connection.setDatabaseName(shared);
    connection.open();
    data::addMissingCompanyObjects(connection);
    dropTotals(connection);

    std::atomic<int> fills = 0;
    std::atomic<int> failures = 0;
    const auto copy = [&] {
        try {
            db::Connection own;
            own.setDatabaseName(shared);
            own.open();
            if (data::addMissingCompanyObjects(own).contains(u"ISLEM_SATIR_BAKIYE"_s))
                ++fills;
        } catch (const db::Error& error) {
            std::cerr << error.message().toStdString() << std::endl;
            ++failures;
        }
    };
    std::thread first(copy);
    std::thread second(copy);
    first.join();
    second.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(fills, 1);
    expectTotalsEqualLines(connection);
    EXPECT_EQ(totalsRows(connection), 3);
}

// Two desks enter lines of the same stock in the same warehouse through the server, each in
// a document still open; whichever saves first, neither waits nor fails, and both count.
TEST_F(StockTotalsTest, TwoDesksWritingOneStockAndWarehouseNeverWaitOnEachOther) {
    DEPO_REQUIRE_SERVER();
    execute(u"insert into islem_satir (islem_id, stok_id, miktar, giris_cikis, depo_id) "
            u"values (1, 7, 100, 1, 1)"_s);
    data::consolidateStockTotals(connection);
    connection.close();
    const QString shared = test::throughServer(path);
    for (const bool firstSavesFirst : {true, false}) {
        SCOPED_TRACE(firstSavesFirst);
        db::Connection deskA;
        deskA.setDatabaseName(shared);
        deskA.open();
        db::Connection deskB;
        deskB.setDatabaseName(shared);
        deskB.open();
        db::Transaction documentA(deskA);
        db::Transaction documentB(deskB);
        try {
            for (int n = 0; n < 3; ++n) {
                db::execute(documentA,
                            u"insert into islem_satir (islem_id, stok_id, miktar, giris_cikis, "
                            u"depo_id) values (2, 7, 4, 2, 1)"_s);
                db::execute(documentB,
                            u"insert into islem_satir (islem_id, stok_id, miktar, giris_cikis, "
                            u"depo_id) values (3, 7, 1, 1, 1)"_s);
            }
            // A quantity changed on each desk while both are open.
            db::execute(documentA, u"update islem_satir set miktar = 5 where islem_id = 2"_s);
            db::execute(documentB, u"update islem_satir set miktar = 2 where islem_id = 3"_s);
            if (firstSavesFirst) {
                documentA.commit();
                documentB.commit();
            } else {
                documentB.commit();
                documentA.commit();
            }
        } catch (const db::Error& error) {
            FAIL() << error.message().toStdString();
        }
        expectTotalsEqualLines(deskA);
    }
    db::Connection look;
    look.setDatabaseName(shared);
    look.open();
    db::Transaction transaction(look);
    // 100 in, two rounds of 3 x 5 out and 3 x 2 in.
    EXPECT_EQ(db::scalar(transaction, u"select sum(giris) - sum(cikis) from stok_bakiye where "
                                      u"stok_id = 7 and depo_id = 1"_s)
                  .value<db::Decimal>(),
              db::Decimal::fromInteger(100 - 30 + 12));
}

} // namespace
