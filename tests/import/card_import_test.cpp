/*
 * Tests of the stock card and account imports from workbooks. Each test writes an xlsx sheet,
 * builds settings that map import fields to 1-based sheet columns, runs the import on Tr_Edit1 and
 * then reads back the committed cards. With checkCode set, a stock row whose code matches a card
 * exactly updates that card; any other row creates a new card in the chosen group. A bad cell
 * throws db::Error naming its row and column and leaves the database as it was, and cancelling
 * writes nothing. The account settings used here never match codes, so each imported row becomes a
 * new account.
 */
#include "master_fixture.h"
#include "workbook_files.h"

#include "db/error.h"
#include "db/statement.h"
#include "import/card_import.h"
#include "import/workbook.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Stock and account imports into a company with two product groups, two account groups
// and one card ("ABC") that has a group and fields no import column touches.
class CardImportTest : public mastertest::MasterFixture {
protected:
    void SetUp() override {
        MasterFixture::SetUp();
        // Stock groups 1 and 2, account group 5, and card ABC in group 1 with a brand, price 99
        // and tax 18 that imports not mapping those fields must keep.
        executeCommitted(
            u"insert into stok_grup (pr_id, pr_parent, pr_name) values (1, -1, 'Gıda')"_s);
        executeCommitted(
            u"insert into stok_grup (pr_id, pr_parent, pr_name) values (2, 1, 'Çay')"_s);
        executeCommitted(
            u"insert into cari_grup (pr_id, pr_parent, pr_name) values (5, -1, 'Tedarikçi')"_s);
        executeCommitted(
            u"insert into stok (id, stok_grup_id, stok_kodu, stok_adi, marka, satis_fiyat, kdv)"
            " values (gen_id(gen_stok_id, 1), 1, 'ABC', 'Eski Ad', 'Eski Marka', 99, 18)"_s);
    }

    QString sheet(const std::vector<QStringList>& rows) {
        // Each call writes a new file, numbered by the m_sheets counter.
        const QString file = m_files.filePath(u"sayfa%1.xlsx"_s.arg(++m_sheets));
        importtest::writeXlsx(file, rows);
        return file;
    }

    // Stock columns by field: "STOK_KODU=1" etc.; the rest -1.
    static import::ImportSettings
    stockSettings(std::initializer_list<std::pair<const char*, int>> map, int first, int last,
                  bool check = false, std::optional<qint64> group = 2) {
        // Group 2 is the default, so new cards land there unless a test chooses otherwise.
        return settingsFor(import::stockFields(), map, first, last, check, group);
    }
    static import::ImportSettings
    settingsFor(const std::vector<import::ImportField>& fields,
                std::initializer_list<std::pair<const char*, int>> map, int first, int last,
                bool check, std::optional<qint64> group) {
        import::ImportSettings settings;
        // Every field starts unmapped at -1; only the pairs given in map get a column.
        settings.columns.assign(fields.size(), -1);
        // fieldIndex finds a field's position by name in the same field list the import uses.
        for (const auto& [field, column] : map)
            settings.columns[static_cast<std::size_t>(
                import::fieldIndex(fields, QString::fromLatin1(field)))] = column;
        settings.firstRow = first;
        settings.lastRow = last;
        settings.checkCode = check;
        settings.groupId = group;
        return settings;
    }

    import::ImportResult importStock(const QString& file, const import::ImportSettings& settings,
                                     const import::ImportProgress& progress = {}) {
        const auto book = import::Workbook::open(file);
    // The import reads the workbook's first worksheet and writes through Tr_Edit1.
    return import::importStockCards(company.Tr_Edit1, book->firstWorksheet(), settings, progress);
}

// Every card as committed: group|code|name|brand|sales price|tax, in key order.
QStringList
cards() {
    // One string per card; '-' marks a missing value, and the code is bracketed so leading and
    // trailing blanks stay visible.
    return committedColumn(
        u"select coalesce(stok_grup_id, '-') || '|' || coalesce('[' || stok_kodu || ']', '-')"
        " || '|' || coalesce(stok_adi, '-') || '|' || coalesce(marka, '-') || '|' ||"
        " coalesce(cast(satis_fiyat as varchar(30)), '-') || '|' ||"
        " coalesce(cast(kdv as varchar(30)), '-') from stok order by id"_s);
}

test::TempFolder m_files;
int m_sheets = 0;
}; // namespace

