// Two program copies on one database, as two connections (through the server in the
// "sunucu." run): a change one copy has committed is never written over by the other.
#include "db/connection.h"
#include "db/dataset.h"
#include "db/decimal.h"
#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/scratch_database.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

QString q(const char* text) {
    return QString::fromUtf8(text);
}

QString failureText(const std::function<void()>& action) {
    try {
        action();
    } catch (const db::Error& error) {
        return error.message();
    }
    return {};
}

// One copy: its own connection, edit transaction and stock card dataset.
struct Copy {
    explicit Copy(const QString& path) {
        connection.setDatabaseName(path);
        connection.open();
        card.setSelectSql(q("select * from stok order by id"));
        card.setUpdateTable(q("STOK"), q("ID"));
        card.open();
    }
    db::Connection connection;
    db::Transaction edit{connection};
    db::Dataset card{edit};
};

class TwoEditorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.run(q("create table stok (id integer not null primary key, model varchar(20) "
                 "character set win1254, fiyat numeric(18,6))"));
        db.run(q("insert into stok (id, model, fiyat) values (1, 'Eski', 10)"));
        db.connection().close();
    }

    QVariant stored(const char* column) {
        db::Connection reader;
        reader.setDatabaseName(db.path());
        reader.open();
        db::Transaction tr(reader);
        return db::scalar(tr, q("select %1 from stok where id = 1").arg(q(column)));
    }

    test::ScratchDatabase db;
};

TEST_F(TwoEditorsTest, ChangeSavedByOneCopyIsNotLostWhenTheOtherSavesLater) {
    Copy a(db.path());
    Copy b(db.path()); // both show the card as it was
    b.card.edit();
    b.card.setValue(q("FIYAT"), 25);
    b.card.post();
    b.edit.commitRetaining();

    // A's screen still shows the old price: starting to edit reads the card again.
    const QString told = failureText([&] { a.card.edit(); });
    EXPECT_TRUE(told.startsWith(q("Bu kayıt, ekranda gösterildikten sonra başka bir kullanıcı")))
        << qPrintable(told);
    EXPECT_EQ(a.card.state(), db::Dataset::State::Browse);
    EXPECT_EQ(a.card.value(q("FIYAT")).value<db::Decimal>(), db::Decimal::fromInteger(25));

    a.card.edit(); // now from what is stored
    a.card.setValue(q("MODEL"), q("Yeni"));
    a.card.post();
    a.edit.commitRetaining();
    EXPECT_EQ(stored("model").toString(), q("Yeni"));
    EXPECT_EQ(stored("fiyat").value<db::Decimal>(), db::Decimal::fromInteger(25));
}

TEST_F(TwoEditorsTest, SecondEditorIsToldAtOnceAndMayEditOnceTheFirstHasSaved) {
    Copy a(db.path());
    Copy b(db.path());
    a.card.edit();
    a.card.setValue(q("MODEL"), q("A'nın"));

    const QString told = failureText([&] { b.card.edit(); });
    EXPECT_TRUE(
        told.startsWith(q("Bu kayıt şu anda başka bir kullanıcı tarafından değiştiriliyor")))
        << qPrintable(told);
    EXPECT_TRUE(told.contains(q("Ayrıntılar:")));
    EXPECT_EQ(b.card.state(), db::Dataset::State::Browse);

    a.card.post();
    a.edit.commitRetaining();                                    // the lock goes with the commit
    EXPECT_FALSE(failureText([&] { b.card.edit(); }).isEmpty()); // told the card changed
    b.card.edit();
    b.card.setValue(q("FIYAT"), 30);
    b.card.post();
    b.edit.commitRetaining();
    EXPECT_EQ(stored("model").toString(), q("A'nın"));
    EXPECT_EQ(stored("fiyat").value<db::Decimal>(), db::Decimal::fromInteger(30));
}

TEST_F(TwoEditorsTest, CancelledEditFreesTheRecordWithTheRollback) {
    Copy a(db.path());
    Copy b(db.path());
    a.card.edit();
    a.card.cancel();
    a.edit.rollbackRetaining();
    b.card.edit();
    b.card.setValue(q("MODEL"), q("B'nin"));
    b.card.post();
    b.edit.commitRetaining();
    EXPECT_EQ(stored("model").toString(), q("B'nin"));
}

TEST_F(TwoEditorsTest, RecordDeletedByTheOtherCopyIsToldSo) {
    Copy a(db.path());
    Copy b(db.path());
    b.card.remove();
    b.edit.commitRetaining();
    EXPECT_TRUE(failureText([&] { a.card.edit(); }).contains(q("silinmiş")));
}

} // namespace
