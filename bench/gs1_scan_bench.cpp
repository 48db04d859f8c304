// Measures a GS1 scan read onto a document line against a plain barcode read, both through
// documents::readBarcode as the document screen's reader calls it: a company of 10 000 cards
// that follow lots and expiry dates, each with an EAN-13 barcode and a case of 12 as an
// extra GTIN-14 barcode; one new receipt; reads of the two kinds taken in turn so that both
// meet a document of the same size. A GS1 read parses the code, finds the card by its GTIN
// and writes lot, expiry and serial onto the line. Limit: the median GS1 read at most 1 ms
// over the median plain read. Wall time per read, and the processor time of each kind of
// read in all (the embedded engine's threads included).
//
// depo-gs1-scan-bench   (no arguments: the company is made in a temporary folder)

#include "bench_support.h"
#include "data/schema_scripts.h"
#include "data/tfrm_datamodule.h"
#include "db/dataset.h"
#include "db/decimal.h"
#include "db/statement.h"
#include "documents/barcode_lookup.h"
#include "lots/gs1_scan.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int stockCount = 10000;
constexpr int readsOfEachKind = 300;

double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

QString ean13(int i) {
    const QString digits = QStringLiteral("869%1").arg(i, 9, 10, QLatin1Char('0'));
    return digits + QString::number(lots::gs1CheckDigit(digits));
}

QString caseGtin(int i) {
    const QString digits = QStringLiteral("1869%1").arg(i, 9, 10, QLatin1Char('0'));
    return digits + QString::number(lots::gs1CheckDigit(digits));
}

void makeCompany(const QString& path) {
    data::createCompanyDatabase(path);
    db::Connection connection;
    connection.setDatabaseName(path);
    connection.open();
    db::Transaction transaction(connection);
    db::execute(transaction,
                QStringLiteral("insert into depo (id, depo_adi) values (1, 'Merkez')"));
    db::Statement card(transaction,
                       QStringLiteral("insert into stok (id, stok_kodu, barkod, alis_fiyat, "
                                      "satis_fiyat, lot_takibi, skt_takibi) values (:ID, :KOD, "
                                      ":BARKOD, 10, 12, true, true)"));
    db::Statement extra(transaction,
                        QStringLiteral("insert into barkod (id, stok_id, barkod, katsayi) values "
                                       "(:ID, :STOK, :BARKOD, 12)"));
    for (int i = 1; i <= stockCount; ++i) {
        card.bind(QStringLiteral("ID"), i);
        card.bind(QStringLiteral("KOD"), QStringLiteral("S%1").arg(i));
        card.bind(QStringLiteral("BARKOD"), ean13(i));
        card.execute();
        extra.bind(QStringLiteral("ID"), i);
        extra.bind(QStringLiteral("STOK"), i);
        extra.bind(QStringLiteral("BARKOD"), caseGtin(i));
        extra.execute();
    }
    transaction.commit();
}

struct Reads {
    std::vector<double> wallMs;
    double processor = 0;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch;
    const QString path = QDir(scratch.path()).filePath(QStringLiteral("GS1.FDB"));
    makeCompany(path);

    TFrm_DataModule company;
    company.IBDatabase.setDatabaseName(path);
    company.IBDatabase.open();
    company.Tbl_Islem.open();
    company.Tbl_Islem.append();
    company.Tbl_Islem.setValue(QStringLiteral("GIRIS_CIKIS"), 1);
    company.Tbl_Islem.setValue(QStringLiteral("DEPO_ID"), 1);
    company.Tbl_Islem.post();
    company.Tbl_Islem.edit();
    company.Tbl_Islem_Satir.open();

    documents::BarcodeLookup lookup(company.Tr_List);
    const QChar gs = lots::gs1GroupSeparator;
    Reads plain;
    Reads gs1;
    QElapsedTimer timer;
    int failed = 0;
    const auto read = [&](Reads& into, const QString& code) {
        const double before = processorSeconds();
        timer.restart();
        const documents::BarcodeLookupResult result =
            documents::readBarcode(company, lookup, code, db::Decimal::fromInteger(1));
        into.wallMs.push_back(bench::milliseconds(timer));
        into.processor += processorSeconds() - before;
        if (result.outcome != documents::BarcodeOutcome::Found)
            ++failed;
    };
    for (int i = 0; i < readsOfEachKind; ++i) {
        const int card = 1 + (i * 37) % stockCount;
        read(plain, ean13(card));
        // A carton's GS1-128 code: the case's GTIN-14, expiry, lot and serial.
        read(gs1, QStringLiteral("]C101") + caseGtin(card) + QStringLiteral("17271231") +
                      QStringLiteral("10L%1").arg(i) + gs + QStringLiteral("21SN%1").arg(i));
    }
    company.Tbl_Islem_Satir.post();

    const double plainMedian = bench::median(plain.wallMs);
    const double gs1Median = bench::median(gs1.wallMs);
    std::printf("%d cards, %d reads of each kind onto one receipt (machine shared with other "
                "builds: figures vary)\n",
                stockCount, readsOfEachKind);
    std::printf("plain EAN-13 read: median %.3f ms wall, %.3f ms processor a read\n", plainMedian,
                plain.processor * 1000 / readsOfEachKind);
    std::printf("GS1-128 read (GTIN-14, 17, 10, 21): median %.3f ms wall, %.3f ms processor a "
                "read\n",
                gs1Median, gs1.processor * 1000 / readsOfEachKind);
    const bool met = gs1Median <= plainMedian + 1.0;
    std::printf("limit: GS1 read <= plain read + 1 ms (%.3f ms): %s\n", plainMedian + 1.0,
                met ? "met" : "MISSED");
    if (failed > 0)
        std::printf("%d reads found no card\n", failed);
    company.IBDatabase.close();
    return met && failed == 0 ? 0 : 1;
}