TEST_F(CardImportTest, MappedColumnsMakeCardsInTheChosenGroup) {
    // Row 1 is a header and is skipped by starting at row 2; "12,5" is read as 12.5 with a decimal
    // comma, and the empty KDV cell leaves tax unset.
    const QString file = sheet({{u"Kod"_s, u"Ad"_s, u"Fiyat"_s, u"KDV"_s},
                                {u"ÇAY-1"_s, u"Rize Çayı"_s, u"12,5"_s, u"8"_s},
                                {u"ÇAY-2"_s, u"Filiz"_s, u"1250,75"_s, u""_s}});
    const auto result = importStock(
        file,
        stockSettings({{"STOK_KODU", 1}, {"STOK_ADI", 2}, {"SATIS_FIYAT", 3}, {"KDV", 4}}, 2, 3));
    EXPECT_EQ(result.created, 2);
    EXPECT_EQ(result.updated, 0);
    EXPECT_EQ(cards(), (QStringList{u"1|[ABC]|Eski Ad|Eski Marka|99.000000|18.0000"_s,
                                    u"2|[ÇAY-1]|Rize Çayı|-|12.500000|8.0000"_s,
                                    u"2|[ÇAY-2]|Filiz|-|1250.750000|-"_s}));
}

TEST_F(CardImportTest, LastRowBeforeFirstWritesNothingAndCompletes) {
    const QString file = sheet({{u"X"_s}, {u"Y"_s}});
    // A last row of 1 before a first row of 2 gives an empty range: nothing is written, and the
    // result doesn't count as cancelled.
    const auto result = importStock(file, stockSettings({{"STOK_KODU", 1}}, 2, 1, true));
    EXPECT_EQ(result.created + result.updated, 0);
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(cards().size(), 1);
}

TEST_F(CardImportTest, CheckWithoutCodeColumnCreatesEveryRow) {
    const QString file = sheet({{u"ABC"_s, u"Yeni"_s}, {u"ABC"_s, u"Yeni 2"_s}});
    // With the code check on but no code column, no row can match an existing card, so both rows
    // create cards.
    const auto result = importStock(file, stockSettings({{"STOK_ADI", 2}}, 1, 2, true));
    EXPECT_EQ(result.created, 2);
    EXPECT_EQ(cards().size(), 3);
}

TEST_F(CardImportTest, CodeTwiceCreatesThenUpdatesTheSameCard) {
    const QString file = sheet({{u"YENİ-1"_s, u"İlk"_s}, {u"YENİ-1"_s, u"İkinci"_s}});
    // The first row creates YENİ-1 and the second finds it within the same import and updates its
    // name.
    const auto result =
        importStock(file, stockSettings({{"STOK_KODU", 1}, {"STOK_ADI", 2}}, 1, 2, true));
    EXPECT_EQ(result.created, 1);
    EXPECT_EQ(result.updated, 1);
    EXPECT_EQ(cards().last(), u"2|[YENİ-1]|İkinci|-|-|-"_s);
    EXPECT_EQ(cards().size(), 2);
}

TEST_F(CardImportTest, UpdatedCardKeepsUnmappedFieldsAndItsGroup) {
    const QString file = sheet({{u"ABC"_s, u"Yeni Ad"_s, u"7,25"_s}});
    // ABC gets its name and price from the sheet; its brand, its tax and group 1 stay, even though
    // the settings name group 2.
    const auto result =
        importStock(file, stockSettings({{"STOK_KODU", 1}, {"STOK_ADI", 2}, {"SATIS_FIYAT", 3}}, 1,
                                        1, true, 2));
    EXPECT_EQ(result.updated, 1);
    EXPECT_EQ(cards(), QStringList{u"1|[ABC]|Yeni Ad|Eski Marka|7.250000|18.0000"_s});
}

