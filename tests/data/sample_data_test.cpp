/*
 * Tests the EAN-13 check digit helpers and the two generators that fill a copied company database.
 * fillDemoData writes a small, consistent company, and fillTestData writes a requested number of
 * stock cards and lines. Both take a file path rather than the fixture's connection, so the
 * fixture opens its connection only after the fill. The results are then checked through SQL
 * counts and lists.
 */
#include "data/demo_data.h"
#include "data/ean13_check_digit.h"
#include "data/schema_scripts.h"
#include "data/test_data.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/temp_databases.h"

#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;

// Readable failure messages for Qt strings.
[[maybe_unused]] static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The first of twelve digits weighs 1, the second 3, and so on; the check digit is ten minus the
// last digit of the sum, with 10 becoming 0, e.g. a sum of 89 gives 1. Any length other than
// twelve, or a non-digit, gives -1.
TEST(Ean13CheckDigit, WeightsOneAndThreeFromTheLeft) {
    const std::vector<std::pair<QString, int>> cases{
        {u"400638133393"_s, 1},                           // 4006381333931
        {u"590123412345"_s, 7},                           // 5901234123457
        {u"869000000000"_s, 5},                           // 8 + 18 + 9 = 35 -> 5
        {u"000000000000"_s, 0},   {u"40063813339"_s, -1}, // eleven digits
        {u"4006381333931"_s, -1},                         // thirteen
        {u"40063813339a"_s, -1},
    };
    for (const auto& [digits, check] : cases)
        EXPECT_EQ(data::ean13CheckDigit(digits), check) << digits.toStdString();
    EXPECT_EQ(data::withEan13CheckDigit(u"590123412345"), u"5901234123457"_s);
    // Eleven digits give no check digit, so the result is an empty string.
    EXPECT_EQ(data::withEan13CheckDigit(u"59012341234"), QString());
}

class SampleDataTest : public ::testing::Test {
protected:
    // Each test starts from its own copy of the company database in a temporary folder.
    void SetUp() override { path = test::copyOfCompanyDatabase(folder.filePath(u"DATA.FDB"_s)); }

    void open() {
        connection.setDatabaseName(path);
        connection.open();
    }

    // The single value of sql, read as an integer.
    qint64 number(const QString& sql) { return db::scalar(tr, sql).toLongLong(); }

    QStringList texts(const QString& sql) {
        db::Statement select(tr, sql);
        select.open();
        QStringList result;
        while (select.fetch())
            result << select.value(0).toString();
        return result;
    }

    test::TempFolder folder;
    QString path;
    db::Connection connection;
    db::Transaction tr{connection};
};

TEST_F(SampleDataTest, DemoDataIsAConsistentSmallCompany) {
    data::fillDemoData(path);
    open();

    const qint64 stocks = number(u"select count(*) from stok"_s);
    EXPECT_GE(stocks, 200);
    EXPECT_LE(stocks, 500);
    // Every main and extra barcode is a valid EAN-13.
    for (const QString& barcode :
         texts(u"select barkod from stok union all select barkod from barkod"_s)) {
        ASSERT_EQ(barcode.size(), 13) << barcode.toStdString();
        // Recomputes each check digit from the first twelve digits and compares it with the last
        // one.
        EXPECT_EQ(data::ean13CheckDigit(QStringView(barcode).left(12)), barcode.back().digitValue())
            << barcode.toStdString();
    }
    // union drops duplicates and union all does not, so equal counts mean no barcode repeats
    // within or between stok and barkod.
    EXPECT_EQ(
        number(u"select count(*) from (select barkod from stok union select barkod from barkod)"_s),
        number(
            u"select (select count(*) from stok) + (select count(*) from barkod) from rdb$database"_s));
    // At least one extra barcode is a Koli unit with a multiplier above 1.
    EXPECT_GT(number(u"select count(*) from barkod where birim = 'Koli' and katsayi > 1"_s), 0);

    // Some stocks, not most, are below their minimum; no warehouse holds less than nothing.
    const qint64 below =
        number(u"select count(*) from stok where coalesce((select "
               u"sum(islem_satir.giris-islem_satir.cikis) "
               u"from islem_satir where islem_satir.stok_id = stok.id), 0) < stok.minimum"_s);
    EXPECT_GT(below, 0);
    // Below minimum means at least one card but fewer than a third of them.
    EXPECT_LT(below, stocks / 3);
    EXPECT_EQ(number(u"select count(*) from (select stok_id, depo_id from islem_satir "
                     u"group by stok_id, depo_id having sum(giris - cikis) < 0)"_s),
              0);

    // The cold store's cards follow lots and expiry dates: every line of them names its lot,
    // issues took the lots first-expiring-first so that none went below nothing, and some
    // lot on hand expires within the month.
    EXPECT_GT(number(u"select count(*) from stok where lot_takibi and skt_takibi"_s), 0);
    EXPECT_EQ(number(u"select count(*) from islem_satir s join stok k on k.id = s.stok_id "
                     u"where k.lot_takibi and (s.lot_no is null or s.son_kullanma is null)"_s),
              0);
    EXPECT_EQ(number(u"select count(*) from (select stok_id, depo_id, lot_no from islem_satir "
                     u"where lot_no is not null group by 1, 2, 3 "
                     u"having sum(giris - cikis) < 0)"_s),
              0);
    // Read from lot_bakiye: some lot with positive stock must expire within 30 days of today.
    EXPECT_GT(number(u"select count(*) from (select stok_id, depo_id, lot_no from lot_bakiye "
                     u"where son_kullanma <= current_date + 30 group by 1, 2, 3 "
                     u"having sum(giris - cikis) > 0)"_s),
              0);

    // Receipts, issues and a transfer with its receiving lines.
    EXPECT_GT(number(u"select count(*) from islem where giris_cikis = 1"_s), 0);
    EXPECT_GT(number(u"select count(*) from islem where giris_cikis = 2 and transfer is null"_s),
              0);
    // Exactly one transfer document, and its issuing (transfer 1) and receiving (transfer 2) lines
    // come in equal numbers.
    EXPECT_EQ(number(u"select count(*) from islem where transfer = 1"_s), 1);
    EXPECT_GT(number(u"select count(*) from islem_satir where transfer = 1"_s), 0);
    EXPECT_EQ(number(u"select count(*) from islem_satir where transfer = 1"_s),
              number(u"select count(*) from islem_satir where transfer = 2"_s));
    EXPECT_EQ(number(u"select count(*) from islem_satir s where not exists "
                     u"(select 1 from islem i where i.id = s.islem_id)"_s),
              0);

    // Trees hang from -1, and every other parent exists.
    for (const QString& tree : {u"stok_grup"_s, u"cari_grup"_s}) {
        EXPECT_GT(number(u"select count(*) from %1 where pr_parent = -1"_s.arg(tree)), 0);
        // Any parent other than -1 must be the pr_id of a row in the same table.
        EXPECT_EQ(number(u"select count(*) from %1 g where g.pr_parent <> -1 and not exists "
                         u"(select 1 from %1 p where p.pr_id = g.pr_parent)"_s.arg(tree)),
                  0);
    }
    // The single tanimlar row is 2 / 0 / Merkez Depo: para_ondalik, miktar_ondalik and the name of
    // the depot its depo_id points to.
    EXPECT_EQ(texts(u"select para_ondalik || '/' || miktar_ondalik || '/' || d.depo_adi "
                    u"from tanimlar t join depo d on d.id = t.depo_id"_s),
              QStringList{u"2/0/Merkez Depo"_s});
    for (const QString& name : {u"Adet"_s, u"Kg"_s, u"Koli"_s, u"Paket"_s, u"Litre"_s})
        EXPECT_EQ(texts(u"select birim from birim where birim = '%1'"_s.arg(name)),
                  QStringList{name});
}

