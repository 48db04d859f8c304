/*
 * Checks label printing against a scratch database of six cards, each with an EAN-13 code and a
 * copy count. The fixture binds the cards as Fr_FU, and each test lays out a master-data band that
 * prints three labels a row. The resulting page model is then checked in one of three ways: its
 * item positions are inspected directly, it is written to PDF and read back with pdftotext, or it
 * is rendered at 300 dpi and decoded with zbarimg. A parameterized suite checks that each barcode
 * kind decodes to its value. Another test checks that a value EAN-13 cannot take prints a message.
 * A keep-together test compares where group B lands with the flag off and on.
 */
#include "data/ean13_check_digit.h"
#include "db/dataset.h"
#include "db/transaction.h"
#include "reports/render/dataset_row_reader.h"
#include "reports/render/output_readers.h"
#include "reports/render/report_output.h"
#include "reports/render/report_runner.h"
#include "reports/render/template_builder.h"
#include "support/scratch_database.h"
#include "support/temp_databases.h"

#include <QImage>

#include <algorithm>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using reports::BandKind;

namespace {

// Pads i to four digits after the fixed eight-digit prefix to make a 12-digit body, then appends
// the check digit; for i = 3 the body is 869000000003. The decoding test rebuilds its expected
// codes from this same function, so both sides stay in step.
QString code(int i) {
    return data::withEan13CheckDigit(u"86900000%1"_s.arg(i, 4, 10, QChar(u'0')));
}

// Six cards to label; the first wants three labels, the rest one each.
class LabelsTest : public ::testing::Test {
protected:
    // Row 1 gets ADET 3 and rows 2 to 6 get ADET 1, so the label band yields 3 + 5 = 8 labels.
    // FIYAT is i * 10 + 0.25, so card 4 holds 40.25, which the first test looks for as 40,25 TL.
    void SetUp() override {
        db.run(u"create table etiket (id integer not null primary key, stok_adi varchar(60) "
               u"character set utf8, barkod varchar(13), adet integer, fiyat numeric(18,4))"_s);
        for (int i = 1; i <= 6; ++i) {
            db.run(u"insert into etiket values (%1, 'Etiket Ürün %1', '%2', %3, %4.25)"_s.arg(i)
                       .arg(code(i))
                       .arg(i == 1 ? 3 : 1)
                       .arg(i * 10));
        }
        // Ordering by id makes the label order on the page follow the card order, which the corner
        // checks rely on.
        rows.setSelectSql(u"select * from etiket order by id"_s);
        rows.open();
    }

    // A fresh reader wraps the fixture's dataset on each call and lives only until the run
    // returns.
    reports::PageModel run(const reports::ReportTemplate& report) {
        reports::DatasetRowReader labels(rows);
        runner.bind(u"Fr_FU"_s, &labels);
        return runner.run(std::make_shared<reports::ReportTemplate>(report));
    }

    // Three labels a row, 63 x 38 mm; copies from ADET.
    static reports::ReportTemplate labelTemplate(reports::BarcodeKind kind) {
        reports::ReportTemplate report;
        // With 7 mm side margins the first test expects 196 mm between them. Two 2 mm gaps leave
        // (196 − 4) / 3 = 64 mm per column, so label columns start 66 mm apart.
        report.page.marginLeft = report.page.marginRight = 7;
        reports::Band label =
            test::band(BandKind::MasterData, 38, u"Fr_FU"_s,
                       {test::text(u"Ad"_s, 2, 2, 58, 5, u"[Fr_FU.\"STOK_ADI\"]"_s),
                        test::barcode(u"Barkod"_s, 6, 9, 50, 20, u"[Fr_FU.\"BARKOD\"]"_s, kind),
                        test::text(u"Fiyat"_s, 2, 31, 58, 5, u"[Fr_FU.\"FIYAT\"] TL"_s, u"para"_s,
                                   reports::HAlign::Right)});
        // Three columns make consecutive labels fill slots left to right before the band moves
        // down a row.
        label.columns = 3;
        label.columnGap = 2;
        // The copies expression is read per row, so card 1 takes three slots and every other card
        // takes one.
        label.copies = u"Fr_FU.\"ADET\""_s;
        report.bands.push_back(label);
        return report;
    }

