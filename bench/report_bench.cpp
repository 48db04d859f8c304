// Measures the report engine on a large company: the stock status report's template over
// every card (the select of the report's first grouping, no filters) and the one-page
// document form.
//  1. the report's query opened and all its rows fetched, then the rows laid out into pages
//     (the first page is shown once every page is laid out, since the pages carry
//     "[TotalPages#]");
//  2. the first page drawn as the preview draws it;
//  3. every page written to a PDF file;
//  4. the peak memory of the process;
//  5. the document form of one document: lines read, laid out and its page drawn.
//
// depo-report-bench DATA_FILE   DATA_FILE is a company database (a copy:
//                          the embedded engine opens a file in one process only).

#include "data/paths.h"
#include "data/shipped_reports.h"
#include "data/tfrm_datamodule.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "reports/engine/dataset_row_reader.h"
#include "reports/engine/report_output.h"
#include "reports/engine/report_runner.h"
#include "reports/engine/template_file.h"
#include "reports/stock_status_query.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

double seconds(const QElapsedTimer& timer) {
    return timer.nsecsElapsed() / 1e9;
}

long peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: depo-report-bench DATA_FILE\n");
        return 2;
    }
    QTemporaryDir folder;
    data::installShippedReports(folder.filePath(u"Rapor"_s));
    const auto status = std::make_shared<reports::ReportTemplate>(
        reports::loadTemplate(folder.filePath(u"Rapor/Stok.dsr"_s)));
    const auto form = std::make_shared<reports::ReportTemplate>(
        reports::loadTemplate(folder.filePath(u"Rapor/1.dsr"_s)));

    db::Connection connection;
    connection.setDatabaseName(QString::fromLocal8Bit(argv[1]));
    connection.open();
    db::Transaction read(connection);

    QElapsedTimer timer;
    timer.start();
    db::Dataset rows(read);
    const data::BoundSelect select = reports::stockStatusSelect({});
    rows.setSelectSql(select.sql);
    for (auto it = select.params.cbegin(); it != select.params.cend(); ++it)
        rows.setParam(it.key(), it.value());
    rows.open();
    const double opened = seconds(timer);
    // The report's statement sums the lines per card while its rows are fetched; reading
    // them all first keeps the statement's time apart from the engine's.
    rows.fetchAll();
    const double fetched = seconds(timer);
    timer.restart();
    reports::DatasetRowReader reader(rows);
    reports::ReportRunner runner;
    runner.bind(u"Fr_Rapor_Ust"_s, &reader);
    runner.setNumberSettings({2, 0});
    // Fr_Firma: the company row is not part of a company database; an empty stand-in.
    reports::MemoryRowReader firm({u"UNVANI"_s, u"ADRES_1"_s, u"ADRES_2"_s, u"ILCE"_s, u"IL"_s,
                                   u"TELEFON_1"_s, u"VERGI_DAIRESI"_s, u"VERGI_NO"_s},
                                  {{u"Büyük Firma"_s, {}, {}, {}, {}, {}, {}, {}}});
    runner.bind(u"Fr_Firma"_s, &firm);
    const reports::PageModel model = runner.run(status);
    const double laidOut = seconds(timer);
    const QImage first = reports::renderPage(model, 0, 96);
    const double firstShown = seconds(timer);
    timer.restart();
    reports::writePdf(model, folder.filePath(u"durum.pdf"_s));
    const double pdf = seconds(timer);
    std::printf("status report: %d rows, %d pages\n", rows.recordCount(), int(model.pages.size()));
    std::printf("  query opened                %.3f s\n", opened);
    std::printf("  all rows fetched            %.3f s\n", fetched);
    std::printf("  then all pages laid out     %.3f s\n", laidOut);
    std::printf("  then first page shown       %.3f s\n", firstShown);
    std::printf("  PDF of all pages            %.3f s\n", pdf);
    std::printf("  peak memory                 %ld MB\n", peakMegabytes());
    std::fflush(stdout);

    // one document of a few lines, as "Yazdır" prints it
    const qint64 id = db::scalar(read, u"select first 1 islem_id from islem_satir group by "
                                       u"islem_id having count(*) between 5 and 30"_s)
                          .toLongLong();
    timer.restart();
    db::Dataset header(read);
    header.setSelectSql(TFrm_DataModule::islemSelectSql() + u"\nwhere islem.id = :BELGE"_s);
    header.setParam(u"BELGE"_s, id);
    header.open();
    db::Dataset lines(read);
    lines.setSelectSql(TFrm_DataModule::islemSatirSelectSql());
    lines.setMaster(&header);
    lines.open();
    reports::DatasetRowReader headerReader(header);
    reports::DatasetRowReader lineReader(lines);
    reports::ReportRunner formRunner;
    formRunner.bind(u"Fr_Firma"_s, &firm);
    formRunner.bind(u"Fr_Rapor_Ust"_s, &headerReader);
    formRunner.bind(u"Fr_Rapor_Alt"_s, &lineReader);
    const reports::PageModel formModel = formRunner.run(form);
    const QImage page = reports::renderPage(formModel, 0, 96);
    std::printf("document form: %d lines, %d page(s) in %.3f s\n", lines.recordCount(),
                int(formModel.pages.size()), seconds(timer));
    return first.isNull() || page.isNull() ? 1 : 0;
}
