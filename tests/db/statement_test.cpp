/*
 * Exercises db::Statement and the helpers execute, scalar, exists and nextGeneratorValue against a
 * scratch database. A statement with named parameters is rewritten into positional marks, and the
 * names are collected in mark order; values are then bound by name. The tests check both what
 * reaches the server and what comes back. In each StatementTest, SetUp creates table t before the
 * body opens its own transaction on the same connection. Server failures are expected as db::Error
 * carrying the server's message and codes.
 */
#include "db/decimal.h"
#include "db/error.h"
#include "db/statement.h"
#include "support/scratch_database.h"

#include <QDate>
#include <QTime>

#include <gtest/gtest.h>

// Each :name outside literals and comments becomes ? and is recorded upper-cased, once per
// occurrence. The repeated :id therefore gives three names, ID, NAME, ID, for three marks.
TEST(PositionalSql, NamesBecomeMarksOutsideLiteralsAndComments) {
    QStringList names;
    const QString text = db::Statement::positionalSql(
        QStringLiteral("select ':x', \"A:B\" from t -- :c\n where a=:id and b = :Name /* :d */ "
                       "and c=:id"),
        &names);
    EXPECT_EQ(
        text,
        QStringLiteral("select ':x', \"A:B\" from t -- :c\n where a=? and b = ? /* :d */ and c=?"));
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("ID"), QStringLiteral("NAME"), QStringLiteral("ID")}));
}

class StatementTest : public ::testing::Test {
protected:
    // The columns cover Turkish text in a WIN1254 varchar and a text blob, decimals of three
    // scales (6, 4 and 2 places), a date, a time and a binary blob.
    void SetUp() override {
        db.run(QStringLiteral("create table t (id integer not null primary key, ad varchar(40) "
                              "character set win1254, "
                              "fiyat numeric(18,6), miktar numeric(18,4), tarih date, saat time, "
                              "notlar blob sub_type 1 "
                              "character set win1254, resim blob sub_type 0, kucuk numeric(9,2))"));
    }
    // gtest builds a new fixture object for each test, so each test has its own ScratchDatabase.
    test::ScratchDatabase db;
};

TEST_F(StatementTest, ValuesTravelExactlyBothWays) {
    db::Transaction tr(db.connection());
    const QString turkish = QStringLiteral("Işıklı Çay Şekeri ğüöİ");
    // The length 10 is given explicitly, so the leading zero byte and 0xff are kept. Without a
    // size, the constructor would stop at the first zero byte.
    const QByteArray picture("\x00\x01\xff binary", 10);
    db::execute(tr,
                QStringLiteral(
                    "insert into t (id, ad, fiyat, miktar, tarih, saat, notlar, resim, kucuk) "
                    "values (:id, :ad, :fiyat, :miktar, :tarih, :saat, :notlar, :resim, :kucuk)"),
                {{QStringLiteral("id"), 1},
                 {QStringLiteral("ad"), turkish},
                 {QStringLiteral("fiyat"), QVariant::fromValue(*db::Decimal::parse(u"0,1"))},
                 {QStringLiteral("miktar"), QStringLiteral("12,6")},
                 {QStringLiteral("tarih"), QDate(2026, 2, 28)},
                 {QStringLiteral("saat"), QTime(14, 3, 59)},
                 {QStringLiteral("notlar"), turkish},
                 {QStringLiteral("resim"), picture},
                 {QStringLiteral("kucuk"), 12.35}});
    db::Statement select(
        tr, QStringLiteral("select ad, fiyat + 0.2, miktar, tarih, saat, notlar, resim, "
                           "kucuk, upper(ad collate pxw_turk) from t"));
    select.open();
    ASSERT_TRUE(select.fetch());
    EXPECT_EQ(select.value(0).toString(), turkish);
    EXPECT_EQ(select.value(1).value<db::Decimal>(), *db::Decimal::parse(u"0,3"));
    EXPECT_EQ(select.value(2).value<db::Decimal>().toString(u','), QStringLiteral("12,6000"));
    EXPECT_EQ(select.value(3).toDate(), QDate(2026, 2, 28));
    EXPECT_EQ(select.value(4).toTime(), QTime(14, 3, 59));
    EXPECT_EQ(select.value(5).toString(), turkish);
    EXPECT_EQ(select.value(6).toByteArray(), picture);
    EXPECT_EQ(select.value(7).value<db::Decimal>().toString(), QStringLiteral("12.35"));
    EXPECT_EQ(select.value(8).toString(), QStringLiteral("IŞIKLI ÇAY ŞEKERİ ĞÜÖİ"));
    // The table holds exactly one row, so a second fetch reports the end.
    EXPECT_FALSE(select.fetch());
}

TEST_F(StatementTest, BoundTextNeverChangesTheStatement) {
    db::Transaction tr(db.connection());
    db::execute(tr, QStringLiteral("insert into t (id, ad) values (1, 'Elma')"));
    // Spliced into the statement text, this would make the condition always true and the count 1.
    // Bound as a value, it matches no row.
    const QString hostile = QStringLiteral("x' or '1'='1");
    EXPECT_TRUE(db::scalar(tr, QStringLiteral("select count(*) from t where ad = :ad"),
                           {{QStringLiteral("ad"), hostile}})
                    .toLongLong() == 0);
    // The same text stored through a parameter comes back character for character.
    db::execute(tr, QStringLiteral("insert into t (id, ad) values (2, :ad)"),
                {{QStringLiteral("ad"), hostile}});
    EXPECT_EQ(db::scalar(tr, QStringLiteral("select ad from t where id = 2")).toString(), hostile);
}

TEST_F(StatementTest, ServerErrorsCarryTheServerMessage) {
    db::Transaction tr(db.connection());
    try {
        db::execute(tr, QStringLiteral("select nosuchcolumn from t"));
        FAIL() << "no error";
    } catch (const db::Error& error) {
        // The server names the unknown column in upper case, and the error also carries at least
        // one status code.
        EXPECT_TRUE(error.message().contains(QStringLiteral("NOSUCHCOLUMN"))) << error.what();
        EXPECT_FALSE(error.codes().empty());
    }
}

TEST_F(StatementTest, GeneratorGivesConsecutiveValuesAndRejectsOddNames) {
    db.run(QStringLiteral("create generator gen_t_id"));
    db::Transaction tr(db.connection());
    const qint64 first = db::nextGeneratorValue(tr, QStringLiteral("GEN_T_ID"));
    EXPECT_EQ(db::nextGeneratorValue(tr, QStringLiteral("GEN_T_ID")), first + 1);
    // A name carrying a comma, a parenthesis and a comment mark must end in db::Error.
    EXPECT_THROW(db::nextGeneratorValue(tr, QStringLiteral("GEN_T_ID, 1) from t --")), db::Error);
}

TEST_F(StatementTest, ExistsTellsWhetherASelectFindsARow) {
    db::Transaction tr(db.connection());
    db::execute(tr, QStringLiteral("insert into t (id, ad) values (1, 'Çay')"));
    const QString byName = QStringLiteral("select id from t where ad = :AD");
    EXPECT_TRUE(db::exists(tr, byName, {{QStringLiteral("AD"), QStringLiteral("Çay")}}));
    EXPECT_FALSE(db::exists(tr, byName, {{QStringLiteral("AD"), QStringLiteral("Kahve")}}));
    // exists also works without parameters; a select that finds no row gives false.
    EXPECT_FALSE(db::exists(tr, QStringLiteral("select id from t where 1 = 0")));
}