    test::ScratchDatabase db;
    db::Transaction read{db.connection()};
    db::Dataset rows{read};
    reports::ReportRunner runner;
    test::TempFolder folder;
};

TEST_F(LabelsTest, RowsPrintTheirCopiesSideBySide) {
    // The number settings are set before the run; the price check below expects 40,25 TL under
    // them.
    runner.setNumberSettings({2, 0});
    const reports::PageModel model = run(labelTemplate(reports::BarcodeKind::Ean13));
    ASSERT_EQ(model.pages.size(), 1u);
    // 3 + 5 labels: three rows of three, the last with two
    std::vector<QPointF> corners;
    // Each label has exactly one Ad text, so its top-left corner gives one entry per printed
    // label, in placement order.
    for (const auto& item : model.pages[0].items) {
        if (item.object->name == u"Ad")
            corners.push_back(item.box.topLeft());
    }
    ASSERT_EQ(corners.size(), 8u);
    // Labels 0 to 2 share the first row. Label 3 opens the second row in the first column, one
    // band height (38 mm) lower.
    EXPECT_DOUBLE_EQ(corners[0].y(), corners[2].y());
    EXPECT_NEAR(corners[1].x() - corners[0].x(), (196.0 - 4) / 3 + 2, 0.01);
    EXPECT_NEAR(corners[3].y() - corners[0].y(), 38, 0.01);
    EXPECT_DOUBLE_EQ(corners[3].x(), corners[0].x());

    const QString path = folder.filePath(u"etiket.pdf"_s);
    reports::writePdf(model, path);
    const QString text = test::pdfPages(path).join(u'\n');
    // Card 1's name must appear once per copy and card 4's name once; the full text is printed on
    // failure.
    EXPECT_EQ(test::occurrences(text, u"Etiket Ürün 1"_s), 3) << text.toStdString();
    EXPECT_EQ(test::occurrences(text, u"Etiket Ürün 4"_s), 1);
    EXPECT_EQ(test::occurrences(text, u"40,25 TL"_s), 1);
}

TEST_F(LabelsTest, Ean13OfEveryCardReadsBackAsItsCode) {
    const reports::PageModel model = run(labelTemplate(reports::BarcodeKind::Ean13));
    // Card 1's three copies decode to the same line three times, so duplicates are removed below.
    const QImage page = reports::renderPage(model, 0, 300);
    QStringList decoded = test::decodeBarcodes(page);
    // Sorting puts the decoded lines in ascending code order, which is the order the expected list
    // is built in, since codes differ only in the padded i and the check digit after it.
    decoded.sort();
    decoded.removeDuplicates(); // zbarimg names a symbol once however often it is printed
    QStringList expected;
    for (int i = 1; i <= 6; ++i) {
        expected << u"EAN-13:"_s + code(i);
    }
    EXPECT_EQ(decoded.join(u' ').toStdString(), expected.join(u' ').toStdString());
}

// One case of the parameterized suite: the kind to draw, the raw value put on the object, and the
// exact zbarimg line expected. For EAN-13 and EAN-8 the value omits the check digit and the
// decoded line includes it.
struct Symbology {
    reports::BarcodeKind kind;
    const char* value;
    const char* decoded;
};

// gtest calls this to name a parameter, so a failing case shows its expected decode string.
void PrintTo(const Symbology& s, std::ostream* out) {
    *out << s.decoded;
}

class SymbologyTest : public ::testing::TestWithParam<Symbology> {};

TEST_P(SymbologyTest, DecodesToTheValue) {
    reports::ReportTemplate report;
    // QR and DataMatrix get a 30 × 30 mm box; the linear kinds get 80 × 30 mm.
    const bool square = GetParam().kind == reports::BarcodeKind::QrCode ||
                        GetParam().kind == reports::BarcodeKind::DataMatrix;
    report.bands.push_back(
        test::band(BandKind::ReportTitle, 40, {},
                   {test::barcode(u"B"_s, 20, 5, square ? 30 : 80, 30,
                                  QString::fromUtf8(GetParam().value), GetParam().kind)}));
    reports::ReportRunner runner;
    const auto model = runner.run(std::make_shared<reports::ReportTemplate>(report));
    const QStringList decoded = test::decodeBarcodes(reports::renderPage(model, 0, 300));
    // The whole zbarimg output must equal the one expected line, so a second symbol or a misread
    // fails.
    EXPECT_EQ(decoded.join(u' ').toStdString(), GetParam().decoded);
}

// The Code 128 case carries a hyphen, a slash and a lower-case letter. The QR case carries
// non-ASCII text passed in as UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SymbologyTest,
    ::testing::Values(
        Symbology{reports::BarcodeKind::Ean13, "869123456789", "EAN-13:8691234567890"},
        Symbology{reports::BarcodeKind::Ean8, "9638507", "EAN-8:96385074"},
        Symbology{reports::BarcodeKind::Code128, "STK-0042/a", "CODE-128:STK-0042/a"},
        Symbology{reports::BarcodeKind::Code39, "STK0042", "CODE-39:STK0042"},
        Symbology{reports::BarcodeKind::QrCode, "Depo Stok Ürün 42", "QR-Code:Depo Stok Ürün 42"}));

