/*
 * Tests db::Dataset over a real database: edits, inserts and deletes written through an update
 * table and key, keys drawn from a generator, refreshing from other transactions, master/detail,
 * batched fetching, bound parameters, signals and how fetched values read back. The fixture builds
 * a stock table with a trigger that derives a total, a barcode table and two generators, then
 * seeds five stock rows and three barcodes. Datasets work in the fixture's edit transaction, and
 * countIn reads in a separate one, so a test can tell written rows from committed ones.
 */
#include "db/dataset.h"
#include "db/decimal.h"
#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/scratch_database.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

QString q(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

class DatasetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // TUTAR is never set by the tests; the trigger below fills it, which shows whether the
        // dataset reads derived values back after posting.
        db.run(q("create table stok (id integer not null primary key, stok_kodu varchar(20), "
                 "stok_adi varchar(60) character set win1254, \"MINIMUM\" numeric(18,4), "
                 "fiyat numeric(18,6), tutar numeric(18,6))"));
        db.run(q("create table barkod (id integer not null primary key, stok_id integer, barkod "
                 "varchar(30))"));
        db.run(q("create generator gen_stok_id"));
        db.run(q("create generator gen_barkod_id"));
        // Something the database derives, as the line amounts are.
        db.run(q("create trigger stok_bi for stok active before insert or update position 0 as "
                 "begin new.tutar = coalesce(new.fiyat, 0) * 2; end"));
        // Rows id 1 to 5 with codes K1 to K5 and names 'Ürün 1' to 'Ürün 5'.
        for (int i = 1; i <= 5; ++i)
            db.run(q("insert into stok (id, stok_kodu, stok_adi) values (%1, 'K%1', 'Ürün %1')")
                       .arg(i));
        db.run(q("insert into barkod values (1, 1, '111')"));
        db.run(q("insert into barkod values (2, 1, '112')"));
        db.run(q("insert into barkod values (3, 2, '221')"));
        // The next key drawn from gen_stok_id is 101.
        db.run(q("set generator gen_stok_id to 100"));
    }

    // Each call builds a fresh dataset and destroys the previous one, which keeps the references
    // handed out earlier valid only until the next call.
    db::Dataset& stock() {
        stok = std::make_unique<db::Dataset>(edit);
        stok->setSelectSql(q("select * from stok order by id"));
        stok->setUpdateTable(q("STOK"), q("ID"), q("GEN_STOK_ID"));
        return *stok;
    }

    // A new transaction per call, so the count shows only what the edit transaction has committed.
    qlonglong countIn(const QString& sql) {
        db::Transaction other(db.connection());
        return db::scalar(other, sql).toLongLong();
    }

    test::ScratchDatabase db;
    db::Transaction edit{db.connection()};
    std::unique_ptr<db::Dataset> stok;
};

TEST_F(DatasetTest, InsertDrawsKeyFromGeneratorBeforePostAndWritesOnPost) {
    db::Dataset& ds = stock();
    ds.open();
    ds.append();
    EXPECT_EQ(ds.state(), db::Dataset::State::Insert);
    // The key is drawn on append, before post, so the new row is already 101 while still in Insert
    // state.
    EXPECT_EQ(ds.value(q("ID")).toLongLong(), 101); // drawn when the row is created
    ds.setValue(q("STOK_KODU"), q("YENI"));
    ds.setValue(q("MINIMUM"), q("2,5")); // a reserved word as a column
    ds.setValue(q("FIYAT"), q("1,25"));
    ds.post();
    EXPECT_EQ(ds.state(), db::Dataset::State::Browse);
    // The derived value arrives through the one-row refresh after the post.
    EXPECT_EQ(ds.value(q("TUTAR")).value<db::Decimal>(), db::Decimal(25, 1));
    EXPECT_EQ(
        db::scalar(edit, q("select \"MINIMUM\" from stok where id = 101")).value<db::Decimal>(),
        db::Decimal(25, 1));
    // Still 5 from the other transaction, because the post only wrote inside edit; after
    // commitRetaining the count is 6.
    EXPECT_EQ(countIn(q("select count(*) from stok")), 5); // not committed yet
    edit.commitRetaining();
    EXPECT_EQ(countIn(q("select count(*) from stok")), 6);
}

