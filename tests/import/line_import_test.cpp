#include "line_fixture.h"
#include "workbook_files.h"

#include "db/error.h"
#include "documents/line_append.h"
#include "import/line_import.h"
#include "import/workbook.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using linetest::dec;

namespace {

// Lines read from a workbook into an open document, without the screen.
class LineImportTest : public linetest::LineFixture {
protected:
    void SetUp() override {
        LineFixture::SetUp();
        cay = addStock({u"ÇAY"_s,
                        u"Çay"_s,
                        QVariant::fromValue(dec("10")),
                        QVariant::fromValue(dec("15")),
                        {}});
        seker = addStock({u"ŞEKER"_s,
                          u"Şeker"_s,
                          QVariant::fromValue(dec("20")),
                          QVariant::fromValue(dec("25")),
                          {}});
        depoA = addDepo(u"Ana Depo"_s);
        depoB = addDepo(u"Şube"_s);
        sarf = addSarfYeri(u"Mutfak"_s);
    }

    import::LineImportResult importRows(const std::vector<QStringList>& rows, int first, int last,
                                        const import::ImportProgress& progress = {}) {
        const QString file = m_files.filePath(u"satirlar%1.xlsx"_s.arg(++m_sheets));
    importtest::writeXlsx(file, rows);
    const auto book = import::Workbook::open(file);
    import::LineImportSettings settings;
    settings.firstRow = first;
    settings.lastRow = last;
    return import::importLines(company, book->firstWorksheet(), settings, progress);
}

qint64 cay = 0,
       seker = 0, depoA = 0, depoB = 0, sarf = 0;
test::TempFolder m_files;
int m_sheets = 0;
}; // namespace

TEST_F(LineImportTest, TrimmedExactCodesMakeLinesAndUnknownOnesAreSkipped) {
    openDocument(1, depoA, {}, sarf);
    const auto result = importRows({{u"Kod"_s, u"Miktar"_s, u"Fiyat"_s},
                                    {u"  ÇAY  "_s, u"3"_s, u"12,5"_s},
                                    {u"çay"_s, u"1"_s, u"1"_s},    // letter case counts
                                    {u"YOK"_s, u"1"_s, u"1"_s},    // no such card
                                    {u"ŞEKER"_s, u"2,5"_s, u""_s}, // no price: empty
                                    {u"ÇAY"_s, u"1"_s, u"9"_s}},
                                   2, 6);
    EXPECT_EQ(result.added, 3);
    EXPECT_EQ(result.skipped, 2);
    EXPECT_EQ(import::lineImportSummary(result),
              u"Aktarım İşlemi Tamamlandı.\n3 satır eklendi, 2 satır atlandı.\nKodu hiçbir "
              u"stok kartında bulunmayan satırlar: satır 3: 'çay', satır 4: 'YOK'."_s);
    const auto lines = storedLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].stokId, cay);
    EXPECT_EQ(lines[0].miktar, dec("3"));
    EXPECT_EQ(lines[0].fiyat, dec("12.5")); // the sheet's price, not the card's
    EXPECT_EQ(lines[0].tutar, dec("37.5"));
    EXPECT_EQ(lines[0].girisCikis, 1);
    EXPECT_EQ(lines[0].depoId, depoA);
    EXPECT_EQ(lines[0].sarfId, 0); // the place of use is not copied by the import
    EXPECT_EQ(lines[1].stokId, seker);
    EXPECT_FALSE(lines[1].fiyat.has_value());
    EXPECT_EQ(lines[2].stokId, cay); // the same code again gives another line
    // Nothing is committed: the lines belong to the document's open edit.
    EXPECT_EQ(committedScalar(u"select count(*) from islem_satir"_s).toInt(), 0);
}

