// Measures the needs page of the main window on a large generated company, through the
// statements the page runs each time its tab is shown (the needs up to the maximum, then up
// to the minimum): for each, the first screen (open and the first 200 rows with every
// cell's display text) and every row fetched, with the database's plan. For comparison it
// runs once the grouped join of every line with its document that the page ran before it
// read the running stock totals.
//
// depo-needs-bench DATA_FILE   a company of 100 000 cards and 2 000 000 lines (made by
//                              depo-bench); a file of an earlier version gets its totals
//                              first, as when the program opens it.

#include "app/needs_page.h"
#include "bench_support.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/dataset_model.h"
#include "db/firebird_status.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <firebird/Interface.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int runs = 3;

double cpuSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

struct Timing {
    double firstScreen = 0;
    double complete = 0;
    double cpuFirstScreen = 0;
    double cpuComplete = 0;
    int rows = 0;
};

Timing runList(db::Connection& connection, const QString& sql) {
    db::Transaction tr(connection);
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = cpuSeconds();
    db::Dataset list(tr);
    list.setBatchSize(200);
    list.setSelectSql(sql);
    db::DatasetModel model(list);
    list.open();
    qsizetype characters = 0;
    for (int row = 0; row < std::min(200, model.rowCount()); ++row)
        for (int column = 0; column < model.columnCount(); ++column)
            characters += model.data(model.index(row, column)).toString().size();
    Timing timing;
    timing.firstScreen = bench::seconds(timer);
    timing.cpuFirstScreen = cpuSeconds() - cpuStart;
    list.fetchAll();
    timing.complete = bench::seconds(timer);
    timing.cpuComplete = cpuSeconds() - cpuStart;
    timing.rows = list.recordCount();
    if (characters == 0)
        std::fprintf(stderr, "unexpected: an empty first screen\n");
    return timing;
}

QString planOf(db::Connection& connection, const QString& sql) {
    db::Transaction tr(connection);
    db::detail::Status status;
    const QByteArray text = sql.toUtf8();
    Firebird::IStatement* prepared =
        connection.attachment()->prepare(status.get(), tr.handle(), 0, text.constData(), 3, 0);
    status.check();
    const char* plan = prepared->getPlan(status.get(), true);
    status.check();
    QString result = QString::fromUtf8(plan ? plan : "");
    prepared->free(status.get());
    return result;
}

// The page's statement before the running totals: every line joined with its document,
// grouped by the document's warehouse.
const QString groupedJoinOfEveryLine = QStringLiteral(
    "SELECT   depo.depo_adi,stok_grup.pr_name, stok.stok_kodu, stok.uretici_kodu,stok.marka,"
    "stok.stok_adi,  stok.alis_fiyat,stok.satis_fiyat,stok.birim, stok.maksimum,stok.minimum, "
    " coalesce(sum(islem_satir.giris),0) tgiris, coalesce(sum(islem_satir.cikis),0) tcikis, "
    "coalesce(sum(islem_satir.giris-islem_satir.cikis),0) mevcut,    (stok.maksimum - "
    "coalesce(sum(islem_satir.giris-islem_satir.cikis),0)) ihtiyac    from stok  left outer "
    "join islem_satir on (stok.id = islem_satir.stok_id)  left outer join islem on "
    "(islem_satir.islem_id = islem.id)  left outer join depo on (islem.depo_id = depo.id)  "
    "left outer join stok_grup on (stok.stok_grup_id = stok_grup.pr_id)  group by "
    "islem.depo_id,islem_satir.stok_id,depo.depo_adi,stok_grup.pr_name, stok.stok_kodu, "
    "stok.uretici_kodu,stok.marka,stok.stok_adi,  stok.alis_fiyat,stok.satis_fiyat,stok.birim,"
    "stok.minimum,stok.maksimum,stok.minimum order by islem_satir.stok_id");

void report(db::Connection& connection, const char* label, const QString& sql, int times,
            double limit) {
    std::printf("%s\nstatement:\n%s\nplan:\n%s\n", label, qPrintable(sql),
                qPrintable(planOf(connection, sql)));
    std::vector<double> first;
    std::vector<double> complete;
    std::vector<double> cpuFirst;
    std::vector<double> cpuComplete;
    int rows = 0;
    for (int i = 0; i < times; ++i) {
        const Timing timing = runList(connection, sql);
        first.push_back(timing.firstScreen);
        complete.push_back(timing.complete);
        cpuFirst.push_back(timing.cpuFirstScreen);
        cpuComplete.push_back(timing.cpuComplete);
        rows = timing.rows;
    }
    std::printf("  %d rows (median of %d runs)\n"
                "  first screen: %.3f s, processor %.3f s\n"
                "  complete:     %.3f s, processor %.3f s",
                rows, times, bench::median(first), bench::median(cpuFirst), bench::median(complete),
                bench::median(cpuComplete));
    if (limit > 0)
        std::printf(" (limit %.3f s for the first screen: %s)", limit,
                    bench::median(first) <= limit ? "met" : "missed");
    std::printf("\n\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2 || !QFileInfo::exists(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: depo-needs-bench DATA_FILE (made by depo-bench)\n");
        return 2;
    }
    db::Connection connection;
    connection.setDatabaseName(QString::fromLocal8Bit(argv[1]));
    connection.open();
    bench::addRunningTotals(connection);

    // The page shows tab 0 by way of tab 1: both statements run each time it is shown.
    report(connection, "needs page, tab 1 (up to the minimum)",
           app::NeedsPage::needsSql(app::NeedsPage::Need::Minimum), runs, 0.5);
    report(connection, "needs page, tab 0 (up to the maximum)",
           app::NeedsPage::needsSql(app::NeedsPage::Need::Maximum), runs, 0.5);
    report(connection, "for comparison: the grouped join of every line it ran before",
           groupedJoinOfEveryLine, 1, 0);
    return 0;
}