TEST_F(CardImportTest, LetterCaseAndBlanksCountInStockCodes) {
    const QString file = sheet({{u"abc"_s, u"küçük"_s},
                                {u" ABC"_s, u"önde boşluk"_s},
                                {u"ABC "_s, u"sonda boşluk"_s},
                                {u"ABC"_s, u"aynı"_s}});
    const auto result =
        importStock(file, stockSettings({{"STOK_KODU", 1}, {"STOK_ADI", 2}}, 1, 4, true));
    // Codes are compared exactly: "abc", " ABC" and "ABC " each create a card, and only "ABC"
    // updates the existing one.
    EXPECT_EQ(result.created, 3);
    EXPECT_EQ(result.updated, 1);
    EXPECT_EQ(cards(),
              (QStringList{u"1|[ABC]|aynı|Eski Marka|99.000000|18.0000"_s, u"2|[abc]|küçük|-|-|-"_s,
                           u"2|[ ABC]|önde boşluk|-|-|-"_s, u"2|[ABC ]|sonda boşluk|-|-|-"_s}));
}

TEST_F(CardImportTest, EmptyRowMakesACardWithOnlyItsGroup) {
    const QString file = sheet({{u"K1"_s, u"Bir"_s}, {}, {u"K3"_s, u"Üç"_s}});
    const auto result =
        importStock(file, stockSettings({{"STOK_KODU", 1}, {"STOK_ADI", 2}}, 1, 3, true));
    // A blank row still creates a card, with nothing set but its group.
    EXPECT_EQ(result.created, 3);
    EXPECT_EQ(cards().at(2), u"2|-|-|-|-|-"_s);
}

TEST_F(CardImportTest, BadNumberInRow17LeavesTheDatabaseAsBefore) {
    std::vector<QStringList> rows;
    // Twenty rows with the purchase price in column 11; row 17 holds "abc" there.
    for (int row = 1; row <= 20; ++row)
        rows.push_back({u"K%1"_s.arg(row),
                        u"Ad"_s,
                        {},
                        {},
                        {},
                        {},
                        {},
                        {},
                        {},
                        {},
                        row == 17 ? u"abc"_s : u"1,5"_s});
    // The first row now updates ABC, so the failed import must also undo an update, not only
    // insertions.
    rows[0][0] = u"ABC"_s; // the first row would update the existing card
    const QString file = sheet(rows);
    const QStringList before = cards();
    try {
        importStock(file, stockSettings({{"STOK_KODU", 1}, {"STOK_ADI", 2}, {"ALIS_FIYAT", 11}}, 1,
                                        20, true));
        FAIL() << "the import went through";
    } catch (const db::Error& error) {
        // The message names row 17 and column 11, along with its letter K.
        EXPECT_EQ(error.message(), u"Satır 17, Kolon 11 (K): 'abc' sayıya çevrilemez."_s);
    }
    EXPECT_EQ(cards(), before);
    // Nothing is left pending in the cards' transaction either.
    EXPECT_EQ(db::scalar(company.Tr_Edit1, u"select count(*) from stok"_s).toInt(), 1);
    EXPECT_EQ(db::scalar(company.Tr_Edit1, u"select stok_adi from stok"_s).toString(),
              u"Eski Ad"_s);
}

TEST_F(CardImportTest, TextLongerThanItsFieldNamesRowAndColumn) {
    // 51 characters is one more than STOK_KODU holds, so row 2, column A is named in the error.
    const QString file = sheet({{u"K1"_s}, {QString(51, u'X')}});
    try {
        importStock(file, stockSettings({{"STOK_KODU", 1}}, 1, 2));
        FAIL() << "the import went through";
    } catch (const db::Error& error) {
        EXPECT_EQ(
            error.message(),
            u"Satır 2, Kolon 1 (A): '%1' STOK_KODU alanına sığmıyor (en çok 50 karakter)."_s.arg(
                QString(51, u'X')));
    }
    EXPECT_EQ(cards().size(), 1);
}

TEST_F(CardImportTest, CancelWritesNothing) {
    const QString file = sheet({{u"K1"_s}, {u"K2"_s}, {u"K3"_s}});
    // The progress callback returns false once two rows are done, which cancels the import, and
    // even the rows already read are not written.
    const auto result = importStock(file, stockSettings({{"STOK_KODU", 1}}, 1, 3),
                                    [](int done, int) { return done < 2; });
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(cards().size(), 1);
    EXPECT_EQ(db::scalar(company.Tr_Edit1, u"select count(*) from stok"_s).toInt(), 1);
}

