/*
 * Exercises ReportRunner end to end against a scratch database of 250 stock rows. The rows are
 * bound as Fr_Rapor_Ust beside a one-row company dataset, Fr_Firma. Each test builds a
 * ReportTemplate from bands and runs it through the fixture. It then checks either the page
 * model's items or the PDF text read back with pdftotext. Covered are page breaks with repeated
 * headers and page numbers, group aggregates, resolved variables, binding errors, exact decimal
 * totals, case-insensitive names, growing text, cancellation, empty data, position restoring and
 * keep-together groups.
 */
#include "db/dataset.h"
#include "db/transaction.h"
#include "reports/model/report_error.h"
#include "reports/render/dataset_row_reader.h"
#include "reports/render/output_readers.h"
#include "reports/render/report_output.h"
#include "reports/render/report_runner.h"
#include "reports/render/template_builder.h"
#include "support/scratch_database.h"
#include "support/temp_databases.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using reports::BandKind;

namespace {

// 250 stock rows in five groups of 50 ("G1".."G5"); row i has MIKTAR i and FIYAT i,5.
class ReportRunnerTest : public ::testing::Test {
protected:
    // Row i gets the code K plus i padded to four digits and the group G plus ((i − 1) / 50 + 1).
    // It also gets MIKTAR i and FIYAT i + 0.5. For example, row 51 is K0051 in G2 with FIYAT 51.5.
    void SetUp() override {
        db.run(u"create table stok (id integer not null primary key, stok_kodu varchar(20), "
               u"stok_adi varchar(200) character set utf8, grup varchar(10), "
               u"miktar numeric(18,4), fiyat numeric(18,6), adet integer)"_s);
        db.run(u"execute block as declare i integer = 1; begin while (i <= 250) do begin "
               u"insert into stok values (:i, 'K' || lpad(:i, 4, '0'), 'Ürün ' || :i, "
               u"'G' || ((:i - 1) / 50 + 1), :i, :i + 0.5, 1); i = i + 1; end end"_s);
        rows.setSelectSql(u"select * from stok order by id"_s);
        rows.open();
        // rdb$database has exactly one row, so the company dataset yields one row for the page
        // header.
        company.setSelectSql(u"select 'Deneme Ticaret A.Ş.' as firma_adi from rdb$database"_s);
        company.open();
    }

    // Fresh readers are bound before each run and unbound after it, so the runner holds no
    // pointers to readers that go out of scope. The number settings are set on every run.
    reports::PageModel run(const reports::ReportTemplate& report) {
        reports::DatasetRowReader list(rows);
        reports::DatasetRowReader firm(company);
        runner.bind(u"Fr_Rapor_Ust"_s, &list);
        runner.bind(u"Fr_Firma"_s, &firm);
        runner.setNumberSettings({2, 0});
        auto model = runner.run(std::make_shared<reports::ReportTemplate>(report));
        runner.unbindAll();
        return model;
    }

    // Every call writes the same rapor.pdf in the fixture's folder, replacing the previous one.
    QStringList pdf(const reports::PageModel& model) {
        const QString path = folder.filePath(u"rapor.pdf"_s);
        reports::writePdf(model, path);
        return test::pdfPages(path);
    }

