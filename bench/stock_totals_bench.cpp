// Measures the running stock totals on a copy of a large generated company of an earlier
// version (no totals yet): the first fill when the file is opened, a day's work of document
// lines written with the trigger counting them, the folding of that day's rows, and the
// check of the totals against every line.
//
// depo-stock-totals-bench DATA_FILE   a company of 100 000 cards and 2 000 000 lines (made
//                                     by depo-bench); the file itself is not changed.

#include "bench_support.h"
#include "data/company_schema_upgrade.h"
#include "data/stock_totals.h"
#include "db/connection.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

namespace {

// A busy day of one company: 60 documents of 25 lines, a third of the lines changed once.
constexpr int documentsPerDay = 60;
constexpr int linesPerDocument = 25;

double cpuSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

struct Clock {
    QElapsedTimer wall;
    double cpu = cpuSeconds();
    Clock() { wall.start(); }
    void print(const char* what, double limit) const {
        const double seconds = bench::seconds(wall);
        std::printf("%s: %.3f s, processor %.3f s", what, seconds, cpuSeconds() - cpu);
        if (limit > 0)
            std::printf(" (limit %.3f s: %s)", limit, seconds <= limit ? "met" : "missed");
        std::printf("\n");
        std::fflush(stdout);
    }
};

qint64 count(db::Connection& connection, const QString& sql) {
    db::Transaction tr(connection);
    return db::scalar(tr, sql).toLongLong();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2 || !QFileInfo::exists(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: depo-stock-totals-bench DATA_FILE (made by depo-bench)\n");
        return 2;
    }
    QTemporaryDir scratch(QFileInfo(QString::fromLocal8Bit(argv[1])).absolutePath() +
                          QStringLiteral("/totals-bench-XXXXXX"));
    const QString copy = scratch.filePath(QStringLiteral("COPY.FDB"));
    if (!QFile::copy(QString::fromLocal8Bit(argv[1]), copy)) {
        std::fprintf(stderr, "cannot copy the data file\n");
        return 1;
    }
    db::Connection connection;
    connection.setDatabaseName(copy);
    connection.open();
    {
        // The copy as an earlier version left it, whatever the file given.
        db::Transaction tr(connection);
        if (db::exists(tr, QStringLiteral("select 1 from rdb$relations where "
                                          "rdb$relation_name = 'STOK_BAKIYE'"))) {
            for (const char* drop :
                 {"drop procedure stok_bakiye_kart", "drop procedure stok_bakiye_depolar",
                  "drop trigger islem_satir_bakiye", "drop table stok_bakiye",
                  "drop sequence gen_stok_bakiye_id", "drop index ix_stok_kodu_adi"}) {
                db::execute(tr, QString::fromLatin1(drop));
                tr.commitRetaining();
            }
        }
        tr.commit();
    }
    const qint64 lines = count(connection, QStringLiteral("select count(*) from islem_satir"));
    std::printf("%lld lines\n", lines);
    {
        const Clock clock;
        data::addMissingCompanyObjects(connection);
        clock.print("first fill on opening", 10.0);
    }
    std::printf("  %lld rows of totals\n",
                count(connection, QStringLiteral("select count(*) from stok_bakiye")));

    // A day's work, document by document, each committed as "Kaydet" does.
    QRandomGenerator random(20260101);
    const qint64 stocks = count(connection, QStringLiteral("select max(id) from stok"));
    {
        const Clock clock;
        db::Transaction tr(connection);
        db::Statement insert(
            tr, QStringLiteral("insert into islem_satir (id, islem_id, stok_id, miktar, fiyat, "
                               "giris_cikis, depo_id) values (:ID, :ISLEM, :STOK, :MIKTAR, 1, "
                               ":GC, :DEPO)"));
        db::Statement change(tr, QStringLiteral("update islem_satir set miktar = miktar + 1 "
                                                "where id = :ID"));
        for (int document = 0; document < documentsPerDay; ++document) {
            for (int line = 0; line < linesPerDocument; ++line) {
                const qint64 id = db::nextGeneratorValue(tr, QStringLiteral("GEN_ISLEM_SATIR_ID"));
                insert.bind(QStringLiteral("ID"), id);
                insert.bind(QStringLiteral("ISLEM"), -1 - document);
                insert.bind(QStringLiteral("STOK"), 1 + random.bounded(static_cast<int>(stocks)));
                insert.bind(QStringLiteral("MIKTAR"), 1 + random.bounded(20));
                insert.bind(QStringLiteral("GC"), 1 + document % 2);
                insert.bind(QStringLiteral("DEPO"), 1 + random.bounded(2));
                insert.execute();
                if (line % 3 == 0) {
                    change.bind(QStringLiteral("ID"), id);
                    change.execute();
                }
            }
            tr.commitRetaining();
        }
        tr.commit();
        clock.print("a day's lines written", 0);
    }
    std::printf("  %lld rows of totals written that day\n",
                count(connection, QStringLiteral("select count(*) from stok_bakiye where id > 0")));
    {
        const Clock clock;
        const int keys = data::consolidateStockTotals(connection);
        clock.print("folding the day's rows", 1.0);
        std::printf("  %d keys folded, %lld rows of totals now\n", keys,
                    count(connection, QStringLiteral("select count(*) from stok_bakiye")));
    }
    {
        const Clock clock;
        db::Transaction tr(connection);
        const auto differences = data::compareStockTotals(tr);
        clock.print("check against every line (bakiye-kontrol)", 0);
        std::printf("  %zu differences\n", differences.size());
    }
    {
        const Clock clock;
        data::rebuildStockTotals(connection);
        clock.print("rebuild from the lines (bakiye-yenile)", 0);
    }
    return 0;
}
