// The statements a dataset writes its table with, built from the table, its key and the
// columns of it the select shows.
#include "db/write_statements.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// One case: table, key column, the columns the select shows, and the four expected statements. The
// label names the case in test output.
struct Case {
    const char* label;
    QString table;
    QString key;
    QStringList columns;
    // An empty QString in a statement slot means that statement is not built.
    db::WriteStatements expected;
};

// Test names stay short: the case's label stands for it.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.label;
}

class WriteStatementsTest : public ::testing::TestWithParam<Case> {};

// Compares the four statements one by one, so a failure shows which statement differs.
TEST_P(WriteStatementsTest, BuildsTheStatementsOfTheTable) {
    const Case& c = GetParam();
    const db::WriteStatements built = db::writeStatements(c.table, c.key, c.columns);
    EXPECT_EQ(built.insert, c.expected.insert);
    EXPECT_EQ(built.update, c.expected.update);
    EXPECT_EQ(built.remove, c.expected.remove);
    EXPECT_EQ(built.refresh, c.expected.refresh);
}

// Across the cases, table, key and column names are double-quoted, and table and key are
// upper-cased. Update, delete and refresh find the row by key through :OLD_ID, and the update sets
// every column except the key. An empty key leaves only the insert; no columns leave no insert and
// no update.
const Case cases[] = {
    {"key and columns",
     u"STOK"_s,
     u"ID"_s,
     {u"ID"_s, u"STOK_KODU"_s, u"FIYAT"_s},
     {u"insert into \"STOK\" (\"ID\",\"STOK_KODU\",\"FIYAT\") values (:ID,:STOK_KODU,:FIYAT)"_s,
      u"update \"STOK\" set \"STOK_KODU\"=:STOK_KODU,\"FIYAT\"=:FIYAT where \"ID\"=:OLD_ID"_s,
      u"delete from \"STOK\" where \"ID\"=:OLD_ID"_s,
      u"select * from \"STOK\" where \"ID\"=:OLD_ID"_s}},
    {"names in lower case are written in upper case",
     u"stok"_s,
     u"id"_s,
     {u"ID"_s, u"MINIMUM"_s},
     {u"insert into \"STOK\" (\"ID\",\"MINIMUM\") values (:ID,:MINIMUM)"_s,
      u"update \"STOK\" set \"MINIMUM\"=:MINIMUM where \"ID\"=:OLD_ID"_s,
      u"delete from \"STOK\" where \"ID\"=:OLD_ID"_s,
      u"select * from \"STOK\" where \"ID\"=:OLD_ID"_s}},
    {"only the key: nothing to update",
     u"BARKOD"_s,
     u"ID"_s,
     {u"ID"_s},
     {u"insert into \"BARKOD\" (\"ID\") values (:ID)"_s,
      {},
      u"delete from \"BARKOD\" where \"ID\"=:OLD_ID"_s,
      u"select * from \"BARKOD\" where \"ID\"=:OLD_ID"_s}},
    {"the key not among the columns is still the row's key",
     u"CARI"_s,
     u"ID"_s,
     {u"UNVANI"_s},
     {u"insert into \"CARI\" (\"UNVANI\") values (:UNVANI)"_s,
      u"update \"CARI\" set \"UNVANI\"=:UNVANI where \"ID\"=:OLD_ID"_s,
      u"delete from \"CARI\" where \"ID\"=:OLD_ID"_s,
      u"select * from \"CARI\" where \"ID\"=:OLD_ID"_s}},
    {"no column of the table: no insert or update",
     u"STOK"_s,
     u"ID"_s,
     {},
     {{},
      {},
      u"delete from \"STOK\" where \"ID\"=:OLD_ID"_s,
      u"select * from \"STOK\" where \"ID\"=:OLD_ID"_s}},
    {"no key: rows can only be added",
     u"LOG"_s,
     {},
     {u"ZAMAN"_s, u"METIN"_s},
     {u"insert into \"LOG\" (\"ZAMAN\",\"METIN\") values (:ZAMAN,:METIN)"_s, {}, {}, {}}},
};

// Test names come from the case index, because labels contain spaces, which gtest does not allow
// in parameter names.
INSTANTIATE_TEST_SUITE_P(Cases, WriteStatementsTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // For example, the third case runs as case2.
                             return "case" + std::to_string(info.index);
                         });

} // namespace
