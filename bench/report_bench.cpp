// Measures the report engine on a large company: the stock status report's template over
// every card (the select of the report's first grouping, no filters) and the one-page
// document form. Times are wall clock and, in brackets, the process's CPU time.
//  1. "Yazdır" of the status report as its screen prints it: the screen's statement opened
//     (its "Sorgula"), then from "Yazdır" through the report module to the preview with
//     its first page painted, the preview laying out the rest while it is open, and the
//     PDF written from the preview (which waits for the last page);
//  2. the engine alone: all the rows fetched first, then laid out into pages, the first
//     page drawn and every page written to a PDF file;
//  3. the peak memory of the process;
//  4. the document form of one document: lines read, laid out and its page drawn;
//  5. labels, three a row, grouped by their first letter with keep-together: how many
//     groups moved to the next page whole, and the layout's time.
//
// depo-report-bench DATA_FILE   DATA_FILE is a company database (a copy:
//                          the embedded engine opens a file in one process only).

#include "data/company_schema_upgrade.h"
#include "data/paths.h"
#include "data/shipped_reports.h"
#include "data/tfrm_datamodule.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "reports/model/template_file.h"
#include "reports/print/report_preview.h"
#include "reports/print/tfrm_datamodule_rapor.h"
#include "reports/render/dataset_row_reader.h"
#include "reports/render/report_output.h"
#include "reports/render/report_runner.h"
#include "reports/status/stock_status_query.h"
#include "ui/modal_runner.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <utility>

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

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Wall and CPU time since start() or the last lap.
class Clock {
public:
    Clock() { restart(); }
    void restart() {
        m_wall.start();
        m_cpu = cpuSeconds();
    }
    QByteArray text() const {
        return QByteArray::number(seconds(m_wall), 'f', 3) + " s (CPU " +
               QByteArray::number(cpuSeconds() - m_cpu, 'f', 3) + " s)";
    }

private:
    QElapsedTimer m_wall;
    double m_cpu = 0;
};