TEST_F(DatasetTest, EditCancelRestoresAndEditPostWritesByOldKey) {
    db::Dataset& ds = stock();
    ds.open();
    ASSERT_TRUE(ds.locate(q("STOK_KODU"), q("K3")));
    ds.edit();
    ds.setValue(q("STOK_ADI"), q("Değişti"));
    ds.cancel();
    // Cancel brings back the value read from the table, not the one typed.
    EXPECT_EQ(ds.text(q("STOK_ADI")), q("Ürün 3"));

    ds.edit();
    ds.setValue(q("STOK_ADI"), q("Şeker"));
    ds.post();
    EXPECT_EQ(db::scalar(edit, q("select stok_adi from stok where id = 3")).toString(), q("Şeker"));
    // The post updated the row found by its key rather than adding a copy, so the old name is
    // gone.
    EXPECT_EQ(
        db::scalar(edit, q("select count(*) from stok where stok_adi = 'Ürün 3'")).toLongLong(), 0);
}

TEST_F(DatasetTest, RemoveDeletesAtOnceAndKeepsAPosition) {
    db::Dataset& ds = stock();
    ds.open();
    // Row 4 is the last one, id 5; after deleting it the position moves back to row 3 rather than
    // becoming invalid.
    ds.setCurrentRow(4);
    ds.remove();
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_EQ(ds.currentRow(), 3);
    EXPECT_EQ(db::scalar(edit, q("select count(*) from stok where id = 5")).toLongLong(), 0);
    // The delete was written at once but inside edit, so rolling edit back restores id 5.
    edit.rollbackRetaining();
    EXPECT_EQ(db::scalar(edit, q("select count(*) from stok where id = 5")).toLongLong(), 1);
}

TEST_F(DatasetTest, InsertCancelLeavesNothing) {
    db::Dataset& ds = stock();
    ds.open();
    ds.setCurrentRow(2);
    // Insert puts the new row at the current position, pushing K3 down; cancel removes it and row
    // 2 is K3 again.
    ds.insert();
    EXPECT_EQ(ds.currentRow(), 2);
    EXPECT_EQ(ds.recordCount(), 6);
    ds.cancel();
    EXPECT_EQ(ds.recordCount(), 5);
    EXPECT_EQ(ds.text(q("STOK_KODU")), q("K3"));
}

TEST_F(DatasetTest, CanModifyOffRefusesChangesButAllowsInsertAndDelete) {
    db::Dataset& ds = stock();
    ds.setCanModify(false);
    ds.open();
    // The refused edit throws and leaves the state Browse, while append, post and remove still
    // work, so the INCELE row is added and then deleted.
    EXPECT_THROW(ds.edit(), db::Error);
    EXPECT_EQ(ds.state(), db::Dataset::State::Browse);
    ds.append();
    ds.setValue(q("STOK_KODU"), q("INCELE"));
    ds.post();
    ds.remove();
    EXPECT_EQ(
        db::scalar(edit, q("select count(*) from stok where stok_kodu = 'INCELE'")).toLongLong(),
        0);
}

TEST_F(DatasetTest, RefreshRowSeesOtherChangesAndFullRefreshKeepsTheRow) {
    db::Dataset& ds = stock();
    ds.open();
    ASSERT_TRUE(ds.locate(q("ID"), 4));
    {
        // Another transaction on the same connection, committed while the dataset stays open on id
        // 4.
        db::Transaction other(db.connection());
        db::execute(other, q("update stok set stok_adi = 'Başka kopya' where id = 4"));
        db::execute(other, q("insert into stok (id, stok_kodu) values (2000, 'SON')"));
        other.commitRetaining();
    }
    // Re-reads only the current row: the new name arrives but the row added elsewhere does not, so
    // the count stays 5.
    ds.refreshRow();
    EXPECT_EQ(ds.text(q("STOK_ADI")), q("Başka kopya"));
    EXPECT_EQ(ds.recordCount(), 5);
    // Re-runs the whole select and returns to id 4; last then fetches the rest, which now includes
    // id 2000.
    ds.fullRefresh();
    EXPECT_EQ(ds.value(q("ID")).toLongLong(), 4);
    ds.last();
    EXPECT_EQ(ds.recordCount(), 6);
}

TEST_F(DatasetTest, RefreshOfARowDeletedElsewhereDropsItWhenAsked) {
    db::Dataset& ds = stock();
    ds.setRemoveDeletedOnRefresh(true);
    ds.open();
    // Row 1 is id 2, which is then deleted elsewhere; with removal on refresh enabled the row
    // leaves the dataset and the current row becomes id 3.
    ds.setCurrentRow(1);
    {
        db::Transaction other(db.connection());
        db::execute(other, q("delete from stok where id = 2"));
        other.commitRetaining();
    }
    ds.refreshRow();
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_EQ(ds.value(q("ID")).toLongLong(), 3);
}

