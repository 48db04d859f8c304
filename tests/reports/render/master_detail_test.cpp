/*
 * Checks master–detail printing with a header dataset and a line dataset linked by setMaster,
 * bound as Fr_Rapor_Ust and Fr_Rapor_Alt. The first test runs the whole report and reads the PDF
 * back. It checks line numbering and per-document totals, and that both datasets are left on the
 * row they started on. The second test drives the layout through start() and step() so the first
 * page finishes early. It moves the header row between steps and checks that every line still
 * prints with its own document.
 */
#include "db/dataset.h"
#include "db/transaction.h"
#include "reports/render/dataset_row_reader.h"
#include "reports/render/output_readers.h"
#include "reports/render/report_output.h"
#include "reports/render/report_runner.h"
#include "reports/render/template_builder.h"
#include "support/scratch_database.h"
#include "support/temp_databases.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using reports::BandKind;

namespace {

// Three documents with 2, 0 and 3 lines; the lines dataset follows the headers.
TEST(MasterDetailTest, DetailRowsPrintUnderTheirMasterWithTheirOwnTotals) {
    test::ScratchDatabase db;
    db.run(u"create table islem (id integer not null primary key, belge_no varchar(20))"_s);
    db.run(u"create table islem_satir (id integer not null primary key, islem_id integer, "
           u"stok_adi varchar(40), miktar numeric(18,4))"_s);
    db.run(u"insert into islem values (1, 'B-001')"_s);
    db.run(u"insert into islem values (2, 'B-002')"_s);
    db.run(u"insert into islem values (3, 'B-003')"_s);
    db.run(u"insert into islem_satir values (1, 1, 'Vida', 5)"_s);
    db.run(u"insert into islem_satir values (2, 1, 'Somun', 7)"_s);
    db.run(u"insert into islem_satir values (3, 3, 'Pul', 1)"_s);
    db.run(u"insert into islem_satir values (4, 3, 'Civata', 2)"_s);
    db.run(u"insert into islem_satir values (5, 3, 'Dübel', 4)"_s);
    db::Transaction read(db.connection());
    db::Dataset headers(read);
    headers.setSelectSql(u"select * from islem order by id"_s);
    db::Dataset lines(read);
    // :ID is filled from the ID of the headers' current row, so lines holds only the current
    // document's rows. The headers are opened before the lines so that a current row exists.
    lines.setSelectSql(u"select * from islem_satir where islem_id = :ID order by id"_s);
    lines.setMaster(&headers);
    headers.open();
    lines.open();

    reports::ReportTemplate report;
    // A zero-height group keyed on the header ID prints nothing itself. It gives each document its
    // own group, so the footer's SUM restarts per document.
    reports::Band group = test::band(BandKind::GroupHeader, 0);
    group.condition = u"Fr_Rapor_Ust.\"ID\""_s;
    report.bands.push_back(group);
    report.bands.push_back(
        test::band(BandKind::MasterData, 8, u"Fr_Rapor_Ust"_s,
                   {test::text(u"No"_s, 0, 0, 60, 6, u"Belge [Fr_Rapor_Ust.\"BELGE_NO\"]"_s)}));
    // [Line#] restarts for each document: 1. and 2. under B-001, then 1. to 3. under B-003.
    report.bands.push_back(test::band(
        BandKind::DetailData, 6, u"Fr_Rapor_Alt"_s,
        {test::text(
            u"Satir"_s, 10, 0, 100, 6,
            u"[Line#]. [Fr_Rapor_Alt.\"STOK_ADI\"] [FORMAT(Fr_Rapor_Alt.\"MIKTAR\", 'miktar')]"_s)}));
    // Sums the detail MIKTAR per document: 5 + 7 = 12 and 1 + 2 + 4 = 7. B-002 has no lines and
    // prints 0.
    report.bands.push_back(test::band(
        BandKind::GroupFooter, 8, {},
        {test::text(u"Toplam"_s, 10, 0, 100, 6,
                    u"[Fr_Rapor_Ust.\"BELGE_NO\"] toplam [SUM(Fr_Rapor_Alt.\"MIKTAR\")]"_s,
                    u"miktar"_s)}));

    {
        // The readers and the runner live in this block, so the position checks after it see the
        // datasets once these are destroyed.
        reports::DatasetRowReader master(headers);
        reports::DatasetRowReader detail(lines);
        reports::ReportRunner runner;
        runner.bind(u"Fr_Rapor_Ust"_s, &master);
        runner.bind(u"Fr_Rapor_Alt"_s, &detail);
        const reports::PageModel model =
            runner.run(std::make_shared<reports::ReportTemplate>(report));
        const test::TempFolder folder;
        reports::writePdf(model, folder.filePath(u"belge.pdf"_s));
        const QString text =
            test::pdfPages(folder.filePath(u"belge.pdf"_s)).join(u'\n').simplified();
        // simplified() collapses the column spacing pdftotext -layout produces, so only the order
        // of the words matters.
        EXPECT_TRUE(text.contains(u"Belge B-001 1. Vida 5 2. Somun 7 B-001 toplam 12 Belge B-002 "
                                  u"B-002 toplam 0 Belge B-003 1. Pul 1 2. Civata 2 3. Dübel 4 "
                                  u"B-003 toplam 7"_s))
            << text.toStdString();
    }
    // the headers are back on the row they were on, and so are their lines
    EXPECT_EQ(headers.currentRow(), 0);
    // Headers back on row 0 means the lines again hold B-001's two rows.
    EXPECT_EQ(lines.recordCount(), 2);
}

// A document of 400 lines and one of 3, laid out a step at a time: the long document's
// first page is done long before its last line, and its lines stay its own even when the
// headers' current row moves between steps.
TEST(MasterDetailTest, LongDocumentComesInPagesAndKeepsItsLines) {
    test::ScratchDatabase db;
    db.run(u"create table islem (id integer not null primary key, belge_no varchar(20))"_s);
    db.run(u"create table islem_satir (id integer not null primary key, islem_id integer, "
           u"stok_adi varchar(40))"_s);
    db.run(u"insert into islem values (1, 'B-001')"_s);
    db.run(u"insert into islem values (2, 'B-002')"_s);
    db.run(u"execute block as declare i integer = 1; begin while (i <= 403) do begin "
           u"insert into islem_satir values (:i, iif(:i <= 400, 1, 2), 'Satır ' || :i); "
           u"i = i + 1; end end"_s);
    db::Transaction read(db.connection());
    db::Dataset headers(read);
    headers.setSelectSql(u"select * from islem order by id"_s);
    db::Dataset lines(read);
    lines.setSelectSql(u"select * from islem_satir where islem_id = :ID order by id"_s);
    lines.setMaster(&headers);
    headers.open();
    lines.open();

    reports::ReportTemplate report;
    report.bands.push_back(
        test::band(BandKind::MasterData, 8, u"Fr_Rapor_Ust"_s,
                   {test::text(u"No"_s, 0, 0, 60, 6, u"Belge [Fr_Rapor_Ust.\"BELGE_NO\"]"_s)}));
    report.bands.push_back(
        test::band(BandKind::DetailData, 6, u"Fr_Rapor_Alt"_s,
                   {test::text(u"Satir"_s, 10, 0, 100, 6,
                               u"[Fr_Rapor_Ust.\"BELGE_NO\"] [Fr_Rapor_Alt.\"STOK_ADI\"]"_s)}));

    reports::DatasetRowReader master(headers);
    reports::DatasetRowReader detail(lines);
    reports::ReportRunner runner;
    runner.bind(u"Fr_Rapor_Ust"_s, &master);
    runner.bind(u"Fr_Rapor_Alt"_s, &detail);
    // start() returns a layout that advances one step per call instead of running the whole
    // report.
    const auto layout = runner.start(std::make_shared<reports::ReportTemplate>(report));
    // Steps until the first page is finished or step() reports nothing left.
    while (layout->finishedPages() == 0 && layout->step()) {
    }
    // page 1 done and page 2 begun, the rest of the document still to come
    ASSERT_EQ(layout->model().pages.size(), 2u) << "the first page waited for the document";
    // Moving the master here must not switch the lines already being laid out for B-001 to another
    // document.
    headers.setCurrentRow(1); // as a screen might between two steps
    while (layout->step()) {
    }
    const reports::PageModel model = layout->takeModel();
    EXPECT_GE(model.pages.size(), 9u);
    QStringList printed;
    for (const reports::Page& page : model.pages) {
        for (const reports::PageItem& item : page.items) {
            if (item.object->name == u"Satir")
                printed << item.text;
        }
    }
    // Exactly 403 lines, in order, each prefixed with its own document's number even after the
    // header row moved.
    ASSERT_EQ(printed.size(), 403);
    for (int i = 1; i <= 403; ++i)
        EXPECT_EQ(printed[i - 1], u"%1 Satır %2"_s.arg(i <= 400 ? u"B-001"_s : u"B-002"_s).arg(i));
}

} // namespace
