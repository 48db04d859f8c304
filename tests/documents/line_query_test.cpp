// The statements of the entry screen's lines: the refresh of one line brings exactly the
// columns of the select (so an appended or posted line shows its stock's names and the
// derived amount), and a transfer shows only its issuing lines, in the order of entry.
#include "line_fixture.h"

#include "db/statement.h"
#include "documents/line_append.h"
#include "documents/line_query.h"

using namespace Qt::StringLiterals;

namespace {

using linetest::dec;

// Every test starts with two warehouses and one stock, P-9, which has a purchase price of 3, a
// sale price of 5.5 and no barcode.
class LineQueryTest : public linetest::LineFixture {
protected:
    void SetUp() override {
        LineFixture::SetUp();
        depoA = addDepo(u"Merkez"_s);
        depoB = addDepo(u"Şube"_s);
        stokId = addStock({u"P-9"_s,
                           u"Pense"_s,
                           QVariant::fromValue(dec("3")),
                           QVariant::fromValue(dec("5.5")),
                           {}});
    }

    // Returns one column's text for every row of the lines dataset, so a whole column can be
    // compared against a single list.
    QStringList shownColumn(const QString& field) {
        db::Dataset& lines = company.Tbl_Islem_Satir;
        QStringList values;
        for (int row = 0; row < lines.recordCount(); ++row)
            values.append(lines.value(row, lines.fieldIndex(field)).toString());
        return values;
    }

    qint64 depoA = 0;
    qint64 depoB = 0;
    qint64 stokId = 0;
};

TEST_F(LineQueryTest, TheRefreshReadsTheColumnsOfTheSelect) {
    // Both variants of the select are checked, because the one refresh statement has to serve
    // both. The refresh's fields must match position by position, in name and in type.
    for (const bool transfer : {false, true}) {
        db::Statement select(company.Tr_Edit, documents::lineSelectSql(transfer));
        db::Statement refresh(company.Tr_Edit, documents::lineRefreshSql());
        ASSERT_EQ(select.fields().size(), refresh.fields().size());
        for (std::size_t i = 0; i < select.fields().size(); ++i) {
            EXPECT_EQ(select.fields()[i].name, refresh.fields()[i].name) << i;
            EXPECT_EQ(select.fields()[i].type, refresh.fields()[i].type) << i;
        }
    }
}

TEST_F(LineQueryTest, AnAppendedLineShowsItsStockAndItsAmount) {
    // Document type 2, an issue, so the quantity appears under CIKIS.
    openDocument(2, depoA);
    documents::setUpLineQuery(company.Tbl_Islem_Satir, false);
    company.Tbl_Islem_Satir.open();
    // With 5.5 given as the line's third value and a quantity of 2, the derived TUTAR comes to 11
    // (2 × 5.5).
    documents::appendLine(company, {stokId, {}, QVariant::fromValue(dec("5.5"))}, dec("2"));
    db::Dataset& lines = company.Tbl_Islem_Satir;
    EXPECT_EQ(lines.value(u"STOK_KODU"_s).toString(), u"P-9"_s);
    EXPECT_EQ(lines.value(u"STOK_ADI"_s).toString(), u"Pense"_s);
    EXPECT_EQ(lines.value(u"DEPO_ADI"_s).toString(), u"Merkez"_s);
    EXPECT_EQ(lines.value(u"TUTAR"_s).value<db::Decimal>(), dec("11"));
    EXPECT_EQ(lines.value(u"CIKIS"_s).value<db::Decimal>(), dec("2"));
}

TEST_F(LineQueryTest, ATransferShowsItsIssuingLinesInTheOrderOfEntry) {
    // A transfer from Merkez to Şube. The quantities 3, 1, 2 are deliberately not in sorted order,
    // so the check shows entry order rather than ordering by quantity.
    openDocument(2, depoA, depoB);
    documents::setUpLineQuery(company.Tbl_Islem_Satir, true);
    company.Tbl_Islem_Satir.open();
    for (const char* miktar : {"3", "1", "2"})
        documents::appendLine(company, {stokId, {}, {}}, dec(miktar));
    db::Dataset& lines = company.Tbl_Islem_Satir;
    lines.post();
    // The full refresh re-runs the transfer select, so only lines that select returns remain:
    // TRANSFER 1, issued from Merkez.
    lines.fullRefresh();
    EXPECT_EQ(shownColumn(u"TRANSFER"_s), QStringList(3, u"1"_s));
    EXPECT_EQ(shownColumn(u"DEPO_ID"_s), QStringList(3, QString::number(depoA)));
    std::vector<db::Decimal> quantities;
    for (int row = 0; row < lines.recordCount(); ++row)
        quantities.push_back(lines.value(row, lines.fieldIndex(u"MIKTAR"_s)).value<db::Decimal>());
    EXPECT_EQ(quantities, (std::vector<db::Decimal>{dec("3"), dec("1"), dec("2")}));

    // The same document through the statement of any other document shows both sides.
    documents::setUpLineQuery(lines, false);
    lines.open();
    lines.fetchAll();
    // Six rows: the three issuing lines plus the three receiving lines the database adds for them.
    EXPECT_EQ(lines.recordCount(), 6);
}

} // namespace
