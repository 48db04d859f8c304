// The account list's select: its text and bound values for every combination of filters,
// and the rows it finds in a real company database - Turkish letter case in titles, quotes
// and LIKE wildcards typed into the filters, groups without their sub-groups, orderings.
#include "master/account_list_query.h"
#include "master_fixture.h"

#include "db/dataset.h"
#include "db/transaction.h"

#include <ostream>

using namespace Qt::StringLiterals;

namespace {

using master::AccountListFilter;
using master::accountListStatement;

// Every expected statement begins with this text. The left outer join keeps accounts that have no
// group, so C010, whose group is NULL, is still found in the row tests below.
const QString selectPart = u"SELECT cari.*,cari_grup.pr_name from CARI "
                           u"left outer join cari_grup on (cari.cari_grup_id = cari_grup.pr_id) "_s;
// The typed code arrives already upper-cased on the client, and only upper(kodu) runs on the
// server. The 52 is a 50-character code plus the two % wrapped around it.
const QString codeCondition =
    u"upper(kodu) LIKE CAST(:KODU AS VARCHAR(52) CHARACTER SET WIN1254)"_s;
// Both sides are upper-cased under the Turkish collation, so i meets İ and ı meets I. The 252 is a
// 250-character title plus its two %.
const QString titleCondition =
    u"upper(UNVANI collate pxw_turk) LIKE UPPER(CAST(:UNVANI AS VARCHAR(252) CHARACTER SET "
    u"WIN1254) collate pxw_Turk)"_s;
// A plain equality on the group key, which is why a parent group's filter leaves out the accounts
// of its sub-groups.
const QString groupCondition = u"CARI_GRUP_ID = :GRUP_ID"_s;

// One filter combination, with the exact statement text and parameter map it must produce; the
// name becomes the test's name.
struct TextCase {
    const char* name;
    // Filled in the order code, title, optional group key, ordering. A default filter orders by
    // code, 2 orders by title, and 0 or 3 leaves the rows unordered.
    AccountListFilter filter;
    QString sql;
    QVariantMap params;
};

// Lets failure messages show the case's name instead of gtest's dump of the struct's bytes.
void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

class AccountListStatementText : public ::testing::TestWithParam<TextCase> {};

TEST_P(AccountListStatementText, KeepsTheShapeAndBindsWhatWasTyped) {
    const TextCase& c = GetParam();
    const data::BoundSelect statement = accountListStatement(c.filter);
    // The text is compared character for character, so even a changed space or a change in keyword
    // case fails here.
    EXPECT_EQ(statement.sql, c.sql);
    EXPECT_EQ(statement.params, c.params);
}

// Conditions are joined with " and " in the order code, title, group, and each text gets % on both
// sides. Nothing typed is escaped: "ab-çiı1" binds as "%AB-çIı1%" (only a, b and i change), "x_%"
// binds as "%X_%%", and a quote or "OR 1=1" stays inside the bound value. A group key of 0 still
// adds the group condition; only std::nullopt leaves it out.
INSTANTIATE_TEST_SUITE_P(
    Filters, AccountListStatementText,
    ::testing::Values(
        TextCase{"NoFilterByCode", {}, selectPart + u" order by kodu collate pxw_turk"_s, {}},
        TextCase{"NoFilterByTitle",
                 {{}, {}, std::nullopt, 2},
                 selectPart + u" order by UNVANI collate pxw_turk"_s,
                 {}},
        TextCase{"NoFilterUnordered", {{}, {}, std::nullopt, 0}, selectPart, {}},
        TextCase{"UnknownOrderingIsUnordered", {{}, {}, std::nullopt, 3}, selectPart, {}},
        TextCase{"CodeUpperCasedOnlyFromAToZ",
                 {u"ab-çiı1"_s, {}, std::nullopt, 1},
                 selectPart + u" where "_s + codeCondition + u" order by kodu collate pxw_turk"_s,
                 {{u"KODU"_s, u"%AB-çIı1%"_s}}},
        TextCase{"CodeOtherLettersUnchanged",
                 {u"İéß"_s, {}, std::nullopt, 0},
                 selectPart + u" where "_s + codeCondition,
                 {{u"KODU"_s, u"%İéß%"_s}}},
        TextCase{"CodeWildcardsKept",
                 {u"x_%"_s, {}, std::nullopt, 0},
                 selectPart + u" where "_s + codeCondition,
                 {{u"KODU"_s, u"%X_%%"_s}}},
        TextCase{"TitleAsTyped",
                 {{}, u"a'b"_s, std::nullopt, 1},
                 selectPart + u" where "_s + titleCondition + u" order by kodu collate pxw_turk"_s,
                 {{u"UNVANI"_s, u"%a'b%"_s}}},
        TextCase{"TitleThatLooksLikeSql",
                 {{}, u"%' OR 1=1 --"_s, std::nullopt, 0},
                 selectPart + u" where "_s + titleCondition,
                 {{u"UNVANI"_s, u"%%' OR 1=1 --%"_s}}},
        TextCase{"GroupOnly",
                 {{}, {}, 7, 1},
                 selectPart + u" where "_s + groupCondition + u" order by kodu collate pxw_turk"_s,
                 {{u"GRUP_ID"_s, qint64(7)}}},
        TextCase{"EveryFilterInOrder",
                 {u"c"_s, u"Gıda"_s, 3, 2},
                 selectPart + u" where "_s + codeCondition + u" and "_s + titleCondition +
                     u" and "_s + groupCondition + u" order by UNVANI collate pxw_turk"_s,
                 {{u"KODU"_s, u"%C%"_s}, {u"UNVANI"_s, u"%Gıda%"_s}, {u"GRUP_ID"_s, qint64(3)}}},
        TextCase{"TitleAndGroupWithoutCode",
                 {{}, u"x"_s, 0, 0},
                 selectPart + u" where "_s + titleCondition + u" and "_s + groupCondition,
                 {{u"UNVANI"_s, u"%x%"_s}, {u"GRUP_ID"_s, qint64(0)}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The statement run on a company database holding a few accounts in two groups, one of
// them a sub-group of the other.
class AccountListStatementRows : public mastertest::MasterFixture {
protected:
    void SetUp() override {
        MasterFixture::SetUp();
        // Group 1 is at the top level (parent -1) and group 2 is its sub-group, for the group-only
        // test.
        executeCommitted(u"insert into cari_grup (pr_id, pr_parent, pr_name) "
                         u"values (1, -1, 'Toptancılar')"_s);
        executeCommitted(u"insert into cari_grup (pr_id, pr_parent, pr_name) "
                         u"values (2, 1, 'İthalatçılar')"_s);
        // The codes mix letter case and the LIKE wildcards, and the titles hold Turkish letters,
        // quotes and SQL-looking text. A '' inside a literal stores one quote, so row 3's title is
        // a'b Ticaret.
        for (const char16_t* row : {
                 u"1, 'C001', 'İSTANBUL GIDA LTD', 1",
                 u"2, 'c002', 'ışık elektrik', 2",
                 u"3, 'C010', 'a''b Ticaret', NULL",
                 u"4, 'X%1', '100% Pamuk', 1",
                 u"5, 'X_2', 'Çam Kereste', NULL",
                 u"6, 'XY3', 'Firma %'' OR 1=1 -- Ltd', NULL",
                 u"7, 'D1', 'Cam Evi', NULL",
                 u"8, 'ikram', 'Dal Ltd', NULL",
             })
            executeCommitted(u"insert into cari (id, kodu, unvani, cari_grup_id) values (%1)"_s.arg(
                QString::fromUtf16(row)));
    }

    // The codes of the rows found, in the order the statement gives them.
    QStringList codes(const AccountListFilter& filter) {
        const data::BoundSelect statement = accountListStatement(filter);
        // The select runs on the list transaction, which sees only what executeCommitted has
        // committed.
        db::Dataset rows(company.Tr_List);
        rows.setSelectSql(statement.sql);
        // Each named value of the statement is bound by its key.
        for (auto it = statement.params.begin(); it != statement.params.end(); ++it)
            rows.setParam(it.key(), it.value());
        rows.open();
        // All rows are fetched before recordCount is read, so the count covers the whole result.
        rows.fetchAll();
        QStringList found;
        for (int row = 0; row < rows.recordCount(); ++row)
            found.append(rows.value(row, rows.fieldIndex(u"KODU"_s)).toString());
        return found;
    }

    // For checks where the set of codes matters and not their order. QStringList::sort compares
    // code points, so '%' < 'Y' < '_' gives X%1, XY3, X_2.
    QStringList sortedCodes(const AccountListFilter& filter) {
        QStringList found = codes(filter);
        found.sort();
        return found;
    }

    // Both helpers order by code, which fixes the order in which the expected lists are written.
    static AccountListFilter title(const QString& text) { return {{}, text, std::nullopt, 1}; }
    static AccountListFilter code(const QString& text) { return {text, {}, std::nullopt, 1}; }
};

TEST_F(AccountListStatementRows, TitleMatchIgnoresTurkishLetterCase) {
    // The lower-case dotted i typed here upper-cases to İ, which is what İSTANBUL holds.
    EXPECT_EQ(codes(title(u"istanbul gıda"_s)), QStringList{u"C001"_s});
    EXPECT_EQ(codes(title(u"İstanbul"_s)), QStringList{u"C001"_s});
    // The stored ışık upper-cases to IŞIK under the Turkish collation.
    EXPECT_EQ(codes(title(u"IŞIK"_s)), QStringList{u"c002"_s});
    // Ç is a letter of its own, so Cam Evi (D1) is not found.
    EXPECT_EQ(codes(title(u"ÇAM"_s)), QStringList{u"X_2"_s});
    // Dotted and dotless i are different letters in Turkish.
    EXPECT_EQ(codes(title(u"isik"_s)), QStringList{});
    EXPECT_EQ(codes(title(u"ıstanbul"_s)), QStringList{});
}

TEST_F(AccountListStatementRows, QuotesAndSqlInATitleAreJustText) {
    EXPECT_EQ(codes(title(u"a'b"_s)), QStringList{u"C010"_s});
    // The bound value %%' OR 1=1 --% is only a pattern, and it finds the one title that contains
    // that text.
    EXPECT_EQ(codes(title(u"%' OR 1=1 --"_s)), QStringList{u"XY3"_s});
    // The two titles that hold a quote, C010 and XY3, in code order.
    EXPECT_EQ(codes(title(u"'"_s)), (QStringList{u"C010"_s, u"XY3"_s}));
    // Upper-cased to ' OR ''=' and bound as a value, it matches no code at all.
    EXPECT_EQ(codes(code(u"' or ''='"_s)), QStringList{});
}

TEST_F(AccountListStatementRows, WildcardsKeepTheirLikeMeaning) {
    // "%" matches any run of characters, "_" any one character.
    EXPECT_EQ(sortedCodes(code(u"x%"_s)), (QStringList{u"X%1"_s, u"XY3"_s, u"X_2"_s}));
    // "%X_%" means an X followed by any one character.
    EXPECT_EQ(sortedCodes(code(u"x_"_s)), (QStringList{u"X%1"_s, u"XY3"_s, u"X_2"_s}));
    // "%_%" matches any non-empty code, so all eight accounts are found.
    EXPECT_EQ(sortedCodes(code(u"_"_s)).size(), 8);
    // "%100%%" finds only 100% Pamuk.
    EXPECT_EQ(codes(title(u"100%"_s)), QStringList{u"X%1"_s});
}

TEST_F(AccountListStatementRows, CodeMatchesAnyLetterCaseStored) {
    // upper(kodu) on the server, the typed code upper-cased from a to z on the client.
    EXPECT_EQ(codes(code(u"c0"_s)), (QStringList{u"C001"_s, u"c002"_s, u"C010"_s}));
    // The client leaves IKR as it is. upper(kodu) carries no Turkish collation, and the expected
    // row shows the stored i of ikram comparing as I.
    EXPECT_EQ(codes(code(u"IKR"_s)), QStringList{u"ikram"_s});
}

TEST_F(AccountListStatementRows, GroupMeansThatGroupOnly) {
    // Group 1 holds C001 and X%1; c002, which is in sub-group 2, is not included.
    EXPECT_EQ(codes({{}, {}, 1, 1}), (QStringList{u"C001"_s, u"X%1"_s}));
    EXPECT_EQ(codes({{}, {}, 2, 1}), QStringList{u"c002"_s});
    // The code and group conditions must both hold: of group 1's accounts, only X%1 contains an X.
    EXPECT_EQ(codes({u"x"_s, {}, 1, 1}), QStringList{u"X%1"_s});
}

TEST_F(AccountListStatementRows, OrdersUnderTheTurkishCollation) {
    // C before Ç before D, which a plain WIN1254 order would not give.
    EXPECT_EQ(
        codes({{}, u"a"_s, std::nullopt, 2}),
        (QStringList{u"X%1"_s, u"C010"_s, u"D1"_s, u"X_2"_s, u"ikram"_s, u"XY3"_s, u"C001"_s}));
    // Codes in any letter case, in one order.
    EXPECT_EQ(codes({}).mid(0, 5),
              (QStringList{u"C001"_s, u"c002"_s, u"C010"_s, u"D1"_s, u"ikram"_s}));
    // No order is promised without an ordering, so only the count is checked.
    const QStringList unordered = codes({{}, {}, std::nullopt, 0});
    EXPECT_EQ(unordered.size(), 8);
}

TEST_F(AccountListStatementRows, LongestTypedTextsStillRun) {
    // The filters take as many characters as the columns hold.
    executeCommitted(u"insert into cari (id, kodu, unvani) values (9, '%1', '%2')"_s.arg(
        QString(50, u'K'), QString(250, u'Ş')));
    // Fifty k's upper-case to fifty K's; with the two % the value is 52 characters, exactly what
    // the cast allows.
    EXPECT_EQ(codes(code(QString(50, u'k'))), QStringList{QString(50, u'K')});
    // Two hundred and fifty ş's bind as 252 characters and match the stored Ş's under the Turkish
    // upper-casing.
    EXPECT_EQ(codes(title(QString(250, u'ş'))), QStringList{QString(50, u'K')});
}

} // namespace
