// Measures appending document lines the way the picker, the barcode reader and the line
// import do, through documents::appendLine:
//  1. 1 000 lines appended to one new document of an empty company, in lines per second,
//     and the time of the entry screen's "Kaydet" (the commit of Tr_Edit) afterwards;
//  2. on a copy of the large company (100 000 cards, 2 000 000 lines), the time of one
//     append (both posts and the re-read of the new line; limit 20 ms), and of one
//     barcode read (its lookups among the cards plus the append).
//
// depo-line-append-bench [DATA_FILE]   the large company, generated there first when
//                                      missing (without an argument: in a temporary
//                                      folder). It is copied into a temporary folder and
//                                      the copy is written, never the file.

#include "bench_support.h"
#include "data/company_schema_upgrade.h"
#include "data/schema_scripts.h"
#include "data/tfrm_datamodule.h"
#include "db/dataset.h"
#include "db/decimal.h"
#include "db/statement.h"
#include "documents/barcode_lookup.h"
#include "documents/line_append.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int documentLines = 1000;
constexpr int singleAppends = 50;
constexpr int stockCount = 100000;
constexpr int lineCount = 2000000;

// A new receipt in the first warehouse, as the main window starts one, with its lines open.
void openNewDocument(TFrm_DataModule& company) {
    const QVariant depo = db::scalar(company.Tr_Edit, QStringLiteral("select min(id) from depo"));
    company.Tbl_Islem.open();
    company.Tbl_Islem.append();
    company.Tbl_Islem.setValue(QStringLiteral("GIRIS_CIKIS"), 1);
    company.Tbl_Islem.setValue(QStringLiteral("DEPO_ID"), depo);
    company.Tbl_Islem.post();
    company.Tbl_Islem.edit();
    company.Tbl_Islem_Satir.open();
}

std::vector<documents::LineStock> someStocks(TFrm_DataModule& company, int count) {
    db::Statement select(company.Tr_List,
                         QStringLiteral("select first %1 id, alis_fiyat, satis_fiyat from stok "
                                        "order by id")
                             .arg(count));
    select.open();
    std::vector<documents::LineStock> stocks;
    while (select.fetch())
        stocks.push_back({select.value(0).toLongLong(), select.value(1), select.value(2)});
    return stocks;
}

void appendToOneDocument(const QString& folder) {
    const QString path = QDir(folder).filePath(QStringLiteral("SMALL.FDB"));
    data::createCompanyDatabase(path);
    {
        db::Connection connection;
        connection.setDatabaseName(path);
        connection.open();
        db::Transaction transaction(connection);
        db::execute(transaction, QStringLiteral("insert into depo (id, depo_adi) values (1, "
                                                "'Merkez')"));
        for (int i = 1; i <= 100; ++i)
            db::execute(transaction,
                        QStringLiteral("insert into stok (id, stok_kodu, alis_fiyat, satis_fiyat) "
                                       "values (%1, 'S%1', %1.25, %1.5)")
                            .arg(i));
        transaction.commit();
    }

    TFrm_DataModule company;
    company.IBDatabase.setDatabaseName(path);
    company.IBDatabase.open();
    const std::vector<documents::LineStock> stocks = someStocks(company, 100);
    openNewDocument(company);

    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < documentLines; ++i)
        documents::appendLine(company, stocks[static_cast<std::size_t>(i) % stocks.size()],
                              db::Decimal::fromInteger(1 + i % 7));
    const double appendSeconds = bench::seconds(timer);

    timer.restart();
    company.Tbl_Islem_Satir.post();
    company.Tbl_Islem.post();
    company.Tr_Edit.commitRetaining();
    const double commitMs = bench::milliseconds(timer);

    std::printf("%d lines appended to one document: %.2f s, %.0f lines/s\n", documentLines,
                appendSeconds, documentLines / appendSeconds);
    std::printf("\"Kaydet\" (commit of Tr_Edit) of that document: %.1f ms\n", commitMs);
    company.IBDatabase.close();
}

void appendOnTheLargeCompany(const QString& source, const QString& folder) {
    const QString path = QDir(folder).filePath(QStringLiteral("LARGE.FDB"));
    if (!bench::copyCompany(source, path, bench::Timing::Printed))
        return;
    QElapsedTimer timer;
    timer.start();

    TFrm_DataModule company;
    company.IBDatabase.setDatabaseName(path);
    company.IBDatabase.open();
    // A file of an earlier version gets its running stock totals, as the program gives them.
    data::addMissingCompanyObjects(company.IBDatabase);
    const qint64 lines =
        db::scalar(company.Tr_List, QStringLiteral("select count(*) from islem_satir"))
            .toLongLong();
    const std::vector<documents::LineStock> stocks = someStocks(company, 1000);
    openNewDocument(company);

    std::vector<double> appends;
    for (int i = 0; i < singleAppends; ++i) {
        timer.restart();
        documents::appendLine(company, stocks[static_cast<std::size_t>(i * 17) % stocks.size()],
                              db::Decimal::fromInteger(2));
        appends.push_back(bench::milliseconds(timer));
    }
    std::printf("one append among %lld lines (post, post, re-read): median %.2f ms, max %.2f ms "
                "(limit 20 ms)\n",
                static_cast<long long>(lines), bench::median(appends),
                *std::max_element(appends.begin(), appends.end()));

    // Barcode reads of cards' main barcodes, found exactly.
    db::Statement codes(company.Tr_List,
                        QStringLiteral("select first 50 barkod from stok where barkod is not "
                                       "null order by id desc"));
    codes.open();
    QStringList barcodes;
    while (codes.fetch())
        barcodes.append(codes.value(0).toString());
    documents::BarcodeLookup lookup(company.Tr_List);
    std::vector<double> reads;
    for (const QString& code : barcodes) {
        timer.restart();
        documents::readBarcode(company, lookup, code, db::Decimal::fromInteger(1));
        reads.push_back(bench::milliseconds(timer));
    }
    std::vector<double> misses;
    for (int i = 0; i < 10; ++i) {
        timer.restart();
        documents::readBarcode(company, lookup, QStringLiteral("99999999%1").arg(i),
                               db::Decimal::fromInteger(1));
        misses.push_back(bench::milliseconds(timer));
    }
    if (!reads.empty())
        std::printf("one barcode read among %d cards (lookups + append): median %.2f ms, max "
                    "%.2f ms; a code found nowhere: median %.2f ms\n",
                    stockCount, bench::median(reads), *std::max_element(reads.begin(), reads.end()),
                    bench::median(misses));
    company.Tbl_Islem_Satir.post();
    company.Tr_Edit.rollbackRetaining();
    company.IBDatabase.close();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    appendToOneDocument(scratch.path());

    const QString source =
        bench::generatedCompany(argc, argv, scratch, QStringLiteral("BENCH.FDB"), stockCount,
                                lineCount, bench::Timing::NotPrinted);
    appendOnTheLargeCompany(source, scratch.path());
    return 0;
}
