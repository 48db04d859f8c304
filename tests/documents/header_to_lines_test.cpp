// A header value every line carries, copied into the lines: the header written first,
// every line set (an empty value too), the receiving lines of a transfer following in the
// database, and nothing done while the document has no line.
#include "line_fixture.h"

#include "db/statement.h"
#include "documents/header_to_lines.h"
#include "documents/line_append.h"
#include "documents/line_query.h"

#include <ostream>

using namespace Qt::StringLiterals;

namespace {

using linetest::dec;
using linetest::StoredLine;

// Each test works on an issue document (direction 2) that leaves depoA and names sarfId as its
// place of use. depoB and depoC serve as new values and as a transfer destination. The stock card
// has no barcode.
class HeaderToLinesTest : public linetest::LineFixture {
protected:
    void SetUp() override {
        LineFixture::SetUp();
        depoA = addDepo(u"Merkez"_s);
        depoB = addDepo(u"Şube"_s);
        depoC = addDepo(u"Atölye"_s);
        sarfId = addSarfYeri(u"Montaj"_s);
        stokId = addStock({u"K-1"_s,
                           u"Kablo"_s,
                           QVariant::fromValue(dec("1")),
                           QVariant::fromValue(dec("2")),
                           {}});
    }

    // A document with lines as the entry screen holds it.
    void openWithLines(int count, std::optional<qint64> transferDepo = std::nullopt) {
        // When transferDepo is given, the document is opened as a transfer to that warehouse;
        // otherwise it is a plain issue.
        openDocument(2, depoA, transferDepo, sarfId);
        // The line query is set up for the transfer case before the dataset is opened, so that
        // company.Tbl_Islem_Satir holds the lines the way the entry screen does.
        documents::setUpLineQuery(company.Tbl_Islem_Satir, transferDepo.has_value());
        company.Tbl_Islem_Satir.open();
        for (int i = 0; i < count; ++i)
            documents::appendLine(company, {stokId, {}, {}}, dec("1"));
    }

    // Reads through the entry transaction Tr_Edit, so it sees a header write that is not yet
    // committed. The column name is spliced into the query text, so it must be a column of islem.
    QVariant pendingHeader(const QString& column) {
        return db::scalar(company.Tr_Edit, u"select %1 from islem where id = %2"_s.arg(
                                               column, QString::number(documentId())));
    }