TEST_F(LineImportTest, TransferLinesCarryTheTransferFields) {
    openDocument(2, depoA, depoB);
    importRows({{u"ÇAY"_s, u"4"_s, u"1"_s}}, 1, 1);
    const auto lines = storedLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].girisCikis, 2);
    EXPECT_EQ(lines[0].transfer, 1);
    EXPECT_EQ(lines[0].transferDepo, depoB);
    const auto receiving = storedLines(true);
    ASSERT_EQ(receiving.size(), 1u);
    EXPECT_EQ(receiving[0].depoId, depoB);
}

TEST_F(LineImportTest, FirstRowAfterTheLastAddsNothing) {
    openDocument(1, depoA);
    const auto result = importRows({{u"ÇAY"_s, u"1"_s},
                                    {u"ÇAY"_s, u"1"_s},
                                    {u"ÇAY"_s, u"1"_s},
                                    {u"ÇAY"_s, u"1"_s},
                                    {u"ÇAY"_s, u"1"_s}},
                                   5, 3);
    EXPECT_EQ(result.added, 0);
    EXPECT_TRUE(storedLines().empty());
}

TEST_F(LineImportTest, BadQuantityStopsAtItsRowAndEarlierLinesStay) {
    openDocument(1, depoA);
    try {
        importRows(
            {{u"ÇAY"_s, u"1"_s}, {u"ŞEKER"_s, u"2"_s}, {u"ÇAY"_s, u"iki"_s}, {u"ÇAY"_s, u"4"_s}}, 1,
            4);
        FAIL() << "the import went through";
    } catch (const db::Error& error) {
        EXPECT_EQ(error.message(), u"Satır 3, Kolon 2 (B): 'iki' sayıya çevrilemez."_s);
    }
    EXPECT_EQ(storedLines().size(), 2u);
    EXPECT_EQ(company.Tbl_Islem_Satir.state(), db::Dataset::State::Browse);
}

TEST_F(LineImportTest, CancelRemovesTheLinesItAdded) {
    openDocument(1, depoA);
    documents::GivenLine earlier{seker, QVariant::fromValue(dec("1")), {}};
    documents::appendLine(company, earlier);
    const auto result = importRows({{u"ÇAY"_s, u"1"_s}, {u"ÇAY"_s, u"2"_s}, {u"ÇAY"_s, u"3"_s}}, 1,
                                   3, [](int done, int) { return done < 2; });
    EXPECT_TRUE(result.cancelled);
    const auto lines = storedLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].stokId, seker);
}

// A supplier's list of which most codes name no card: the message counts every skipped row
// and names the first five, a long code cut short, an empty one as such.
TEST_F(LineImportTest, SkippedRowsAreCountedAndTheFirstNamed) {
    openDocument(1, depoA, {}, sarf);
    std::vector<QStringList> rows{
        {u"ÇAY"_s, u"1"_s, u"1"_s}, {QString(120, u'Z'), u"1"_s, u"1"_s}, {u""_s, u"1"_s, u"1"_s}};
    for (int i = 1; i <= 7; ++i)
        rows.push_back({u"T-%1"_s.arg(i), u"1"_s, u"1"_s});
    const auto result = importRows(rows, 1, 10);
    EXPECT_EQ(result.added, 1);
    EXPECT_EQ(result.skipped, 9);
    EXPECT_EQ(import::lineImportSummary(result),
              u"Aktarım İşlemi Tamamlandı.\n1 satır eklendi, 9 satır atlandı.\nKodu hiçbir "
              u"stok kartında bulunmayan satırlar: satır 2: '"_s +
                  QString(80, u'Z') +
                  u"…', satır 3: kod boş, satır 4: 'T-1', satır 5: 'T-2', "
                  u"satır 6: 'T-3', …"_s);
    const auto none = importRows({{u"ÇAY"_s, u"2"_s, u"1"_s}}, 1, 1);
    EXPECT_EQ(import::lineImportSummary(none),
              u"Aktarım İşlemi Tamamlandı.\n1 satır eklendi, 0 satır atlandı."_s);
}

} // namespace