// The run must still succeed for a value EAN-13 cannot encode. No symbol may be found on the
// rendered page, and the PDF must carry the message with the value.
TEST(BarcodeTest, ValueTheSymbologyCannotTakeDrawsAMessageNotBars) {
    reports::ReportTemplate report;
    report.bands.push_back(
        test::band(BandKind::ReportTitle, 40, {},
                   {test::barcode(u"B"_s, 20, 5, 80, 30, u"ABC"_s, reports::BarcodeKind::Ean13)}));
    reports::ReportRunner runner;
    const auto model = runner.run(std::make_shared<reports::ReportTemplate>(report));
    EXPECT_TRUE(test::decodeBarcodes(reports::renderPage(model, 0, 300)).isEmpty());
    const test::TempFolder folder;
    reports::writePdf(model, folder.filePath(u"b.pdf"_s));
    EXPECT_TRUE(test::pdfPages(folder.filePath(u"b.pdf"_s))
                    .join(u' ')
                    .contains(u"Barkod basılamıyor: ABC"_s));
}

} // namespace

// Labels three a row under a group header with keep-together: group A fills five lines of
// the first page, group B (three cards of three labels) needs three lines, for which what
// is left of the page has too little room.
TEST_F(LabelsTest, KeepTogetherMovesAGroupOfLabelsByItsLines) {
    db.run(u"create table grup_etiket (id integer not null primary key, grup varchar(1), "
           u"stok_adi varchar(60), adet integer)"_s);
    // Ids 1 to 15 are group A with one copy each, which makes five lines of three. Ids 16 to 18
    // are group B with three copies each, which makes nine labels. Each stok_adi starts with its
    // group letter, as in A7 or B16.
    db.run(u"execute block as declare i integer = 1; begin while (i <= 18) do begin "
           u"insert into grup_etiket values (:i, iif(:i <= 15, 'A', 'B'), "
           u"iif(:i <= 15, 'A', 'B') || :i, iif(:i <= 15, 1, 3)); i = i + 1; end end"_s);
    // A separate dataset in the fixture's read transaction; the fixture's own rows are not bound
    // in this test.
    db::Dataset cards{read};
    cards.setSelectSql(u"select * from grup_etiket order by id"_s);
    cards.open();

    // the labels of group B on each page
    const auto groupBByPage = [&](bool keepTogether) {
        // The template is rebuilt on each call, so the two runs differ only in keepTogether.
        reports::ReportTemplate report;
        report.page.marginLeft = report.page.marginRight = 7;
        reports::Band header =
            test::band(BandKind::GroupHeader, 8, {},
                       {test::text(u"Grup"_s, 0, 0, 100, 6, u"Grup [Fr_FU.\"GRUP\"]"_s)});
        // The header prints again whenever GRUP changes, here once before A and once before B.
        header.condition = u"Fr_FU.\"GRUP\""_s;
        header.keepTogether = keepTogether;
        report.bands.push_back(header);
        reports::Band label =
            test::band(BandKind::MasterData, 38, u"Fr_FU"_s,
                       {test::text(u"Ad"_s, 2, 2, 58, 5, u"[Fr_FU.\"STOK_ADI\"]"_s)});
        label.columns = 3;
        label.columnGap = 2;
        label.copies = u"Fr_FU.\"ADET\""_s;
        report.bands.push_back(label);
        reports::DatasetRowReader reader(cards);
        // Unbinding after the run drops the local reader before it goes out of scope, so the
        // second call binds afresh.
        runner.bind(u"Fr_FU"_s, &reader);
        const reports::PageModel model =
            runner.run(std::make_shared<reports::ReportTemplate>(report));
        runner.unbindAll();
        // Counts, per page, only Ad items whose text starts with B, which are exactly group B's
        // labels.
        std::vector<int> counts;
        for (const reports::Page& page : model.pages) {
            counts.push_back(
                int(std::count_if(page.items.begin(), page.items.end(), [](const auto& item) {
                    return item.object->name == u"Ad" && item.text.startsWith(u'B');
                })));
        }
        return counts;
    };

    // Without it group B begins at the foot of the first page: its header and one line.
    EXPECT_EQ(groupBByPage(false), (std::vector<int>{3, 6}));
    // With it the nine labels (three lines) start on the next page, all together.
    EXPECT_EQ(groupBByPage(true), (std::vector<int>{0, 9}));
}
