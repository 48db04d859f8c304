// Measures the two figures the stock screens live by, on a large generated company:
//  1. opening the stock list's statement, exactly as the screen builds it, and showing its
//     first 200 rows: without a filter and with a name filter (both ordered by code), and
//     unfiltered in each of the other orderings of "Sıralama";
//  2. fetching every row of a large select through db::Dataset, against a bare fetch loop
//     over the same statement with the Firebird API alone.
//
// depo-bench [DATA_FILE]   uses (or first generates) a company of 100 000 cards and
//                          2 000 000 lines; without an argument it works in a temporary
//                          folder and removes it afterwards.

#include "bench_support.h"
#include "data/company_schema_upgrade.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/dataset_model.h"
#include "db/firebird_status.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "master/stock_list_query.h"

#include <QCoreApplication>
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
constexpr int runs = 5;

const char* const largeSelect = "select * from islem_satir";

// Open, fetch the first 200 rows and produce every cell's display text, as a grid would.
double openStockList(db::Connection& connection, const master::StockListFilter& filter,
                     int atLeast) {
    db::Transaction tr(connection);
    QElapsedTimer timer;
    timer.start();
    const data::BoundSelect select = master::stockListSelect(filter);
    db::Dataset list(tr);
    list.setBatchSize(200);
    list.setSelectSql(select.sql);
    for (auto it = select.params.begin(); it != select.params.end(); ++it)
        list.setParam(it.key(), it.value());
    db::DatasetModel model(list);
    list.open();
    qsizetype characters = 0;
    for (int row = 0; row < std::min(200, model.rowCount()); ++row)
        for (int column = 0; column < model.columnCount(); ++column)
            characters += model.data(model.index(row, column)).toString().size();
    const double seconds = bench::seconds(timer);
    if (model.rowCount() < atLeast || characters == 0)
        std::fprintf(stderr, "unexpected: only %d rows\n", model.rowCount());
    return seconds;
}

// Wall and processor time of one run: the machine may be shared, and the processor time of
// this process (the embedded engine's threads included) is the steadier figure then.
struct Timing {
    double wall = 0;
    double cpu = 0;
};

class Stopwatch {
public:
    Stopwatch()
        : m_cpuStart(std::clock()) {
        m_wall.start();
    }
    Timing elapsed() const {
        return {m_wall.nsecsElapsed() / 1e9,
                static_cast<double>(std::clock() - m_cpuStart) / CLOCKS_PER_SEC};
    }

private:
    QElapsedTimer m_wall;
    std::clock_t m_cpuStart;
};

Timing fetchWithDataset(db::Connection& connection, int* rows) {
    db::Transaction tr(connection);
    const Stopwatch timer;
    db::Dataset dataset(tr);
    dataset.setSelectSql(QString::fromLatin1(largeSelect));
    dataset.open();
    dataset.fetchAll();
    *rows = dataset.recordCount();
    return timer.elapsed();
}

Timing fetchBare(db::Connection& connection, int* rows) {
    db::Transaction tr(connection);
    const Stopwatch timer;
    db::detail::Status status;
    Firebird::IStatement* statement =
        connection.attachment()->prepare(status.get(), tr.handle(), 0, largeSelect, 3,
                                         Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    status.check();
    Firebird::IMessageMetadata* output = statement->getOutputMetadata(status.get());
    std::vector<unsigned char> buffer(output->getMessageLength(status.get()));
    Firebird::IResultSet* cursor =
        statement->openCursor(status.get(), tr.handle(), nullptr, nullptr, output, 0);
    status.check();
    int count = 0;
    while (cursor->fetchNext(status.get(), buffer.data()) == Firebird::IStatus::RESULT_OK)
        ++count;
    cursor->close(status.get());
    output->release();
    statement->free(status.get());
    status.check();
    *rows = count;
    return timer.elapsed();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch;
    const QString path = bench::generatedCompany(argc, argv, scratch, QStringLiteral("BENCH.FDB"),
                                                 stockCount, lineCount);

    db::Connection connection;
    connection.setDatabaseName(path);
    connection.open();
    // A file of an earlier version gets its running stock totals, as the program gives them.
    data::addMissingCompanyObjects(connection);

    // The generated names are a noun, a kind and a size: "kalem" names one card in forty, so
    // the first screen comes after a few thousand cards; "zımba çelik 5 l" names one in
    // 8 000, so the search reads every card before the list shows its few rows.
    master::StockListFilter byName;
    byName.stokAdi = QStringLiteral("kalem");
    master::StockListFilter byRareName;
    byRareName.stokAdi = QStringLiteral("zımba çelik 5 l");
    struct Case {
        const char* label;
        master::StockListFilter filter;
        int atLeast; // rows the first screen must show
    };
    const auto ordered = [](int sirala) {
        master::StockListFilter filter;
        filter.sirala = sirala;
        return filter;
    };
    const Case lists[] = {{"no filter", {}, 200},
                          {"name \"kalem\"", byName, 200},
                          {"name \"zımba çelik 5 l\"", byRareName, 1},
                          {"no filter, by name", ordered(2), 200},
                          {"no filter, by brand", ordered(3), 200},
                          {"no filter, by model", ordered(4), 200},
                          {"no filter, by special field 1", ordered(5), 200},
                          {"no filter, by barcode", ordered(8), 200}};
    for (const auto& [label, filter, atLeast] : lists) {
        std::vector<double> open;
        for (int i = 0; i < runs; ++i)
            open.push_back(openStockList(connection, filter, atLeast));
        std::printf("stock list (%s), open + first 200 rows: median %.3f s (limit 0.300 s)\n",
                    label, bench::median(open));
        std::fflush(stdout);
    }

    std::vector<double> viaDataset;
    std::vector<double> viaDatasetCpu;
    std::vector<double> bare;
    std::vector<double> bareCpu;
    int datasetRows = 0;
    int bareRows = 0;
    for (int i = 0; i < 3; ++i) {
        const Timing bareRun = fetchBare(connection, &bareRows);
        bare.push_back(bareRun.wall);
        bareCpu.push_back(bareRun.cpu);
        const Timing datasetRun = fetchWithDataset(connection, &datasetRows);
        viaDataset.push_back(datasetRun.wall);
        viaDatasetCpu.push_back(datasetRun.cpu);
    }
    const double ratio = bench::median(viaDataset) / bench::median(bare);
    const double cpuRatio = bench::median(viaDatasetCpu) / bench::median(bareCpu);
    std::printf("fetch all %d rows: dataset %.3f s, bare loop %.3f s (%d rows), ratio %.2f "
                "(limit 1.05): %s\n",
                datasetRows, bench::median(viaDataset), bench::median(bare), bareRows, ratio,
                ratio <= 1.05 ? "met" : "missed");
    std::printf("fetch all, processor time: dataset %.3f s, bare loop %.3f s, ratio %.2f "
                "(limit 1.05): %s\n",
                bench::median(viaDatasetCpu), bench::median(bareCpu), cpuRatio,
                cpuRatio <= 1.05 ? "met" : "missed");
    return 0;
}