TEST_F(SampleDataTest, DemoDataGoesOnlyIntoAnEmptyCompany) {
    data::fillDemoData(path);
    // A second fill of the same file throws db::Error, and the first fill's single tanimlar row is
    // all that remains.
    EXPECT_THROW(data::fillDemoData(path), db::Error);
    open();
    EXPECT_EQ(number(u"select count(*) from tanimlar"_s), 1);
}

TEST_F(SampleDataTest, DemoDataTakesThePlaceOfTheNewCompanySettings) {
    QFile::remove(path);
    // createCompanyTemplate makes a new file with its own settings; after the demo fill there is
    // still one tanimlar row, pointing at the one Merkez Depo.
    data::createCompanyTemplate(path);
    data::fillDemoData(path);
    open();
    EXPECT_EQ(number(u"select count(*) from tanimlar"_s), 1);
    EXPECT_EQ(number(u"select count(*) from depo where depo_adi = 'Merkez Depo'"_s), 1);
    EXPECT_EQ(number(u"select count(*) from tanimlar t join depo d on d.id = t.depo_id"_s), 1);
}

TEST_F(SampleDataTest, TestDataWritesExactlyTheLinesAskedForAndKeepsForcedWrites) {
    // 40 new cards and exactly 777 lines: an odd count that transfer pairs alone cannot make up,
    // yet issuing and receiving lines still match.
    data::fillTestData(path, 40, 777);
    open();
    EXPECT_EQ(number(u"select count(*) from stok"_s), 40);
    EXPECT_EQ(number(u"select count(*) from islem_satir"_s), 777);
    EXPECT_EQ(number(u"select count(*) from islem_satir where transfer = 1"_s),
              number(u"select count(*) from islem_satir where transfer = 2"_s));
    EXPECT_EQ(number(u"select count(*) from islem_satir s where not exists "
                     u"(select 1 from stok where stok.id = s.stok_id) or not exists "
                     u"(select 1 from islem i where i.id = s.islem_id)"_s),
              0);
    EXPECT_EQ(number(u"select count(*) from stok where char_length(barkod) <> 13"_s), 0);
    // mon$forced_writes 1 means the file was left with synchronous writes on.
    EXPECT_EQ(number(u"select mon$forced_writes from mon$database"_s), 1);
    connection.close();

    // More lines for the stocks already there; a single line cannot be a transfer.
    data::fillTestData(path, 0, 1);
    open();
    EXPECT_EQ(number(u"select count(*) from stok"_s), 40);
    EXPECT_EQ(number(u"select count(*) from islem_satir"_s), 778);
}

TEST_F(SampleDataTest, TestDataNeedsStocksForItsLines) {
    // With no cards in the file and none asked for, the lines cannot be written and the call
    // throws.
    EXPECT_THROW(data::fillTestData(path, 0, 10), db::Error);
    open();
    EXPECT_EQ(number(u"select count(*) from depo"_s), 0); // nothing kept of the failed run
}

} // namespace
