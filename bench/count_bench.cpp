// Measures the stock count on a copy of the large company (100 000 cards, 2 000 000 lines):
//  1. adding the count tables to the file, which was made without them (once, on opening);
//  2. 5 000 scanned reads into one count sheet through the count screen (lookup of the code,
//     the count added in the database and committed, the grid's row shown with its expected
//     balance and difference): mean, median, 95th percentile and largest time of one read
//     (limit 20 ms a read). The reads go over 2 000 cards' main barcodes in a random order, so
//     a card is read about two or three times: its first read adds a line, the others add to
//     it. Beside it, the commit of one change alone, which is what a read waits for the disk;
//  3. re-opening that sheet of 2 000 lines, "Sayılmayanları Göster" over the whole warehouse,
//     the sheet shown with every card of the warehouse, and applying the differences.
//
// depo-count-bench DATA_FILE   the generated large company; it is copied into a temporary
//                              folder and the copy is written, never the file.

#include "bench_support.h"
#include "count/count_sheet.h"
#include "count/tfrm_sayim.h"
#include "data/company_schema_upgrade.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

namespace {

constexpr int reads = 5000;
constexpr int cards = 2000;

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * (values.size() - 1))];
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: depo-count-bench DATA_FILE\n");
        return 2;
    }
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("COUNT.FDB"));
    if (!bench::copyCompany(QString::fromLocal8Bit(argv[1]), path, bench::Timing::Printed))
        return 1;

    TFrm_DataModule company;
    TFrm_DataModule_Firma master;
    company.IBDatabase.setDatabaseName(path);
    company.IBDatabase.open();
    QElapsedTimer timer;
    timer.start();
    const QStringList added = data::addMissingCompanyObjects(company.IBDatabase);
    std::printf("count tables added to the file on opening (%lld objects): %.1f ms\n",
                static_cast<long long>(added.size()), bench::milliseconds(timer));
    company.openSettingsAndApplyFormats();

    // The warehouse with the most lines, and 2 000 cards with a main barcode.
    const qint64 depoId =
        db::scalar(company.Tr_List,
                   QStringLiteral("select first 1 depo_id from islem_satir group by depo_id "
                                  "order by count(*) desc"))
            .toLongLong();
    db::Statement codes(company.Tr_List,
                        QStringLiteral("select first %1 barkod from stok where barkod is not null "
                                       "order by id")
                            .arg(cards));
    codes.open();
    QStringList barcodes;
    while (codes.fetch())
        barcodes.append(codes.value(0).toString());

    qint64 sheetId = 0;
    {
        db::Transaction transaction(company.IBDatabase);
        sheetId =
            count::createSheet(transaction, depoId, QDate::currentDate(), QStringLiteral("bench"));
        transaction.commit();
    }

    std::vector<double> times;
    times.reserve(reads);
    {
        TFrm_Sayim screen(master, company);
        screen.show();
        screen.openSheet(sheetId);
        QRandomGenerator random(19);
        for (int i = 0; i < reads; ++i) {
            screen.codeEditor()->setText(barcodes.at(random.bounded(barcodes.size())));
            timer.restart();
            screen.oku(); // what Enter in "Barkod Kodu :" does
            times.push_back(bench::milliseconds(timer));
            if (i % 100 == 0)
                QApplication::processEvents();
        }
        const double mean = std::accumulate(times.begin(), times.end(), 0.0) / times.size();
        std::printf("%d scanned reads over %lld cards in the warehouse of %lld lines: mean %.2f "
                    "ms, median %.2f ms, 95%% %.2f ms, max %.2f ms (limit 20 ms a read); %d "
                    "lines on the sheet\n",
                    reads, static_cast<long long>(barcodes.size()),
                    db::scalar(company.Tr_List,
                               QStringLiteral("select count(*) from islem_satir where depo_id = "
                                              "%1")
                                   .arg(depoId))
                        .toLongLong(),
                    mean, percentile(times, 0.5), percentile(times, 0.95),
                    *std::max_element(times.begin(), times.end()), screen.lines().recordCount());

        // What one read waits for the disk: the commit that makes it permanent, alone.
        std::vector<double> commits;
        db::Transaction alone(company.IBDatabase);
        for (int i = 0; i < 200; ++i) {
            db::execute(
                alone,
                QStringLiteral("update sayim set aciklama = aciklama where id = %1").arg(sheetId));
            timer.restart();
            alone.commitRetaining();
            commits.push_back(bench::milliseconds(timer));
        }
        alone.commit();
        std::printf("of which the commit of one change (forced writes): median %.2f ms, 95%% "
                    "%.2f ms\n",
                    percentile(commits, 0.5), percentile(commits, 0.95));

        timer.restart();
        screen.openSheet(sheetId);
        std::printf("re-opening the sheet of %d lines with their balances: %.1f ms\n",
                    screen.lines().recordCount(), bench::milliseconds(timer));
    }

    db::Transaction transaction(company.IBDatabase);
    timer.restart();
    const int uncounted = count::addUncountedLines(transaction, sheetId);
    std::printf("\"Sayılmayanları Göster\" over the warehouse: %d cards added in %.1f ms\n",
                uncounted, bench::milliseconds(timer));
    count::countUncountedAsZero(transaction, sheetId);
    transaction.commitRetaining();
    {
        TFrm_Sayim screen(master, company);
        timer.restart();
        screen.openSheet(sheetId);
        std::printf("the sheet shown with them, %d lines with their balances: %.1f ms\n",
                    screen.lines().recordCount(), bench::milliseconds(timer));
    }
    timer.restart();
    const count::Applied applied = count::applyDifferences(transaction, sheetId);
    transaction.commit();
    std::printf("\"Farkları İşle\": %d receipt and %d issue lines written and committed in %.1f "
                "ms\n",
                applied.girisLines, applied.cikisLines, bench::milliseconds(timer));
    company.IBDatabase.close();
    return 0;
}