    qint64 depoA = 0;
    qint64 depoB = 0;
    qint64 depoC = 0;
    qint64 sarfId = 0;
    qint64 stokId = 0;
};

// One copy case: field is the header column under test, transfer opens the document as a transfer
// to depoB, and newValue is turned into the value by valueOf.
struct CopyCase {
    const char* name;
    const char16_t* field;
    bool transfer;
    int newValue; // 0: the value is emptied; otherwise 1 = B, 2 = C, 3 = the place of use,
                  // 4 = direction 1
};

void PrintTo(const CopyCase& c, std::ostream* out) {
    *out << c.name;
}

class HeaderToLinesCopyTest : public HeaderToLinesTest,
                              public ::testing::WithParamInterface<CopyCase> {
protected:
    // For example, newValue 4 gives 1, which sets direction GIRIS_CIKIS to 1. 0 falls to the
    // default and gives a null QVariant, which empties the header field.
    QVariant valueOf(int which) const {
        switch (which) {
        case 1:
            return depoB;
        case 2:
            return depoC;
        case 3:
            return sarfId;
        case 4:
            return 1;
        default:
            return {};
        }
    }
    // Maps a header column to the matching StoredLine member. Any other name, here only
    // TRANSFER_DEPO, falls through to transferDepo.
    static std::optional<qint64> lineValue(const StoredLine& line, const QString& field) {
        if (field == u"DEPO_ID"_s)
            return line.depoId;
        if (field == u"SARF_ID"_s)
            return line.sarfId;
        if (field == u"GIRIS_CIKIS"_s)
            return line.girisCikis;
        return line.transferDepo;
    }
};

TEST_P(HeaderToLinesCopyTest, WritesTheHeaderThenSetsEveryLine) {
    const CopyCase& c = GetParam();
    const QString field = QString::fromUtf16(c.field);
    openWithLines(3, c.transfer ? std::optional<qint64>(depoB) : std::nullopt);
    const QVariant value = valueOf(c.newValue);
    // This only changes the header dataset; pendingHeader later shows that the copy itself wrote
    // the header row.
    company.Tbl_Islem.setValue(field, value);

    EXPECT_TRUE(
        documents::copyHeaderValueToLines(company.Tbl_Islem, company.Tbl_Islem_Satir, field));

    // Null-ness is checked on its own because toLongLong of a null gives 0. The check makes sure
    // an emptied header is stored as NULL and not as 0.
    EXPECT_EQ(pendingHeader(field).isNull(), value.isNull());
    if (!value.isNull()) {
        EXPECT_EQ(pendingHeader(field).toLongLong(), value.toLongLong());
    }
    // The copy leaves the header dataset in Edit, so the header can still be edited after the
    // lines were set.
    EXPECT_EQ(company.Tbl_Islem.state(), db::Dataset::State::Edit);
    const std::vector<StoredLine> lines = storedLines();
    ASSERT_EQ(lines.size(), 3u);
    for (const StoredLine& line : lines) {
        // An emptied key reads 0 through the stored-line helper.
        EXPECT_EQ(lineValue(line, field).value_or(0), value.isNull() ? 0 : value.toLongLong());
    }
    // The copy neither adds nor drops rows in the screen's line dataset.
    EXPECT_EQ(company.Tbl_Islem_Satir.recordCount(), 3);
}

// For example, destination_of_transfer opens a transfer to depoB and moves its TRANSFER_DEPO to
// depoC. Direction 4 sets GIRIS_CIKIS to 1 on an issue document.
INSTANTIATE_TEST_SUITE_P(Fields, HeaderToLinesCopyTest,
                         ::testing::Values(CopyCase{"warehouse", u"DEPO_ID", false, 1},
                                           CopyCase{"warehouse_emptied", u"DEPO_ID", false, 0},
                                           CopyCase{"place_of_use_emptied", u"SARF_ID", false, 0},
                                           CopyCase{"place_of_use", u"SARF_ID", false, 3},
                                           CopyCase{"direction", u"GIRIS_CIKIS", false, 4},
                                           CopyCase{"source_of_transfer", u"DEPO_ID", true, 2},
                                           CopyCase{"destination_of_transfer", u"TRANSFER_DEPO",
                                                    true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// storedLines(true) reads the receiving side of the transfer. After the destination moves from
// depoB to depoC, both receiving lines sit in depoC with direction 1.
TEST_F(HeaderToLinesTest, ReceivingLinesFollowANewDestination) {
    openWithLines(2, depoB);
    company.Tbl_Islem.setValue(u"TRANSFER_DEPO"_s, depoC);
    documents::copyHeaderValueToLines(company.Tbl_Islem, company.Tbl_Islem_Satir,
                                      u"TRANSFER_DEPO"_s);
    const std::vector<StoredLine> receiving = storedLines(true);
    ASSERT_EQ(receiving.size(), 2u);
    for (const StoredLine& line : receiving) {
        EXPECT_EQ(line.depoId, depoC);
        EXPECT_EQ(line.girisCikis, 1);
    }
    // The screen never loaded them.
    EXPECT_EQ(company.Tbl_Islem_Satir.recordCount(), 2);
}

// With no lines the copy returns false and does not write the header: the database keeps depoA
// while the dataset holds depoB. appendLine then takes depoB from the dataset.
TEST_F(HeaderToLinesTest, WithoutLinesTheValueWaitsInTheHeader) {
    openWithLines(0);
    company.Tbl_Islem.setValue(u"DEPO_ID"_s, depoB);
    EXPECT_FALSE(documents::copyHeaderValueToLines(company.Tbl_Islem, company.Tbl_Islem_Satir,
                                                   u"DEPO_ID"_s));
    EXPECT_EQ(pendingHeader(u"DEPO_ID"_s).toLongLong(), depoA);
    EXPECT_EQ(company.Tbl_Islem.value(u"DEPO_ID"_s).toLongLong(), depoB);
    // A line appended now takes the waiting value.
    documents::appendLine(company, {stokId, {}, {}}, dec("1"));
    EXPECT_EQ(storedLines().at(0).depoId, depoB);
}

// openDocument was never called, so the header dataset is not open and the copy only returns
// false.
TEST_F(HeaderToLinesTest, NothingHappensWhileTheHeaderIsClosed) {
    EXPECT_FALSE(documents::copyHeaderValueToLines(company.Tbl_Islem, company.Tbl_Islem_Satir,
                                                   u"DEPO_ID"_s));
}

} // namespace