    // A list: title, page header with the company, column header, one row per stock,
    // page footer with page numbers, a summary with the totals.
    static reports::ReportTemplate listTemplate() {
        reports::ReportTemplate report;
        report.bands.push_back(
            test::band(BandKind::ReportTitle, 12, {},
                       {test::text(u"Baslik"_s, 0, 0, 190, 10, u"STOK LİSTESİ"_s)}));
        report.bands.push_back(
            test::band(BandKind::PageHeader, 8, {},
                       {test::text(u"Firma"_s, 0, 0, 190, 6, u"[Fr_Firma.\"FIRMA_ADI\"]"_s)}));
        report.bands.push_back(
            test::band(BandKind::ColumnHeader, 7, {},
                       {test::text(u"KodBaslik"_s, 0, 0, 30, 6, u"Kod"_s),
                        test::text(u"AdBaslik"_s, 30, 0, 80, 6, u"Ürün Adı"_s)}));
        report.bands.push_back(
            test::band(BandKind::MasterData, 6, u"Fr_Rapor_Ust"_s,
                       {test::text(u"Kod"_s, 0, 0, 30, 6, u"[Fr_Rapor_Ust.\"STOK_KODU\"]"_s),
                        test::text(u"Ad"_s, 30, 0, 80, 6, u"[Fr_Rapor_Ust.\"STOK_ADI\"]"_s),
                        test::text(u"Fiyat"_s, 110, 0, 40, 6, u"[Fr_Rapor_Ust.\"FIYAT\"]"_s,
                                   u"para"_s, reports::HAlign::Right)}));
        // [TotalPages#] needs the final page count, which the test compares with the number of PDF
        // pages.
        report.bands.push_back(
            test::band(BandKind::PageFooter, 8, {},
                       {test::text(u"Sayfa"_s, 0, 0, 190, 6, u"Sayfa [Page#]/[TotalPages#]"_s, {},
                                   reports::HAlign::Right)}));
        // COUNT and SUM here run over every row of the list, so the summary covers all 250 rows.
        report.bands.push_back(test::band(
            BandKind::ReportSummary, 8, {},
            {test::text(
                u"Toplam"_s, 0, 0, 190, 6,
                u"Kayıt: [COUNT()] Toplam: [FORMAT(SUM(Fr_Rapor_Ust.\"FIYAT\"), 'para')]"_s)}));
        return report;
    }

