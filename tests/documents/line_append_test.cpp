// The one rule by which the picker, the barcode reader and the line import add a line to
// the open document: what it copies from the header, which price it takes, how a line
// total becomes a unit price, and the receiving line the database keeps for a transfer.
#include "line_fixture.h"

#include "documents/line_append.h"

#include <ostream>

namespace {

using linetest::dec;
using linetest::StoredLine;

// The card's third and fourth fields are the purchase price 7.25 and the sales price 9.5. A
// receipt takes the first and an issue the second.
class LineAppendTest : public linetest::LineFixture {
protected:
    void SetUp() override {
        LineFixture::SetUp();
        depoA = addDepo(QStringLiteral("Merkez"));
        depoB = addDepo(QStringLiteral("Şube"));
        stokId = addStock({QStringLiteral("HALI-1"),
                           QStringLiteral("İPEK HALI"),
                           QVariant::fromValue(dec("7.25")),
                           QVariant::fromValue(dec("9.5")),
                           {}});
    }

    // The LineStock handed to appendLine carries the same two prices as the card, so the expected
    // prices can be read from the fixture.
    documents::LineStock stock() const {
        return {stokId, QVariant::fromValue(dec("7.25")), QVariant::fromValue(dec("9.5"))};
    }

    qint64 depoA = 0;
    qint64 depoB = 0;
    qint64 stokId = 0;
};

// Describes one price case. A null amount means appendLine gets std::nullopt. fiyat and tutar are
// the unit price and line total expected on the stored line.
struct PriceCase {
    const char* name;
    int girisCikis;
    bool transfer;
    const char* quantity;
    const char* amount; // nullptr: none given
    const char* fiyat;
    const char* tutar;
};

void PrintTo(const PriceCase& c, std::ostream* out) {
    *out << c.name;
}

class LinePriceTest : public LineAppendTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(LinePriceTest, TakesThePriceOfTheDirectionOrTheAmountOverTheQuantity) {
    const PriceCase& c = GetParam();
    openDocument(c.girisCikis, depoA, c.transfer ? std::optional<qint64>(depoB) : std::nullopt);
    // A given amount is a line total, which appendLine turns into a unit price.
    const std::optional<db::Decimal> amount =
        c.amount ? std::optional<db::Decimal>(dec(c.amount)) : std::nullopt;

    documents::appendLine(company, stock(), dec(c.quantity), amount);

    const std::vector<StoredLine> lines = storedLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].stokId, stokId);
    EXPECT_EQ(lines[0].miktar, dec(c.quantity));
    EXPECT_EQ(lines[0].fiyat, dec(c.fiyat));
    EXPECT_EQ(lines[0].tutar, dec(c.tutar));
}

// Worked numbers: a receipt of 2 at 7.25 gives 14.5. An amount of 10 over 4 gives a unit price of
// 2.5. A zero quantity keeps 7.25 with total 0, so nothing is divided by zero. A zero amount keeps
// 9.5, giving 3 × 9.5 = 28.5. 4.5 over 1.5 gives 3. A transfer is direction 2 and prices like an
// issue.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinePriceTest,
    ::testing::Values(PriceCase{"ReceiptTakesThePurchasePrice", 1, false, "2", nullptr, "7.25",
                                "14.5"},
                      PriceCase{"IssueTakesTheSalesPrice", 2, false, "2", nullptr, "9.5", "19"},
                      PriceCase{"TransferTakesTheSalesPrice", 2, true, "2", nullptr, "9.5", "19"},
                      PriceCase{"AmountOverQuantityOnAReceipt", 1, false, "4", "10", "2.5", "10"},
                      PriceCase{"AmountOverQuantityOnAnIssue", 2, false, "4", "10", "2.5", "10"},
                      PriceCase{"ZeroQuantityKeepsTheCardPrice", 1, false, "0", "10", "7.25", "0"},
                      PriceCase{"ZeroAmountKeepsTheCardPrice", 2, false, "3", "0", "9.5", "28.5"},
                      PriceCase{"FractionalQuantity", 1, false, "1.5", "4.5", "3", "4.5"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty place of use is stored as 0, not NULL. A line that is not a transfer leaves transfer
// and transferDepo null.
TEST_F(LineAppendTest, CopiesTheHeaderIntoTheLineAndSarfIdZeroWhenEmpty) {
    openDocument(1, depoA);
    documents::appendLine(company, stock(), dec("1"));

    const std::vector<StoredLine> lines = storedLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].depoId, depoA);
    EXPECT_EQ(lines[0].sarfId, 0);
    EXPECT_EQ(lines[0].girisCikis, 1);
    EXPECT_EQ(lines[0].transfer, std::nullopt);
    EXPECT_EQ(lines[0].transferDepo, std::nullopt);
}