// Waits, running the event loop, until `done` holds.
template <typename Done> void runUntil(Done done) {
    while (!done())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// "Yazdır" of the status report: the module shows its preview through the modal runner,
// which here takes the times instead of waiting for the user.
void previewStatusReport(db::Transaction& read, const QString& reportFolder) {
    Clock clock;
    db::Dataset rows(read);
    const data::BoundSelect select = reports::stockStatusSelect({});
    rows.setSelectSql(select.sql);
    for (auto it = select.params.cbegin(); it != select.params.cend(); ++it)
        rows.setParam(it.key(), it.value());
    rows.open();
    std::printf("status report through the preview\n");
    std::printf("  screen's statement opened   %s\n", clock.text().constData());
    std::printf("  peak memory then            %ld MB\n", peakMegabytes());
    db::Dataset firm(read);
    firm.setSelectSql(u"select cast('Büyük Firma' as varchar(100) character set utf8) as "
                      u"unvani from rdb$database"_s);
    firm.open();
    TFrm_DataModule_Rapor module;
    module.setNumberSettings({2, 0});
    module.bindDataset(u"Fr_Firma"_s, &firm);
    module.bindDataset(u"Fr_Rapor_Ust"_s, &rows);

    clock.restart(); // "Yazdır"
    QByteArray firstShown;
    QByteArray allLaidOut;
    QByteArray pdf;
    int pages = 0;
    long laidOutMemory = 0;
    ui::ScopedModalHandler previewShown([&](QDialog& dialog) {
        auto* preview = qobject_cast<reports::ReportPreview*>(&dialog);
        if (!preview)
            return int(QDialog::Rejected);
        bool painted = false;
        QObject::connect(preview, &reports::ReportPreview::pageShown, preview, [&] {
            if (!std::exchange(painted, true))
                firstShown = clock.text();
        });
        preview->show();
        runUntil([&] { return painted; });
        runUntil([&] { return preview->isComplete(); });
        allLaidOut = clock.text();
        laidOutMemory = peakMegabytes();
        pages = preview->pageCount();
        Clock pdfClock;
        preview->exportPdf(QDir(reportFolder).filePath(u"onizleme.pdf"_s));
        pdf = pdfClock.text();
        preview->accept();
        return int(QDialog::Accepted);
    });
    module.loadFromFile(QDir(reportFolder).filePath(u"Stok.dsr"_s));
    module.showReport(nullptr);
    std::printf("  %d rows, %d pages\n", rows.recordCount(), pages);
    std::printf("  Yazdır to first page shown  %s\n", firstShown.constData());
    std::printf("  Yazdır to last page laid out %s\n", allLaidOut.constData());
    std::printf("  peak memory when laid out   %ld MB\n", laidOutMemory);
    std::printf("  PDF from the preview        %s\n", pdf.constData());
    std::printf("  peak memory so far          %ld MB\n", peakMegabytes());
    std::fflush(stdout);
}

// Labels, three a row ("Barkod/Barkod1.dsr"), under a header per brand; the groups that
// begin a page, the pages and the layout's time with keep-together off and on.
void labelGroups(db::Transaction& read, const QString& reportFolder, const QString& caption,
                 const QString& sql) {
    db::Dataset cards(read);
    cards.setSelectSql(sql);
    cards.open();
    cards.fetchAll();
    reports::ReportTemplate labels =
        reports::loadTemplate(QDir(reportFolder).filePath(u"Barkod/Barkod1.dsr"_s));
    reports::Band header;
    header.kind = reports::BandKind::GroupHeader;
    header.height = 8;
    header.condition = u"Fr_FU.\"MARKA\""_s;
    reports::ReportObject brand;
    brand.kind = reports::ObjectKind::Text;
    brand.name = u"Marka"_s;
    brand.box = QRectF(0, 1, 190, 6);
    brand.text = u"[Fr_FU.\"MARKA\"]"_s;
    header.objects.push_back(brand);
    labels.bands.insert(labels.bands.begin(), header);
    std::printf("labels, %s: %d cards\n", caption.toUtf8().constData(), cards.recordCount());
    for (const bool keepTogether : {false, true}) {
        labels.bands.front().keepTogether = keepTogether;
        reports::DatasetRowReader reader(cards);
        reports::ReportRunner runner;
        runner.bind(u"Fr_FU"_s, &reader);
        runner.setNumberSettings({2, 0});
        Clock clock;
        const reports::PageModel model =
            runner.run(std::make_shared<reports::ReportTemplate>(labels));
        const QByteArray laidOut = clock.text();
        int groupsOnTop = 0; // after the first page, headers at the top of their page
        for (std::size_t page = 1; page < model.pages.size(); ++page) {
            for (const reports::PageItem& item : model.pages[page].items) {
                if (item.object->name == u"Marka" && item.box.top() < labels.page.marginTop + 2)
                    ++groupsOnTop;
            }
        }
        std::printf("  keep-together %-3s  %5d pages, %4d groups begin a page, laid out in %s\n",
                    keepTogether ? "on" : "off", int(model.pages.size()), groupsOnTop,
                    laidOut.constData());
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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
    // A file of an earlier version gets its running stock totals, as the program gives them.
    data::addMissingCompanyObjects(connection);
    db::Transaction read(connection);

    previewStatusReport(read, folder.filePath(u"Rapor"_s));

    Clock clock;
    db::Dataset rows(read);
    const data::BoundSelect select = reports::stockStatusSelect({});
    rows.setSelectSql(select.sql);
    for (auto it = select.params.cbegin(); it != select.params.cend(); ++it)
        rows.setParam(it.key(), it.value());
    rows.open();
    const QByteArray opened = clock.text();
    // The report's statement sums the lines per card while its rows are fetched; reading
    // them all first keeps the statement's time apart from the engine's.
    rows.fetchAll();
    const QByteArray fetched = clock.text();
    clock.restart();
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
    const QByteArray laidOut = clock.text();
    const QImage first = reports::renderPage(model, 0, 96);
    const QByteArray firstShown = clock.text();
    clock.restart();
    reports::writePdf(model, folder.filePath(u"durum.pdf"_s));
    const QByteArray pdf = clock.text();
    std::printf("status report, the engine alone: %d rows, %d pages\n", rows.recordCount(),
                int(model.pages.size()));
    std::printf("  query opened                %s\n", opened.constData());
    std::printf("  all rows fetched            %s\n", fetched.constData());
    std::printf("  then all pages laid out     %s\n", laidOut.constData());
    std::printf("  then first page shown       %s\n", firstShown.constData());
    std::printf("  PDF of all pages            %s\n", pdf.constData());
    std::printf("  peak memory                 %ld MB\n", peakMegabytes());
    std::fflush(stdout);

    // one document of a few lines, as "Yazdır" prints it
    const qint64 id = db::scalar(read, u"select first 1 islem_id from islem_satir group by "
                                       u"islem_id having count(*) between 5 and 30"_s)
                          .toLongLong();
    clock.restart();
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
    std::printf("document form: %d lines, %d page(s) in %s\n", lines.recordCount(),
                int(formModel.pages.size()), clock.text().constData());

    const QString fields = u"marka, stok_adi, barkod, satis_fiyat"_s;
    // 3 to 18 cards of each brand: every group fits a page
    labelGroups(read, folder.filePath(u"Rapor"_s), u"3 to 18 a brand"_s,
                u"select %1 from (select %1, row_number() over (partition by marka order by id) "
                u"as n, 3 + mod(char_length(marka) * 7, 16) as most from stok) where n <= most "
                u"order by marka"_s.arg(fields));
    // every card: groups far longer than a page, read ahead in full and then broken
    labelGroups(read, folder.filePath(u"Rapor"_s), u"every card"_s,
                u"select %1 from stok order by marka, id"_s.arg(fields));
    return first.isNull() || page.isNull() ? 1 : 0;
}