TEST_F(CardImportTest, EveryStockFieldFromItsColumn) {
    QStringList row;
    // Numeric fields get "N,5" and text fields "TN", where N is the column number, so each stored
    // value shows which column it came from.
    for (int column = 1; column <= 20; ++column)
        row << (import::stockFields()[static_cast<std::size_t>(column - 1)].numeric
                    ? u"%1,5"_s.arg(column)
                    : u"T%1"_s.arg(column));
    const QString file = sheet({row});
    import::ImportSettings settings = stockSettings({}, 1, 1);
    // Each of the 20 fields is read from its own column, field 1 from column 1 and so on.
    for (int column = 1; column <= 20; ++column)
        settings.columns[static_cast<std::size_t>(column - 1)] = column;
    importStock(file, settings);
    // The numbers show each column's scale: KDV 10.5000 with four decimals, ALIS_FIYAT 11.500000
    // with six.
    EXPECT_EQ(
        committedColumn(
            u"select stok_kodu || stok_adi || barkod || uretici_kodu || uretici || stok_tipi ||"
            " marka || model || birim || kdv || alis_fiyat || satis_fiyat || ozelkod1 ||"
            " ozelkod2 || ozelkod3 || agirlik || raf || goz || \"MINIMUM\" || maksimum"
            " from stok where id = 2"_s),
        QStringList{
            u"T1T2T3T4T5T6T7T8T910.500011.50000012.500000T13T14T1516.5000T17T1819.500020.5000"_s});
}

// Accounts.
class AccountImportTest : public CardImportTest {
protected:
    static import::ImportSettings
    accountSettings(std::initializer_list<std::pair<const char*, int>> map, int first, int last) {
        // Accounts go into group 5, with no code check.
        return settingsFor(import::accountFields(), map, first, last, false, 5);
    }
    import::ImportResult importAccounts(const QString& file,
                                        const import::ImportSettings& settings) {
        const auto book = import::Workbook::open(file);
    return import::importAccounts(company.Tr_Edit1, book->firstWorksheet(), settings);
} QStringList accounts() {
    return committedColumn(u"select coalesce(cari_grup_id, '-') || '|' || coalesce(kodu, '-') ||"
                           " '|' || coalesce(unvani, '-') || '|' || coalesce(telefon_1, '-') ||"
                           " '|' || coalesce(i_eposta, '-') from cari order by id"_s);
}
}
;

TEST_F(AccountImportTest, OnlyTheTitleColumn) {
    const QString file =
        sheet({{u"C1"_s, u"Yılmaz Ticaret"_s, u"0212"_s}, {u"C2"_s, u"Öz Gıda"_s}});
    // Only the title is mapped, so the code column is ignored and each account's code stays unset.
    const auto result = importAccounts(file, accountSettings({{"UNVANI", 2}}, 1, 2));
    EXPECT_EQ(result.created, 2);
    EXPECT_EQ(accounts(), (QStringList{u"5|-|Yılmaz Ticaret|-|-"_s, u"5|-|Öz Gıda|-|-"_s}));
}

TEST_F(AccountImportTest, WithoutTitleAndTwiceMakesEveryAccountAgain) {
    const QString file = sheet({{u"C1"_s, u"x"_s, u"0212 555 11 22"_s, u"a@b.com.tr"_s}});
    const auto settings = accountSettings({{"KODU", 1}, {"TELEFON_1", 3}, {"I_EPOSTA", 4}}, 1, 1);
    // Importing the same file twice makes the same account twice, since accounts are never matched
    // by code.
    importAccounts(file, settings);
    importAccounts(file, settings);
    EXPECT_EQ(accounts(), (QStringList{u"5|C1|-|0212 555 11 22|a@b.com.tr"_s,
                                       u"5|C1|-|0212 555 11 22|a@b.com.tr"_s}));
}

TEST_F(AccountImportTest, LastRowBeforeFirstMakesNone) {
    const QString file = sheet({{u"x"_s}});
    // Rows 3 to 2 form an empty range, so no account is made.
    EXPECT_EQ(importAccounts(file, accountSettings({{"UNVANI", 1}}, 3, 2)).created, 0);
    EXPECT_TRUE(accounts().isEmpty());
}

} // namespace
