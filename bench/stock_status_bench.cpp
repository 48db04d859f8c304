// Measures the stock status report on a large generated company, through the statement
// the screen runs: grouping by product without filters and grouping by warehouse with a
// warehouse filter (both read the running stock totals), and grouping by product over a
// date range of one month (which sums the lines). For each: the first screen (open and the
// first 200 rows with every cell's display text, as the grid shows them) and the complete
// result (every row fetched), the database's plan, and the cost per million document lines.
// A file of an earlier version gets its running totals first, as when the program opens it.
//
// depo-stock-status-bench [DATA_FILE]   uses (or first generates) a company of 100 000
//                                       cards and 2 000 000 lines; without an argument it
//                                       works in a temporary folder.

#include "bench_support.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/dataset_model.h"
#include "db/firebird_status.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "reports/status/stock_status_query.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <firebird/Interface.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int stockCount = 100000;
constexpr int lineCount = 2000000;
constexpr int runs = 3;

// Wall-clock seconds, and the process's processor seconds beside them: the embedded
// engine works inside this process, so on a busy machine the processor time tells what
// the report itself costs.
struct Timing {
    double firstScreen = 0;
    double complete = 0;
    double cpuFirstScreen = 0;
    double cpuComplete = 0;
    int rows = 0;
};

double cpuSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

Timing runReport(db::Connection& connection, const reports::StockStatusFilter& filter) {
    db::Transaction tr(connection);
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = cpuSeconds();
    const data::BoundSelect select = reports::stockStatusSelect(filter);
    db::Dataset report(tr);
    report.setBatchSize(200);
    report.setSelectSql(select.sql);
    for (auto it = select.params.begin(); it != select.params.end(); ++it)
        report.setParam(it.key(), it.value());
    db::DatasetModel model(report);
    report.open();
    qsizetype characters = 0;
    for (int row = 0; row < std::min(200, model.rowCount()); ++row)
        for (int column = 0; column < model.columnCount(); ++column)
            characters += model.data(model.index(row, column)).toString().size();
    Timing timing;
    timing.firstScreen = bench::seconds(timer);
    timing.cpuFirstScreen = cpuSeconds() - cpuStart;
    report.fetchAll();
    timing.complete = bench::seconds(timer);
    timing.cpuComplete = cpuSeconds() - cpuStart;
    timing.rows = report.recordCount();
    if (characters == 0)
        std::fprintf(stderr, "unexpected: an empty first screen\n");
    return timing;
}

// The plan the database chose, in its explained form.
QString planOf(db::Connection& connection, const QString& sql) {
    db::Transaction tr(connection);
    // The parameters are written as "?" for the server; their values do not change the plan.
    db::detail::Status status;
    const QByteArray text = db::Statement::positionalSql(sql, nullptr).toUtf8();
    Firebird::IStatement* prepared =
        connection.attachment()->prepare(status.get(), tr.handle(), 0, text.constData(), 3, 0);
    status.check();
    const char* plan = prepared->getPlan(status.get(), true);
    status.check();
    QString result = QString::fromUtf8(plan ? plan : "");
    prepared->free(status.get());
    return result;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch;
    const QString path = bench::generatedCompany(argc, argv, scratch, QStringLiteral("BENCH.FDB"),
                                                 stockCount, lineCount, bench::Timing::NotPrinted);

    db::Connection connection;
    connection.setDatabaseName(path);
    connection.open();
    bench::addRunningTotals(connection);
    double lines = 0;
    qint64 warehouse = 0;
    {
        db::Transaction tr(connection);
        lines = db::scalar(tr, QStringLiteral("select count(*) from islem_satir")).toDouble();
        warehouse =
            db::scalar(tr, QStringLiteral("select min(depo_id) from islem_satir")).toLongLong();
    }

    reports::StockStatusFilter byProduct;
    reports::StockStatusFilter byWarehouse;
    byWarehouse.grup = reports::StockStatusFilter::DepolaraGore;
    byWarehouse.depoId = warehouse;
    reports::StockStatusFilter byDate;
    {
        db::Transaction tr(connection);
        byDate.etarih = db::scalar(tr, QStringLiteral("select max(tarih) from islem")).toDate();
        byDate.ftarih = byDate.etarih.addMonths(-1);
    }
    struct Case {
        const char* label;
        reports::StockStatusFilter filter;
        double firstLimit;
        double completeLimit;
    };
    const Case cases[] = {{"grouping 1, no filter", byProduct, 0.2, 0.6},
                          {"grouping 2, warehouse filter", byWarehouse, 0.2, 0.6},
                          {"grouping 1, date range of one month", byDate, 3.0, 3.0}};
    const auto verdict = [](double value, double limit) {
        return value <= limit ? "met" : "missed";
    };
    for (const auto& [label, filter, firstLimit, completeLimit] : cases) {
        const QString sql = reports::stockStatusSelect(filter).sql;
        std::printf("stock status (%s)\nstatement:\n%s\nplan:\n%s\n", label, qPrintable(sql),
                    qPrintable(planOf(connection, sql)));
        std::vector<double> first;
        std::vector<double> complete;
        std::vector<double> cpuFirst;
        std::vector<double> cpuComplete;
        int rows = 0;
        for (int i = 0; i < runs; ++i) {
            const Timing timing = runReport(connection, filter);
            first.push_back(timing.firstScreen);
            complete.push_back(timing.complete);
            cpuFirst.push_back(timing.cpuFirstScreen);
            cpuComplete.push_back(timing.cpuComplete);
            rows = timing.rows;
        }
        std::printf("  %d rows over %.0f lines (medians of %d runs)\n"
                    "  first screen: %.3f s, processor %.3f s (limit %.3f s: %s)\n"
                    "  complete:     %.3f s, processor %.3f s (limit %.3f s: %s)\n"
                    "  per million lines: %.3f s, processor %.3f s\n",
                    rows, lines, runs, bench::median(first), bench::median(cpuFirst), firstLimit,
                    verdict(bench::median(first), firstLimit), bench::median(complete),
                    bench::median(cpuComplete), completeLimit,
                    verdict(bench::median(complete), completeLimit),
                    bench::median(complete) / (lines / 1e6),
                    bench::median(cpuComplete) / (lines / 1e6));
        std::fflush(stdout);
    }
    return 0;
}