TEST_F(LineAppendTest, CopiesThePlaceOfUseOfTheHeader) {
    const qint64 sarfId = addSarfYeri(QStringLiteral("Atölye"));
    openDocument(2, depoB, std::nullopt, sarfId);
    documents::appendLine(company, stock(), dec("1"));

    const std::vector<StoredLine> lines = storedLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].sarfId, sarfId);
    EXPECT_EQ(lines[0].depoId, depoB);
    EXPECT_EQ(lines[0].girisCikis, 2);
}

// The issuing line holds transfer 1 and the destination. storedLines(true) reads the receiving
// line the database makes: depoB, direction 1, the same stock and quantity 2.
TEST_F(LineAppendTest, TransferLineCarriesItsDestinationAndTheDatabaseAddsTheReceivingLine) {
    openDocument(2, depoA, depoB);
    documents::appendLine(company, stock(), dec("2"));

    const std::vector<StoredLine> issuing = storedLines();
    ASSERT_EQ(issuing.size(), 1u);
    EXPECT_EQ(issuing[0].transfer, 1);
    EXPECT_EQ(issuing[0].transferDepo, depoB);
    EXPECT_EQ(issuing[0].depoId, depoA);
    EXPECT_EQ(issuing[0].girisCikis, 2);

    // The receiving side follows the second write of the line: stock and quantity too.
    const std::vector<StoredLine> receiving = storedLines(true);
    ASSERT_EQ(receiving.size(), 1u);
    EXPECT_EQ(receiving[0].depoId, depoB);
    EXPECT_EQ(receiving[0].girisCikis, 1);
    EXPECT_EQ(receiving[0].stokId, stokId);
    EXPECT_EQ(receiving[0].miktar, dec("2"));
}

// After appendLine the line dataset is posted (Browse) and its current row is the new line. That
// row has the joined STOK_KODU and STOK_ADI and a TUTAR of 3 × 7.25 = 21.75.
TEST_F(LineAppendTest, NewLineIsCurrentPostedAndReReadWithItsStock) {
    openDocument(1, depoA);
    documents::appendLine(company, stock(), dec("3"));

    db::Dataset& lines = company.Tbl_Islem_Satir;
    EXPECT_EQ(lines.state(), db::Dataset::State::Browse);
    EXPECT_EQ(lines.text(QStringLiteral("STOK_KODU")), u"HALI-1");
    EXPECT_EQ(lines.text(QStringLiteral("STOK_ADI")), u"İPEK HALI");
    EXPECT_EQ(lines.value(QStringLiteral("TUTAR")).value<db::Decimal>(), dec("21.75"));
    EXPECT_EQ(lines.value(QStringLiteral("ID")).toLongLong(), storedLines().back().id);
}

// Each call adds its own row. Ids rise in call order, and the screen dataset holds both rows.
TEST_F(LineAppendTest, EachAppendAddsItsOwnLineInOrder) {
    openDocument(2, depoA);
    documents::appendLine(company, stock(), dec("1"));
    documents::appendLine(company, stock(), dec("5"));

    const std::vector<StoredLine> lines = storedLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].miktar, dec("1"));
    EXPECT_EQ(lines[1].miktar, dec("5"));
    EXPECT_LT(lines[0].id, lines[1].id);
    EXPECT_EQ(company.Tbl_Islem_Satir.recordCount(), 2);
}

// appendLine writes inside Tr_Edit, so a committed read still counts no line.
TEST_F(LineAppendTest, LinesAreOnlyInTheEntryTransactionUntilSaved) {
    openDocument(1, depoA);
    documents::appendLine(company, stock(), dec("4"));
    EXPECT_EQ(committedScalar(QStringLiteral("select count(*) from islem_satir")).toLongLong(), 0);

    // Once committed, the receipt of 4 shows up as giris 4, so the quantity of a direction 1 line
    // is stored in giris.
    company.Tbl_Islem_Satir.post();
    company.Tr_Edit.commitRetaining();
    EXPECT_EQ(
        committedScalar(QStringLiteral("select sum(giris) from islem_satir")).value<db::Decimal>(),
        dec("4"));
}

} // namespace