TEST_F(DatasetTest, DetailFollowsTheMastersCurrentRow) {
    db::Dataset& master = stock();
    db::Dataset barcodes(edit);
    // The detail's :id parameter is expected to follow the master's current ID: stock 1 has
    // barcodes 111 and 112, stock 2 has 221 and stock 3 has none.
    barcodes.setSelectSql(q("select * from barkod where stok_id=:id order by id"));
    barcodes.setUpdateTable(q("BARKOD"), q("ID"), q("GEN_BARKOD_ID"));
    barcodes.setMaster(&master);
    master.open();
    barcodes.open();
    EXPECT_EQ(barcodes.recordCount(), 2);
    master.next();
    EXPECT_EQ(barcodes.recordCount(), 1);
    EXPECT_EQ(barcodes.text(q("BARKOD")), q("221"));
    master.next();
    EXPECT_TRUE(barcodes.isEmpty());
    // Closing the master closes the detail too, and reopening the master reopens it on stock 1.
    master.close();
    EXPECT_FALSE(barcodes.isOpen());
    master.open(); // the detail comes back with its master
    EXPECT_EQ(barcodes.recordCount(), 2);
}

TEST_F(DatasetTest, RowsAreFetchedInBatchesAsTheyAreNeeded) {
    // Adds ids 6 to 1000, giving 1000 rows in total.
    db.run(q("execute block as declare i integer = 6; begin while (i <= 1000) do begin "
             "insert into stok (id, stok_kodu) values (:i, 'K' || :i); i = i + 1; end end"));
    db::Dataset& ds = stock();
    ds.setBatchSize(100);
    ds.open();
    EXPECT_EQ(ds.recordCount(), 100);
    EXPECT_FALSE(ds.allFetched());
    // Row 99 is the last of the first 100; moving past it fetches 100 more and lands on row 100,
    // which is id 101.
    ds.setCurrentRow(99);
    ds.next(); // moving past the fetched rows fetches the next batch
    EXPECT_EQ(ds.recordCount(), 200);
    EXPECT_EQ(ds.value(q("ID")).toLongLong(), 101);
    // Locate fetches batches until the match is found; a value that is never found makes it fetch
    // everything, so all 1000 rows are in.
    EXPECT_TRUE(ds.locate(q("STOK_KODU"), q("K750")));
    EXPECT_GE(ds.recordCount(), 750);
    EXPECT_FALSE(ds.locate(q("STOK_KODU"), q("YOK")));
    EXPECT_TRUE(ds.allFetched());
    EXPECT_EQ(ds.recordCount(), 1000);
}

TEST_F(DatasetTest, ParametersAreBoundAndLocateCanIgnoreCase) {
    db::Dataset ds(edit);
    ds.setSelectSql(q("select * from stok where stok_adi like :ara order by id"));
    // The quote and comment travel as part of one bound value, so the text only reaches the LIKE
    // pattern and no row matches.
    ds.setParam(q("ara"), q("%ürün%' or 1=1 --"));
    ds.open();
    EXPECT_TRUE(ds.isEmpty());
    ds.close();
    // The parameter is found again under a differently cased name; the third argument of locate
    // makes the match ignore case, so k4 finds K4 only with it.
    ds.setParam(q("ARA"), q("Ürün%"));
    ds.open();
    EXPECT_EQ(ds.recordCount(), 5);
    EXPECT_TRUE(ds.locate(q("STOK_KODU"), q("k4"), true));
    EXPECT_FALSE(ds.locate(q("STOK_KODU"), q("k4")));
}

TEST_F(DatasetTest, ReadOnlyDatasetRefusesToPost) {
    // No update table is set, so there is nothing to write with and post throws; cancel drops the
    // appended row and leaves 5.
    db::Dataset ds(edit);
    ds.setSelectSql(q("select * from stok"));
    ds.open();
    ds.append();
    EXPECT_THROW(ds.post(), db::Error);
    ds.cancel();
    EXPECT_EQ(ds.recordCount(), 5);
}

TEST_F(DatasetTest, SignalsTellViewsWhatHappened) {
    db::Dataset& ds = stock();
    ds.open();
    // Spies are attached after open, so only the moves, post and delete below are counted.
    QSignalSpy posted(&ds, &db::Dataset::afterPost);
    QSignalSpy deleted(&ds, &db::Dataset::afterDelete);
    QSignalSpy moved(&ds, &db::Dataset::currentRowChanged);
    ds.next();
    ds.edit();
    ds.setValue(q("STOK_ADI"), q("x"));
    ds.post();
    ds.remove();
    EXPECT_EQ(posted.count(), 1);
    EXPECT_EQ(deleted.count(), 1);
    EXPECT_GE(moved.count(), 1);
}

