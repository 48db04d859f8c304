// Measures "Tüm Ürünleri Aktar" of the label screen on a company of 10 000 stock cards:
//  1. the product list of every card, read in full in the barcode order, as the transfer
//     walks it;
//  2. queuing all 10 000 cards in one transaction (reports::queueLabels: one prepared
//     insert executed per card), the target being well under a second per thousand cards;
//  3. the queue read again in full, as its grid's footer sums it;
//  and, for comparison, 1 000 cards queued one dataset append and post each.
//
// depo-label-queue-bench   works in a temporary folder and removes it afterwards.

#include "bench_support.h"
#include "data/bound_select.h"
#include "data/schema_scripts.h"
#include "data/test_data.h"
#include "data/tfrm_datamodule.h"
#include "db/dataset.h"
#include "db/statement.h"
#include "reports/labels/label_queue.h"
#include "reports/labels/label_search_query.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

constexpr int cardCount = 10000;
constexpr int datasetCompared = 1000;
constexpr int runs = 3;

void emptyQueue(TFrm_DataModule& company) {
    db::execute(company.Tr_Edit1, QStringLiteral("delete from barkod2"));
    company.Tr_Edit1.commitRetaining();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("LABELS.FDB"));
    data::createCompanyDatabase(path);
    data::fillTestData(path, cardCount, 1000);

    TFrm_DataModule company;
    company.IBDatabase.setDatabaseName(path);
    company.IBDatabase.open();

    std::vector<double> listMs;
    std::vector<double> queueMs;
    std::vector<double> rereadMs;
    for (int run = 0; run < runs; ++run) {
        emptyQueue(company);
        QElapsedTimer timer;
        timer.start();
        db::Dataset list(company.Tr_List);
        data::applySelect(list, reports::labelSearchSelect({}));
        list.open();
        list.fetchAll();
        const int idColumn = list.fieldIndex(QStringLiteral("ID"));
        std::vector<reports::LabelEntry> entries;
        entries.reserve(static_cast<std::size_t>(list.recordCount()));
        for (int row = 0; row < list.recordCount(); ++row)
            entries.push_back({list.value(row, idColumn).toLongLong(), 1});
        listMs.push_back(bench::milliseconds(timer));

        timer.restart();
        reports::queueLabels(company, entries);
        queueMs.push_back(bench::milliseconds(timer));

        timer.restart();
        reports::rereadLabelQueue(company);
        company.Tbl_Barkod.fetchAll();
        rereadMs.push_back(bench::milliseconds(timer));
        if (company.Tbl_Barkod.recordCount() != cardCount) {
            std::fprintf(stderr, "queued %d rows, expected %d\n", company.Tbl_Barkod.recordCount(),
                         cardCount);
            return 1;
        }
    }

    emptyQueue(company);
    reports::rereadLabelQueue(company);
    QElapsedTimer timer;
    timer.start();
    db::Dataset& queue = company.Tbl_Barkod;
    for (int i = 1; i <= datasetCompared; ++i) {
        queue.append();
        queue.setValue(QStringLiteral("STOK_KART_ID"), i);
        queue.setValue(QStringLiteral("BASIM_ADEDI"), 1);
        queue.post();
    }
    company.Tr_Edit1.commitRetaining();
    const double datasetMs = bench::milliseconds(timer);

    const double queue10k = bench::median(queueMs);
    std::printf("product list of %d cards read in full: %.0f ms (median of %d)\n", cardCount,
                bench::median(listMs), runs);
    std::printf("queueLabels, %d cards, one transaction: %.0f ms = %.1f ms per 1 000 cards\n",
                cardCount, queue10k, queue10k / (cardCount / 1000.0));
    std::printf("queue re-read in full (%d rows): %.0f ms\n", cardCount, bench::median(rereadMs));
    std::printf("for comparison, dataset append + post per row: %.0f ms per 1 000 cards\n",
                datasetMs / (datasetCompared / 1000.0));
    company.IBDatabase.close();
    return 0;
}
