// Measures the balance column "Mevcut" of the document entry screen on the large company
// (100 000 cards, 2 000 000 lines):
//  1. one saved balance of a stock in a warehouse, read cold through the list transaction
//     (the one statement per stock and warehouse the screen runs), median and maximum;
//  2. working out the figures and marks of a 5 000-line document over 1 000 stocks, the
//     work done after each change of a line once the balances are known, and the first
//     time, when every balance is read.
//
// depo-line-balance-bench DATA_FILE   a copy of the large company; it is only read.

#include "bench_support.h"
#include "data/company_schema_upgrade.h"
#include "data/tfrm_datamodule.h"
#include "db/statement.h"
#include "documents/line_balances.h"
#include "documents/stock_balance_lookup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int distinctStocks = 1000;
constexpr int documentLines = 5000;

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2 || !QFileInfo::exists(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: depo-line-balance-bench DATA_FILE\n");
        return 1;
    }
    TFrm_DataModule company;
    company.IBDatabase.setDatabaseName(QString::fromLocal8Bit(argv[1]));
    company.IBDatabase.open();
    // A file of an earlier version gets its running stock totals, as the program gives them.
    data::addMissingCompanyObjects(company.IBDatabase);

    // Stocks spread over the whole card range, each with the warehouse of one of its lines.
    db::Statement pairs(company.Tr_List,
                        QStringLiteral("select s.id, (select first 1 depo_id from islem_satir "
                                       "where stok_id = s.id) from stok s where mod(s.id, %1) = 0")
                            .arg(100000 / distinctStocks));
    pairs.open();
    std::vector<std::pair<qint64, qint64>> stocks;
    while (pairs.fetch())
        stocks.emplace_back(pairs.value(0).toLongLong(),
                            pairs.value(1).isNull() ? 1 : pairs.value(1).toLongLong());
    if (stocks.empty()) {
        std::fprintf(stderr, "no stock cards\n");
        return 1;
    }

    documents::StockBalanceLookup lookup(company.Tr_List);
    lookup.setDocument(0);
    QElapsedTimer timer;
    std::vector<double> reads;
    for (const auto& [stok, depo] : stocks) {
        timer.start();
        lookup.balance(stok, depo);
        reads.push_back(bench::milliseconds(timer));
    }
    std::printf("one saved balance of a stock in a warehouse (%zu stocks): median %.3f ms, max "
                "%.3f ms\n",
                stocks.size(), bench::median(reads), *std::max_element(reads.begin(), reads.end()));

    std::vector<documents::BalanceLine> lines;
    for (int i = 0; i < documentLines; ++i) {
        const auto& [stok, depo] = stocks[static_cast<std::size_t>(i) % stocks.size()];
        lines.push_back({i + 1, stok, depo, 2, db::Decimal::fromInteger(1 + i % 5)});
    }
    const auto balance = [&lookup](qint64 stok, qint64 depo) { return lookup.balance(stok, depo); };
    std::vector<double> recomputes;
    std::size_t marked = 0;
    for (int round = 0; round < 20; ++round) {
        timer.start();
        const auto figures = documents::lineBalances(lines, balance);
        recomputes.push_back(bench::milliseconds(timer));
        marked = static_cast<std::size_t>(std::count_if(
            figures.begin(), figures.end(), [](const auto& each) { return each.shortAfter; }));
    }
    std::printf("figures of %d lines over %zu stocks, balances known: median %.2f ms (%zu "
                "marked)\n",
                documentLines, stocks.size(), bench::median(recomputes), marked);

    lookup.forget();
    timer.start();
    documents::lineBalances(lines, balance);
    std::printf("the same, every balance read first: %.1f ms (%d reads in all)\n",
                bench::milliseconds(timer), lookup.reads());
    company.IBDatabase.close();
    return 0;
}