TEST_F(DatasetTest, WriteStatementsFollowANewSelectButGivenOnesStay) {
    db::Dataset& ds = stock();
    ds.open();
    ds.append();
    ds.setValue(q("STOK_ADI"), q("ilk"));
    // Appending here checks that a post works before the select changes; the later checks use id 3
    // only.
    ds.post();

    // A narrower select: the statements built from the old one's columns are built again,
    // so the columns it no longer reads are left alone instead of being written empty.
    ds.setSelectSql(q("select id, stok_kodu from stok where id = :id"));
    ds.setParam(q("id"), 3);
    ds.open();
    ds.edit();
    ds.setValue(q("STOK_KODU"), q("YENI3"));
    ds.post();
    EXPECT_EQ(db::scalar(edit, q("select stok_kodu || '/' || stok_adi from stok where id = 3"))
                  .toString(),
              q("YENI3/Ürün 3"));

    // An update statement given explicitly is kept when the select changes afterwards, so the
    // value typed below is ignored and SABIT is written.
    ds.setUpdateSql(q("update stok set stok_kodu = 'SABIT' where id = :OLD_ID"));
    ds.setSelectSql(q("select * from stok where id = :id"));
    ds.open();
    ds.edit();
    ds.setValue(q("STOK_KODU"), q("yok sayılır"));
    ds.post();
    EXPECT_EQ(db::scalar(edit, q("select stok_kodu from stok where id = 3")).toString(),
              q("SABIT"));
}

TEST_F(DatasetTest, ASelectOfOnlyTheKeyHasNothingToUpdateAndSaysSo) {
    // The barcode shown beside the stock's key belongs to another table: an edit of it has
    // no column of the update table to write.
    db::Dataset ds(edit);
    ds.setSelectSql(q("select s.id, b.barkod from stok s join barkod b on b.stok_id = s.id "
                      "order by b.id"));
    ds.setUpdateTable(q("STOK"), q("ID"));
    ds.open();
    ds.edit();
    ds.setValue(q("BARKOD"), q("999"));
    try {
        ds.post();
        FAIL() << "posted an edit with nothing to write";
    } catch (const db::Error& error) {
        // The edited column belongs to the joined table and ID is the key itself, so the dataset
        // has no column to write and refuses with this text.
        EXPECT_EQ(error.message(), q("Bu veri kümesinde kayıt değiştirilemez."));
    }
    ds.cancel();
    EXPECT_EQ(ds.text(q("BARKOD")), q("111"));
    // Rows can still be deleted by their key.
    ds.remove();
    EXPECT_EQ(db::scalar(edit, q("select count(*) from stok where id = 1")).toInt(), 0);
}

TEST_F(DatasetTest, FetchedRowsReadBackAsStoredWhetherKeptPackedOrAsFetched) {
    // Row 2 gets a price, a negative minimum and an empty name; row 3 gets a null code, so empty
    // text and null can be told apart.
    db.run(q("update stok set fiyat = 12.5, \"MINIMUM\" = -0.25, stok_adi = '' where id = 2"));
    db.run(q("update stok set stok_kodu = null where id = 3"));
    // Decimals are compared through their own text, which uses a dot; every other value through
    // QVariant's text.
    const auto text = [](const QVariant& value) {
        return value.metaType() == QMetaType::fromType<db::Decimal>()
                   ? value.value<db::Decimal>().toString()
                   : value.toString();
    };
    struct Case {
        const char* select; // wide texts are packed; numbers alone are kept as fetched
        const char* field;
        int row;
        QVariant expected;
    };
    // The scale of the column fixes the digits shown: FIYAT has 6 so 12.5 reads 12.500000, MINIMUM
    // has 4 so -0.25 reads -0.2500; row 4's ID is 5, and row 0's FIYAT was never set.
    const Case cases[] = {
        {"select * from stok order by id", "STOK_ADI", 0, q("Ürün 1")},
        {"select * from stok order by id", "STOK_ADI", 1, q("")},
        {"select * from stok order by id", "STOK_KODU", 2, QVariant()},
        {"select * from stok order by id", "FIYAT", 1, q("12.500000")},
        {"select id, \"MINIMUM\", fiyat from stok order by id", "MINIMUM", 1, q("-0.2500")},
        {"select id, \"MINIMUM\", fiyat from stok order by id", "FIYAT", 0, QVariant()},
        {"select id, \"MINIMUM\", fiyat from stok order by id", "ID", 4, 5},
    };
    for (const Case& c : cases) {
        db::Dataset ds(edit);
        ds.setSelectSql(q(c.select));
        ds.open();
        ds.fetchAll();
        const QVariant value = ds.value(c.row, ds.fieldIndex(q(c.field)));
        // Null is checked on its own first, so an empty string expected for row 1 fails if the
        // dataset reads it as null.
        EXPECT_EQ(value.isNull(), c.expected.isNull()) << c.select << " " << c.field;
        if (!c.expected.isNull()) {
            EXPECT_EQ(text(value), c.expected.toString()) << c.select << " " << c.field;
        }
    }
}
