/*
 * Tests the item model that shows a db::Dataset to Qt views: the model takes its rows from the
 * dataset, fetches more in its own batch size when a view asks, formats and aligns columns from a
 * column list, writes edits back through the dataset, and empties itself when the dataset closes.
 * The fixture fills a 500-row table; a second test checks that a failing open keeps the model's
 * reset signals paired and the dataset closed, and that the same model works after a later open.
 */
#include "db/dataset.h"
#include "db/dataset_model.h"
#include "db/decimal.h"
#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/scratch_database.h"

#include <gtest/gtest.h>

class DatasetModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.run(QStringLiteral("create table t (id integer not null primary key, ad varchar(20), "
                              "miktar numeric(18,4))"));
        // Row i gets name 'S'||i and quantity i/10.0, so row index 12 (id 13) holds 1.3.
        db.run(QStringLiteral("execute block as declare i integer = 1; begin while (i <= 500) do "
                              "begin insert into t values (:i, 'S' || :i, :i / 10.0); i = i + 1; "
                              "end end"));
    }
    test::ScratchDatabase db;
};

TEST_F(DatasetModelTest, FetchesAsTheViewAsksAndWritesThroughTheDataset) {
    db::Transaction tr(db.connection());
    db::Dataset ds(tr);
    ds.setSelectSql(QStringLiteral("select * from t order by id"));
    ds.setUpdateTable(QStringLiteral("T"), QStringLiteral("ID"));
    // The dataset fetches 50 rows on open, while the model asks for 100 more per fetchMore, so the
    // counts go 50 and then 150.
    ds.setBatchSize(50);
    db::DatasetModel model(ds);
    model.setFetchBatch(100);
    // Each column gives field, header, an optional formatter, alignment and whether it is
    // editable; AD is editable, MIKTAR is not and shows its decimal with a comma plus a trailing
    // space, so 1.3 at scale 4 reads "1,3000 ".
    model.setColumns(
        {{QStringLiteral("AD"), QStringLiteral("Ad"), {}, Qt::AlignLeft, true},
         {QStringLiteral("MIKTAR"), QStringLiteral("Miktar"),
          [](const QVariant& v) { return v.value<db::Decimal>().toString(u',') + u' '; },
          Qt::AlignRight, false}});
    ds.open();
    EXPECT_EQ(model.rowCount(), 50);
    EXPECT_TRUE(model.canFetchMore({}));
    model.fetchMore({});
    EXPECT_EQ(model.rowCount(), 150);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Miktar"));
    EXPECT_EQ(model.data(model.index(12, 1)).toString(), QStringLiteral("1,3000 "));

    // Row 3 is id 4; the write goes through the dataset's update table and is visible in the same
    // transaction at once.
    EXPECT_TRUE(model.setData(model.index(3, 0), QStringLiteral("Yeni")));
    EXPECT_EQ(db::scalar(tr, QStringLiteral("select ad from t where id = 4")).toString(),
              QStringLiteral("Yeni"));
    EXPECT_FALSE(model.setData(model.index(3, 1), QStringLiteral("9"))); // not editable

    ds.close();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(DatasetModelTest, AnOpenThatFailsEndsTheResetItBeganAndLeavesTheDatasetClosed) {
    db::Transaction tr(db.connection());
    db::Dataset ds(tr);
    // The conversion fails only when the first row is fetched, after the views were told
    // that a reset begins.
    ds.setSelectSql(QStringLiteral("select id, cast(ad as integer) as n from t order by id"));
    db::DatasetModel model(ds);
    model.setColumns({{QStringLiteral("ID"), QStringLiteral("Id"), {}, Qt::AlignLeft, false}});
    int begun = 0;
    int ended = 0;
    QObject::connect(&model, &QAbstractItemModel::modelAboutToBeReset, [&] { ++begun; });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++ended; });
    EXPECT_THROW(ds.open(), db::Error);
    // Each aboutToBeReset must be matched by a reset even when open throws, otherwise attached
    // views would stay in the middle of a reset.
    EXPECT_EQ(begun, ended);
    EXPECT_FALSE(ds.isOpen());
    EXPECT_EQ(model.rowCount(), 0);

    // The same model recovers after the failure: a working select on the same dataset fills it
    // again.
    ds.setSelectSql(QStringLiteral("select id from t order by id"));
    ds.open();
    EXPECT_GT(model.rowCount(), 0);
}
