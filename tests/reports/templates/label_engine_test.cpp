// What the report engine gives label templates: a row printed as many times as its
// copies expression says (none for 0, nothing or no number), and a barcode that prints
// as Code 128 when its value is not a complete EAN-13 or EAN-8.
#include "db/dataset.h"
#include "db/transaction.h"
#include "reports/model/template_file.h"
#include "reports/render/dataset_row_reader.h"
#include "reports/render/output_readers.h"
#include "reports/render/report_output.h"
#include "reports/render/report_runner.h"
#include "reports/render/template_builder.h"
#include "support/scratch_database.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// One case: the band's copies expression and how many printed items the single row should produce.
struct Copies {
    const char* expression;
    int labels;
};

// Lets the test framework name a failing case by its expression and expected count.
void PrintTo(const Copies& c, std::ostream* out) {
    *out << '"' << c.expression << "\" -> " << c.labels;
}

class CopiesTest : public ::testing::TestWithParam<Copies> {};

// Every page item comes from the one text object of the one row, so the item count across all
// pages is how many times the row printed.
TEST_P(CopiesTest, PrintsTheRowThatManyTimes) {
    test::ScratchDatabase db;
    db.run(u"create table etiket (id integer not null primary key, adet integer)"_s);
    // ADET is null, so the case that reads Fr_FU."ADET" as its copies expression gets no number
    // and expects zero labels.
    db.run(u"insert into etiket (id, adet) values (1, null)"_s);
    db::Transaction read(db.connection());
    db::Dataset rows(read);
    rows.setSelectSql(u"select * from etiket"_s);
    rows.open();

    reports::ReportTemplate report;
    reports::Band label = test::band(reports::BandKind::MasterData, 20, u"Fr_FU"_s,
                                     {test::text(u"Ad"_s, 0, 0, 50, 5, u"Etiket"_s)});
    label.copies = QString::fromUtf8(GetParam().expression);
    report.bands.push_back(label);
    reports::DatasetRowReader reader(rows);
    reports::ReportRunner runner;
    // The band's dataset name Fr_FU must match this binding, or the master data band has no rows
    // to print.
    runner.bind(u"Fr_FU"_s, &reader);
    const reports::PageModel model = runner.run(std::make_shared<reports::ReportTemplate>(report));
    int printed = 0;
    for (const reports::Page& page : model.pages)
        printed += int(page.items.size());
    EXPECT_EQ(printed, GetParam().labels);
}

// An empty expression prints once, "2.7" truncates to 2, a quoted "'2'" counts as 2, and zero,
// negative, null, empty-string or non-numeric values print nothing.
INSTANTIATE_TEST_SUITE_P(Values, CopiesTest,
                         ::testing::Values(Copies{"", 1}, Copies{"3", 3}, Copies{"2.7", 2},
                                           Copies{"'2'", 2}, Copies{"0", 0}, Copies{"-2", 0},
                                           Copies{"Fr_FU.\"ADET\"", 0}, Copies{"''", 0},
                                           Copies{"'iki'", 0}));

// One case: the barcode kind asked for, its value, and the decoded text expected as "KIND:value".
struct Fallback {
    reports::BarcodeKind kind;
    const char* value;
    const char* decoded;
};

void PrintTo(const Fallback& f, std::ostream* out) {
    *out << f.value;
}

class FallbackTest : public ::testing::TestWithParam<Fallback> {};

// The template is written and read back before rendering, so the run also proves the fallback kind
// survives the file.
TEST_P(FallbackTest, PrintsTheKindOnlyForAValidCodeOfIt) {
    reports::ReportTemplate report;
    reports::ReportObject code =
        test::barcode(u"B"_s, 20, 5, 80, 30, QString::fromUtf8(GetParam().value), GetParam().kind);
    code.fallback = reports::BarcodeKind::Code128;
    report.bands.push_back(test::band(reports::BandKind::ReportTitle, 40, {}, {code}));
    // the fallback is kept in the file
    const reports::ReportTemplate reread =
        reports::readTemplate(reports::writeTemplate(report), u"etiket.dsr"_s);
    ASSERT_EQ(reread.bands.at(0).objects.at(0).fallback, reports::BarcodeKind::Code128);

    reports::ReportRunner runner;
    const auto model = runner.run(std::make_shared<reports::ReportTemplate>(reread));
    const QStringList decoded = test::decodeBarcodes(reports::renderPage(model, 0, 300));
    EXPECT_EQ(decoded.join(u' ').toStdString(), GetParam().decoded);
}

// Only a complete code with the right check digit keeps its kind: the same thirteen digits with
// the last one changed, twelve digits, letters or seven EAN-8 digits fall back to Code 128, while
// surrounding spaces are ignored.
INSTANTIATE_TEST_SUITE_P(
    Values, FallbackTest,
    ::testing::Values(
        Fallback{reports::BarcodeKind::Ean13, "8691234567890", "EAN-13:8691234567890"},
        Fallback{reports::BarcodeKind::Ean13, "8691234567891", "CODE-128:8691234567891"},
        Fallback{reports::BarcodeKind::Ean13, "869123456789", "CODE-128:869123456789"},
        Fallback{reports::BarcodeKind::Ean13, "STK-0042/a", "CODE-128:STK-0042/a"},
        Fallback{reports::BarcodeKind::Ean13, " 8691234567890 ", "EAN-13:8691234567890"},
        Fallback{reports::BarcodeKind::Ean8, "96385074", "EAN-8:96385074"},
        Fallback{reports::BarcodeKind::Ean8, "9638507", "CODE-128:9638507"}));

} // namespace