    test::ScratchDatabase db;
    db::Transaction read{db.connection()};
    db::Dataset rows{read};
    db::Dataset company{read};
    reports::ReportRunner runner;
    test::TempFolder folder;
};

TEST_F(ReportRunnerTest, LongListBreaksIntoPagesWithHeadersAndPageNumbers) {
    const QStringList pages = pdf(run(listTemplate()));
    ASSERT_GE(pages.size(), 5);
    const int total = int(pages.size());
    for (int i = 0; i < total; ++i) {
        const QString& page = pages[i];
        EXPECT_TRUE(page.contains(u"Deneme Ticaret A.Ş."_s)) << "page " << i + 1;
        // Only pages holding data rows must repeat the column header; a page with only the summary
        // need not.
        if (page.contains(u"K0"_s)) {
            EXPECT_TRUE(page.contains(u"Ürün Adı"_s)) << "column header on page " << i + 1;
        }
        EXPECT_TRUE(page.contains(u"Sayfa %1/%2"_s.arg(i + 1).arg(total))) << page.toStdString();
        // The title band prints on the first page only.
        EXPECT_EQ(page.contains(u"STOK LİSTESİ"_s), i == 0);
    }
    // every row once, in order, each on the page it began on
    const QString all = pages.join(u'\n');
    int last = -1;
    // Each code must appear once and at a rising offset, so no row is dropped, repeated or
    // reordered across page breaks.
    for (int i = 1; i <= 250; ++i) {
        const QString code = u"K%1"_s.arg(i, 4, 10, QChar(u'0'));
        EXPECT_EQ(test::occurrences(all, code), 1) << code.toStdString();
        const int at = int(all.indexOf(code));
        EXPECT_GT(at, last) << code.toStdString();
        last = at;
    }
    EXPECT_TRUE(all.contains(u"250,50"_s)); // the company's money format
    // 250 rows: sum of i + 0,5 = 31375 + 125
    EXPECT_TRUE(pages.last().contains(u"Kayıt: 250 Toplam: 31.500,00"_s))
        << pages.last().toStdString();
}

TEST_F(ReportRunnerTest, GroupFootersSumTheirGroup) {
    reports::ReportTemplate report;
    reports::Band header =
        test::band(BandKind::GroupHeader, 7, {},
                   {test::text(u"Grup"_s, 0, 0, 100, 6, u"Grup: [Fr_Rapor_Ust.\"GRUP\"]"_s)});
    header.condition = u"Fr_Rapor_Ust.\"GRUP\""_s;
    report.bands.push_back(header);
    report.bands.push_back(
        test::band(BandKind::MasterData, 5, u"Fr_Rapor_Ust"_s,
                   {test::text(u"Kod"_s, 0, 0, 30, 5, u"[Fr_Rapor_Ust.\"STOK_KODU\"]"_s)}));
    report.bands.push_back(test::band(
        BandKind::GroupFooter, 7, {},
        {test::text(u"GrupToplam"_s, 0, 0, 190, 6,
                    u"[Fr_Rapor_Ust.\"GRUP\"] toplamı: [SUM(Fr_Rapor_Ust.\"MIKTAR\")] "
                    u"adet [COUNT()] en az [MIN(Fr_Rapor_Ust.\"MIKTAR\")] en çok "
                    u"[MAX(Fr_Rapor_Ust.\"MIKTAR\")] ortalama [AVG(Fr_Rapor_Ust.\"MIKTAR\")]"_s,
                    u"miktar"_s)}));
    const QString all = pdf(run(report)).join(u'\n');
    for (int g = 1; g <= 5; ++g) {
        const int first = (g - 1) * 50 + 1;
        const int last = g * 50;
        // The arithmetic series of 50 values: for G2, rows 51 to 100 sum to 151 * 25 = 3775,
        // printed as 3.775.
        const int sum = (first + last) * 50 / 2;
        // The expected average is (first + last + 1) / 2. For G1 the mean of 1 to 50 is 25.5, and
        // the text expected is 26.
        const QString expected = u"G%1 toplamı: %2 adet 50 en az %3 en çok %4 ortalama %5"_s.arg(g)
                                     .arg(QLocale(QLocale::Turkish).toString(sum) + u' ')
                                     .arg(QString::number(first) + u' ')
                                     .arg(QString::number(last) + u' ')
                                     .arg(QString::number((first + last + 1) / 2) + u' ');
        // Both sides are simplified, so pdftotext spacing and the extra spaces added above do not
        // matter.
        EXPECT_TRUE(all.simplified().contains(expected.simplified())) << expected.toStdString();
        // Each group header prints exactly once, even if its group spans a page break.
        EXPECT_EQ(test::occurrences(all, u"Grup: G%1"_s.arg(g)), 1);
    }
    // each footer follows the last row of its group and comes before the next group
    EXPECT_LT(all.indexOf(u"K0050"_s), all.indexOf(u"G1 toplamı"_s));
    EXPECT_LT(all.indexOf(u"G1 toplamı"_s), all.indexOf(u"Grup: G2"_s));
}

TEST_F(ReportRunnerTest, UndefinedNamesComeFromTheResolver) {
    reports::ReportTemplate report;
    // The template's own variable: 2 * 21 evaluates to 42 without asking the resolver.
    report.variables.push_back({u"IkiKat"_s, u"2 * 21"_s});
    report.bands.push_back(test::band(
        BandKind::ReportTitle, 10, {},
        {test::text(
            u"Tarih"_s, 0, 0, 190, 6,
            u"Başlangıç:<[Baslangic]> Bitiş:<[BITIS]> Kendi:<[IkiKat]> Yok:<[Bilinmeyen]>"_s)}));
    QStringList asked;
    // Records every name asked for. Baslangic is answered without regard to case, and any other
    // name gets an empty QVariant, which prints as nothing.
    runner.setVariableResolver([&asked](const QString& name) -> QVariant {
        asked << name;
        if (name.compare(u"baslangic", Qt::CaseInsensitive) == 0)
            return u"01.03.2026"_s;
        return {};
    });
    const QString all = pdf(run(report)).join(u'\n');
    EXPECT_TRUE(all.contains(u"Başlangıç:<01.03.2026> Bitiş:<> Kendi:<42> Yok:<>"_s))
        << all.toStdString();
    EXPECT_TRUE(asked.contains(u"BITIS"_s));
    EXPECT_FALSE(asked.contains(u"IkiKat"_s)); // the template's own variable is not asked
}

// One error case: a label for gtest, the text of the single MemoKod object, the master band's
// dataset name, and the exact ReportError message expected.
struct BindingFault {
    const char* description;
    const char* text;
    const char* dataset; // of the master band
    const char* message;
};

void PrintTo(const BindingFault& fault, std::ostream* out) {
    *out << fault.description;
}

// Derives from the fixture, so each case runs with only Fr_Rapor_Ust and Fr_Firma bound.
class BindingFaultTest : public ReportRunnerTest,
                         public ::testing::WithParamInterface<BindingFault> {};

TEST_P(BindingFaultTest, NamesTheObjectDatasetAndField) {
    reports::ReportTemplate report;
    report.bands.push_back(
        test::band(BandKind::MasterData, 6, QString::fromUtf8(GetParam().dataset),
                   {test::text(u"MemoKod"_s, 0, 0, 30, 6, QString::fromUtf8(GetParam().text))}));
    // FAIL() after run means a case that raises no ReportError fails with its description.
    try {
        run(report);
        FAIL() << GetParam().description;
    } catch (const reports::ReportError& error) {
        EXPECT_EQ(error.message().toStdString(), GetParam().message);
    }
}

// BARKOD is not a column of stok, and Fr_Rapor_Alt and Fr_FU are never bound here. In the last
// case the trailing + leaves the expression unfinished, and the message names the position.
INSTANTIATE_TEST_SUITE_P(
    Cases, BindingFaultTest,
    ::testing::Values(
        BindingFault{"missing field", "[Fr_Rapor_Ust.\"BARKOD\"]", "Fr_Rapor_Ust",
                     "\"MemoKod\" nesnesi \"Fr_Rapor_Ust\" veri kümesinin \"BARKOD\" alanını "
                     "kullanıyor; bu alan veri kümesinde yok."},
        BindingFault{"unbound dataset", "[Fr_Rapor_Alt.\"MIKTAR\"]", "Fr_Rapor_Ust",
                     "\"MemoKod\" nesnesi \"Fr_Rapor_Alt\" veri kümesini kullanıyor; bu veri "
                     "kümesi bağlanmamış."},
        BindingFault{"unbound band dataset", "x", "Fr_FU",
                     "\"Ana Veri\" bandı \"Fr_FU\" veri kümesini kullanıyor; bu veri "
                     "kümesi bağlanmamış."},
        BindingFault{"parse error", "[Fr_Rapor_Ust.\"STOK_KODU\" +]", "Fr_Rapor_Ust",
                     "\"MemoKod\" nesnesinin ifadesi hatalı: [Fr_Rapor_Ust.\"STOK_KODU\" +], konum "
                     "27: ifade eksik"}));

// An object without a name is named by its band and its kind, both as the user reads them.
TEST_F(ReportRunnerTest, AnUnnamedObjectIsNamedByItsBandAndItsKindInTurkish) {
    // The barcode has no name, so the message must name it by band and kind instead.
    reports::ReportTemplate report;
    report.bands.push_back(
        test::band(BandKind::MasterData, 12, u"Fr_Rapor_Ust"_s,
                   {test::barcode({}, 0, 0, 40, 12, u"[Fr_Rapor_Ust.\"BARKOD\"]"_s,
                                  reports::BarcodeKind::Ean13)}));
    try {
        run(report);
        FAIL() << "a missing field ran";
    } catch (const reports::ReportError& error) {
        EXPECT_EQ(error.message(),
                  u"\"Ana Veri bandındaki Barkod\" nesnesi \"Fr_Rapor_Ust\" veri kümesinin "
                  u"\"BARKOD\" alanını kullanıyor; bu alan veri kümesinde yok."_s);
    }
}

// Totals of NUMERIC columns are exact: a thousand times 0,1 is 100, and sums of values with
// fifteen digits before their four decimals lose none of them. Added as doubles they print
// 99,9999999999986 and 1,23456789012346e+14.
TEST_F(ReportRunnerTest, TotalsOfDecimalColumnsAreExact) {
    // 1000 rows each of 0.1 and 123456789012.3456. Their sums are 100 and 123456789012345.6.
    db.run(u"create table tutar (id integer not null primary key, kucuk numeric(18,4), "
           u"buyuk numeric(18,4))"_s);
    db.run(u"execute block as declare i integer = 1; begin while (i <= 1000) do begin "
           u"insert into tutar values (:i, 0.1, 123456789012.3456); i = i + 1; end end"_s);
    db::Dataset amounts{read};
    amounts.setSelectSql(u"select * from tutar order by id"_s);
    amounts.open();
    reports::ReportTemplate report;
    // A 0.1 mm master band with no objects lets every row reach the summary's totals while
    // printing nothing.
    report.bands.push_back(test::band(BandKind::MasterData, 0.1, u"Fr_Rapor"_s));
    report.bands.push_back(test::band(
        BandKind::ReportSummary, 30, {},
        {test::text(u"Kucuk"_s, 0, 0, 190, 6, u"Küçük: <[SUM(Fr_Rapor.\"KUCUK\")]>"_s),
         test::text(u"Buyuk"_s, 0, 8, 190, 6, u"Büyük: <[SUM(Fr_Rapor.\"BUYUK\")]>"_s),
         test::text(u"Para"_s, 0, 16, 190, 6,
                    u"Para: <[FORMAT(SUM(Fr_Rapor.\"BUYUK\"), 'para')]>"_s),
         test::text(u"Ortalama"_s, 0, 24, 190, 6, u"Ortalama: <[AVG(Fr_Rapor.\"BUYUK\")]>"_s)}));
    reports::DatasetRowReader reader(amounts);
    runner.bind(u"Fr_Rapor"_s, &reader);
    runner.setNumberSettings({2, 0});
    const auto model = runner.run(std::make_shared<reports::ReportTemplate>(report));
    runner.unbindAll();
    const QString all = pdf(model).join(u'\n');
    // Unformatted SUM keeps the column's four decimals, and para prints two decimals with dot
    // grouping. AVG of a thousand equal values gives back that value.
    EXPECT_TRUE(all.contains(u"Küçük: <100,0000>"_s)) << all.toStdString();
    EXPECT_TRUE(all.contains(u"Büyük: <123456789012345,6000>"_s)) << all.toStdString();
    EXPECT_TRUE(all.contains(u"Para: <123.456.789.012.345,60"_s)) << all.toStdString();
    EXPECT_TRUE(all.contains(u"Ortalama: <123456789012,3456>"_s)) << all.toStdString();
}

// The band names the dataset in lower case, while the text names it in upper case with a
// lower-case field; both must still resolve.
TEST_F(ReportRunnerTest, DatasetNamesAndFieldsMatchWithoutRegardToCase) {
    reports::ReportTemplate report;
    report.bands.push_back(
        test::band(BandKind::MasterData, 6, u"fr_rapor_ust"_s,
                   {test::text(u"Kod"_s, 0, 0, 30, 6, u"[FR_RAPOR_UST.\"stok_kodu\"]"_s)}));
    const QString all = pdf(run(report)).join(u'\n');
    EXPECT_TRUE(all.contains(u"K0250"_s));
}

TEST_F(ReportRunnerTest, CanGrowTextPushesTheNextRowDown) {
    db.run(u"update stok set stok_adi = 'Çok uzun bir ürün adı ki tek satıra sığmaz, alt "
           u"satırlara kaydırılarak yazılır ve bandı uzatır' where id = 2"_s);
    // fullRefresh reloads the open dataset, so the run sees the updated name.
    rows.fullRefresh();
    reports::ReportTemplate report;
    reports::ReportObject name =
        test::text(u"Ad"_s, 30, 0, 40, 5, u"[Fr_Rapor_Ust.\"STOK_ADI\"]"_s);
    // Growth needs both the object and its band to allow it; the band is set further down.
    name.wordWrap = true;
    name.canGrow = true;
    reports::Band data =
        test::band(BandKind::MasterData, 5, u"Fr_Rapor_Ust"_s,
                   {test::text(u"Kod"_s, 0, 0, 30, 5, u"[Fr_Rapor_Ust.\"STOK_KODU\"]"_s), name});
    data.canGrow = true;
    report.bands.push_back(data);
    const reports::PageModel model = run(report);
    const auto& items = model.pages.front().items;
    auto top = [&](const QString& text) {
        for (const auto& item : items)
            if (item.text == text)
                return item.box.top();
        return -1.0;
    };
    const double second = top(u"K0002"_s);
    const double third = top(u"K0003"_s);
    // Row 1's band keeps its 5 mm height, while row 2's grown band pushes row 3 down by more than
    // 10 mm.
    EXPECT_NEAR(second - top(u"K0001"_s), 5, 0.01);
    EXPECT_GT(third - second, 10) << "the long name takes several lines";
    const QString all = pdf(model).join(u'\n');
    EXPECT_TRUE(all.contains(u"bandı uzatır"_s)) << all.toStdString();
}

TEST_F(ReportRunnerTest, CancelledProgressStopsTheRun) {
    int calls = 0;
    // Returns true on the first call and false on the second. The runner must then throw
    // ReportCancelled without calling again.
    runner.setProgress([&calls](int) { return ++calls < 2; });
    EXPECT_THROW(run(listTemplate()), reports::ReportCancelled);
    EXPECT_EQ(calls, 2);
}

TEST_F(ReportRunnerTest, EmptyDatasetPrintsHeadersAndSummaryOnOnePage) {
    // fullRefresh below makes the open dataset see the empty table.
    db.run(u"delete from stok"_s);
    rows.fullRefresh();
    const QStringList pages = pdf(run(listTemplate()));
    ASSERT_EQ(pages.size(), 1);
    // Page numbers, the headers and a zero count must still print on the single page.
    EXPECT_TRUE(pages[0].contains(u"Sayfa 1/1"_s));
    EXPECT_TRUE(pages[0].contains(u"Kayıt: 0"_s));
}

TEST_F(ReportRunnerTest, ReaderPutsTheDatasetBackWhereItWas) {
    // The template runs from row 0 to the end, and afterwards the dataset must be back on row 7.
    rows.setCurrentRow(7);
    reports::ReportTemplate report = listTemplate();
    run(report);
    EXPECT_EQ(rows.currentRow(), 7);
}

} // namespace

