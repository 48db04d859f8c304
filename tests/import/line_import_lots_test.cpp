// "Lot No" and "Son Kullanma" read from the workbook by the line import: a card that follows
// them takes them on its line, a row of such a card without them is skipped and named, a
// card that follows nothing ignores them.
#include "line_fixture.h"
#include "workbook_files.h"

#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "import/line_import.h"
#include "import/workbook.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using linetest::dec;

namespace {

class LineImportLotsTest : public linetest::LineFixture {
protected:
    void SetUp() override {
        LineFixture::SetUp();
        sut = addStock({u"SUT"_s, u"Süt"_s, QVariant::fromValue(dec("10")), {}, {}});
        krem = addStock({u"KREM"_s, u"Krem"_s, QVariant::fromValue(dec("20")), {}, {}});
        kalem = addStock({u"KALEM"_s, u"Kalem"_s, QVariant::fromValue(dec("1")), {}, {}});
        executeCommitted(
            u"update stok set lot_takibi = true, skt_takibi = true where id = %1"_s.arg(sut));
        executeCommitted(u"update stok set skt_takibi = true where id = %1"_s.arg(krem));
        depo = addDepo(u"Ana Depo"_s);
        openDocument(1, depo);
    }

    // Columns: code, quantity, price, lot, expiry.
    import::LineImportResult importRows(const std::vector<QStringList>& rows, bool lotColumns) {
        const QString file = m_files.filePath(u"satirlar%1.xlsx"_s.arg(++m_sheets));
    importtest::writeXlsx(file, rows);
    const auto book = import::Workbook::open(file);
    import::LineImportSettings settings;
    settings.firstRow = 1;
    settings.lastRow = int(rows.size());
    if (lotColumns) {
        settings.lotColumn = 4;
        settings.expiryColumn = 5;
    }
    return import::importLines(company, book->firstWorksheet(), settings);
}

// "STOK_ID LOT_NO SON_KULLANMA" of each line in the document's open edit.
QStringList
lotsOfLines() {
    QStringList result;
    db::Statement lines(company.Tr_Edit,
                        u"select stok_id, lot_no, son_kullanma from islem_satir where "
                        u"islem_id = :ISLEM order by id"_s);
    lines.bind(u"ISLEM"_s, documentId());
    lines.open();
    while (lines.fetch())
        result << u"%1 %2 %3"_s.arg(
            lines.value(0).toString(),
            lines.value(1).isNull() ? u"<null>"_s : lines.value(1).toString(),
            lines.value(2).isNull() ? u"<null>"_s
                                    : lines.value(2).toDate().toString(u"dd.MM.yyyy"_s));
    return result;
}

qint64 sut = 0, krem = 0, kalem = 0, depo = 0;
test::TempFolder m_files;
int m_sheets = 0;
}; // namespace

TEST_F(LineImportLotsTest, FollowedCardsTakeTheirLotAndDateAndRowsWithoutThemAreNamed) {
    const auto result = importRows({{u"SUT"_s, u"3"_s, u"1"_s, u"L-1"_s, u"31.12.2027"_s},
                                    {u"SUT"_s, u"1"_s, u"1"_s, u""_s, u"31.12.2027"_s},
                                    {u"SUT"_s, u"1"_s, u"1"_s, u"L-2"_s, u""_s},
                                    {u"KREM"_s, u"2"_s, u"1"_s, u"yok sayılır"_s, u"01.06.2028"_s},
                                    {u"KREM"_s, u"2"_s, u"1"_s, u"K-9"_s, u""_s},
                                    {u"KALEM"_s, u"5"_s, u"1"_s, u"L-3"_s, u"01.01.2030"_s},
                                    {u"YOK"_s, u"5"_s, u"1"_s, u""_s, u""_s}},
                                   true);
    EXPECT_EQ(result.added, 3);
    EXPECT_EQ(result.skipped, 1);
    EXPECT_EQ(result.withoutLot, 3);
    EXPECT_EQ(import::lineImportSummary(result),
              u"Aktarım İşlemi Tamamlandı.\n3 satır eklendi, 4 satır atlandı.\nKodu hiçbir "
              u"stok kartında bulunmayan satırlar: satır 7: 'YOK'.\nLot numarası ya da son "
              u"kullanma tarihi eksik olan lot takipli ürün satırları: satır 2: 'SUT', satır 3: "
              u"'SUT', satır 5: 'KREM'."_s);
    // A card that follows only dates keeps no lot; one that follows nothing keeps neither.
    EXPECT_EQ(lotsOfLines(),
              (QStringList{u"%1 L-1 31.12.2027"_s.arg(sut), u"%1 <null> 01.06.2028"_s.arg(krem),
                           u"%1 <null> <null>"_s.arg(kalem)}));
}

TEST_F(LineImportLotsTest, WithoutTheColumnsAFollowedCardsRowsAreSkipped) {
    const auto result = importRows(
        {{u"SUT"_s, u"3"_s, u"1"_s, u"L-1"_s, u"31.12.2027"_s}, {u"KALEM"_s, u"5"_s, u"1"_s}},
        false);
    EXPECT_EQ(result.added, 1);
    EXPECT_EQ(result.withoutLot, 1);
    EXPECT_EQ(lotsOfLines(), QStringList{u"%1 <null> <null>"_s.arg(kalem)});
}

TEST_F(LineImportLotsTest, ADateThatIsNoDateStopsTheImportAtItsCell) {
    try {
        importRows({{u"SUT"_s, u"3"_s, u"1"_s, u"L-1"_s, u"31.12.2027"_s},
                    {u"SUT"_s, u"3"_s, u"1"_s, u"L-1"_s, u"yarın"_s}},
                   true);
        FAIL() << "the import went through";
    } catch (const db::Error& error) {
        EXPECT_EQ(error.message(), u"Satır 2, Kolon 5 (E): 'yarın' tarihe çevrilemez."_s);
    }
    EXPECT_EQ(lotsOfLines().size(), 1);
}

} // namespace
