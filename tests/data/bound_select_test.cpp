// A list's search replaces the statement and every parameter of its dataset: a value of an
// earlier search never reaches a later one.
#include "data/bound_select.h"
#include "db/dataset.h"
#include "support/scratch_database.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class BoundSelectTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.run(u"create table stok (id integer not null primary key, stok_kodu varchar(20))"_s);
        for (int i = 1; i <= 3; ++i)
            db.run(u"insert into stok values (%1, 'K%1')"_s.arg(i));
    }

    QStringList codes() {
        list.open();
        list.fetchAll();
        QStringList result;
        for (int row = 0; row < list.recordCount(); ++row)
            result.append(list.value(row, 0).toString());
        return result;
    }

    test::ScratchDatabase db;
    db::Transaction read{db.connection()};
    db::Dataset list{read};
};

// The first search binds a code; the second names a parameter of the same name which its
// builder leaves unbound: NULL, which no code equals.
const data::BoundSelect byCode{u"select stok_kodu from stok where stok_kodu = :KOD order by id"_s,
                               {{u"KOD"_s, u"K2"_s}}};
const data::BoundSelect codeUnbound{
    u"select stok_kodu from stok where stok_kodu = :KOD order by id desc"_s, {}};

TEST_F(BoundSelectTest, ChangingOnlyTheTextCarriesTheOldParameters) {
    // Why a search must not set the text and then only the parameters it has: the dataset
    // keeps what the previous search bound.
    list.setSelectSql(byCode.sql);
    list.setParam(u"KOD"_s, byCode.params.value(u"KOD"_s));
    ASSERT_EQ(codes(), QStringList{u"K2"_s});
    list.setSelectSql(codeUnbound.sql);
    EXPECT_EQ(codes(), QStringList{u"K2"_s});
}

TEST_F(BoundSelectTest, ApplyingASelectReplacesEveryParameter) {
    data::applySelect(list, byCode);
    ASSERT_EQ(codes(), QStringList{u"K2"_s});
    data::applySelect(list, codeUnbound);
    EXPECT_FALSE(list.isOpen());
    EXPECT_EQ(list.selectSql(), codeUnbound.sql);
    EXPECT_FALSE(list.param(u"KOD"_s).isValid());
    EXPECT_TRUE(codes().isEmpty());
}

TEST_F(BoundSelectTest, ApplyingClosesAnOpenDatasetAndNamesAreCaseBlind) {
    data::applySelect(list, byCode);
    ASSERT_EQ(codes(), QStringList{u"K2"_s});
    data::applySelect(list, {codeUnbound.sql, {{u"kod"_s, u"K3"_s}}});
    EXPECT_FALSE(list.isOpen());
    EXPECT_EQ(codes(), QStringList{u"K3"_s});
}

} // namespace