// Groups of 20, 20, 20 and 50 rows, 6 mm each: two groups fill most of a page.
TEST_F(ReportRunnerTest, KeepTogetherMovesAGroupThatFitsAPageToTheNext) {
    db.run(u"create table kalem (id integer not null primary key, grup varchar(10), "
           u"kod varchar(10))"_s);
    // Ids 1 to 60 fall into G1 to G3 of 20 rows each by (i − 1) / 20 + 1. Ids 61 to 110 all go to
    // G4, which has 50 rows.
    db.run(u"execute block as declare i integer = 1; begin while (i <= 110) do begin "
           u"insert into kalem values (:i, 'G' || iif(:i <= 60, (:i - 1) / 20 + 1, 4), "
           u"'R' || lpad(:i, 3, '0')); i = i + 1; end end"_s);
    db::Dataset kalem{read};
    kalem.setSelectSql(u"select * from kalem order by id"_s);
    kalem.open();

    // The template is rebuilt per call, so the two runs differ only in keepTogether.
    const auto pagesOf = [&](bool keepTogether) {
        reports::ReportTemplate report;
        reports::Band header =
            test::band(BandKind::GroupHeader, 7, {},
                       {test::text(u"Grup"_s, 0, 0, 100, 6, u"Grup: [Fr_Rapor.\"GRUP\"]"_s)});
        header.condition = u"Fr_Rapor.\"GRUP\""_s;
        header.keepTogether = keepTogether;
        report.bands.push_back(header);
        report.bands.push_back(
            test::band(BandKind::MasterData, 6, u"Fr_Rapor"_s,
                       {test::text(u"Kod"_s, 0, 0, 30, 6, u"[Fr_Rapor.\"KOD\"]"_s)}));
        report.bands.push_back(
            test::band(BandKind::GroupFooter, 7, {},
                       {test::text(u"Son"_s, 0, 0, 100, 6, u"[Fr_Rapor.\"GRUP\"] bitti"_s)}));
        // A local reader is bound per run and unbound before it goes out of scope.
        reports::DatasetRowReader reader(kalem);
        runner.bind(u"Fr_Rapor"_s, &reader);
        auto model = runner.run(std::make_shared<reports::ReportTemplate>(report));
        runner.unbindAll();
        return pdf(model);
    };

    // Without it the third group begins at the foot of the first page.
    const QStringList plain = pagesOf(false);
    ASSERT_GE(plain.size(), 2);
    EXPECT_TRUE(plain[0].contains(u"Grup: G3"_s)) << plain[0].toStdString();

    const QStringList kept = pagesOf(true);
    ASSERT_GE(kept.size(), 3);
    EXPECT_TRUE(kept[0].contains(u"G2 bitti"_s));
    EXPECT_FALSE(kept[0].contains(u"Grup: G3"_s)) << kept[0].toStdString();
    // the third group whole on the second page, its rows and footer with it
    for (const QString& part : {u"Grup: G3"_s, u"R041"_s, u"R060"_s, u"G3 bitti"_s})
        EXPECT_TRUE(kept[1].contains(part)) << part.toStdString();
    // a group longer than a page starts where it is and breaks across pages
    EXPECT_TRUE(kept[1].contains(u"Grup: G4"_s)) << kept[1].toStdString();
    // G4 is longer than a page, so its footer lands on the last page.
    EXPECT_TRUE(kept.last().contains(u"G4 bitti"_s));
    // every row once
    const QString all = kept.join(u'\n');
    // Moving a group must neither lose nor repeat rows: each R code appears exactly once.
    for (int i = 1; i <= 110; ++i)
        EXPECT_EQ(test::occurrences(all, u"R%1"_s.arg(i, 3, 10, QChar(u'0'))), 1) << i;
}
