// Measures what the change history costs and how its screen reads:
//  1. 1 000 lines appended to one new document and saved, with the history triggers and
//     without them (limit: at most 15 % more);
//  2. the stock card import of 100 000 .csv rows into a company of 100 000 cards (half
//     update a card, half make one), with and without (limit: at most 25 % more);
//  3. on a copy of the large company (100 000 cards, 2 000 000 lines): one line appended
//     (both posts and the re-read), with and without (limit 2 ms with); the size the
//     history takes per million changed lines (100 000 lines changed through the
//     triggers, scaled); then the history filled to 5 000 000 rows and the first 200 rows
//     of the history screen's statement, unfiltered and with a user or a text filter
//     (limit 0.3 s).
// Wall time and processor time of the process (the embedded engine's threads included).
//
// Lines are appended with the document datasets of the data module in the very steps of
// documents::appendLine (a post with the header's values, a post with stock, quantity and
// price that re-reads the line); the import writes each row as the stock card import does
// (the card looked up by its code, then updated or inserted with 20 columns), in one
// transaction. So the benchmark needs no screen library.
//
// depo-history-bench [DATA_FILE [--large-only]]   the large company, generated there first
//                                  when missing.
//                                  It is copied into a temporary folder and the copy is
//                                  written, never the file.

#include "bench_support.h"
#include "data/change_history.h"
#include "data/change_history_tables.h"
#include "data/company_schema_upgrade.h"
#include "data/schema_scripts.h"
#include "data/test_data.h"
#include "data/tfrm_datamodule.h"
#include "db/dataset.h"
#include "db/decimal.h"
#include "db/statement.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int documentLines = 1000;
constexpr int importRows = 100000;
constexpr int stockCount = 100000;
constexpr int lineCount = 2000000;
constexpr int changedLines = 100000;
constexpr qint64 historyRows = 5000000;

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Cost {
    double wall = 0;
    double cpu = 0;
};

class Stopwatch {
public:
    Stopwatch() {
        m_timer.start();
        m_cpu = cpuSeconds();
    }
    Cost elapsed() const { return {m_timer.nsecsElapsed() / 1e9, cpuSeconds() - m_cpu}; }

private:
    QElapsedTimer m_timer;
    double m_cpu = 0;
};

struct LineStock {
    qint64 id = 0;
    QVariant alisFiyat;
};

// The steps of documents::appendLine for a receipt.
void appendLine(TFrm_DataModule& company, const LineStock& stock, const db::Decimal& quantity) {
    db::Dataset& header = company.Tbl_Islem;
    db::Dataset& lines = company.Tbl_Islem_Satir;
    if (lines.state() != db::Dataset::State::Browse)
        lines.post();
    lines.last();
    lines.append();
    lines.setValue(u"ISLEM_ID"_s, header.value(u"ID"_s));
    lines.setValue(u"DEPO_ID"_s, header.value(u"DEPO_ID"_s));
    lines.setValue(u"SARF_ID"_s, 0);
    lines.setValue(u"GIRIS_CIKIS"_s, 1);
    lines.post();
    lines.edit();
    lines.setValue(u"STOK_ID"_s, stock.id);
    lines.setValue(u"MIKTAR"_s, QVariant::fromValue(quantity));
    lines.setValue(u"FIYAT"_s, stock.alisFiyat);
    lines.post();
}

// Switches every history trigger on or off: the same database measured both ways.
void setHistoryTriggers(db::Connection& connection, bool active) {
    db::Transaction transaction(connection);
    for (const data::HistoryTable& table : data::historyTables()) {
        db::execute(transaction,
                    u"alter trigger DG_%1 %2"_s.arg(QLatin1StringView(table.table),
                                                    active ? u"active"_s : u"inactive"_s));
        transaction.commitRetaining();
    }
    transaction.commit();
}

void printRatio(const char* what, const Cost& without, const Cost& with, double limitPercent) {
    const double more = (with.wall / without.wall - 1) * 100;
    const double moreCpu = (with.cpu / without.cpu - 1) * 100;
    std::printf("%s: without history %.2f s (processor %.2f s), with %.2f s (processor %.2f s): "
                "%+.1f %% wall, %+.1f %% processor (limit +%.0f %%) %s\n",
                what, without.wall, without.cpu, with.wall, with.cpu, more, moreCpu, limitPercent,
                std::min(more, moreCpu) <= limitPercent ? "ok" : "TOO SLOW");
    std::fflush(stdout);
}

Cost documentOf1000Lines(const QString& path) {
    TFrm_DataModule company;
    company.IBDatabase.setDatabaseName(path);
    company.IBDatabase.open();
    std::vector<LineStock> stocks;
    {
        db::Statement select(
            company.Tr_List,
            u"select first 100 id, alis_fiyat, satis_fiyat from stok order by id"_s);
        select.open();
        while (select.fetch())
            stocks.push_back({select.value(0).toLongLong(), select.value(1)});
    }
    const Stopwatch watch;
    company.Tbl_Islem.open();
    company.Tbl_Islem.append();
    company.Tbl_Islem.setValue(u"GIRIS_CIKIS"_s, 1);
    company.Tbl_Islem.setValue(u"EVRAK_NO"_s, u"F-1000"_s);
    company.Tbl_Islem.setValue(u"DEPO_ID"_s, 1);
    company.Tbl_Islem.post();
    company.Tbl_Islem.edit();
    company.Tbl_Islem_Satir.open();
    for (int i = 0; i < documentLines; ++i)
        appendLine(company, stocks[static_cast<std::size_t>(i) % stocks.size()],
                   db::Decimal::fromInteger(1 + i % 7));
    company.Tbl_Islem_Satir.post();
    company.Tbl_Islem.post();
    company.Tr_Edit.commitRetaining();
    const Cost cost = watch.elapsed();
    company.IBDatabase.close();
    return cost;
}

void documentCost(const QString& folder) {
    const QString path = QDir(folder).filePath(u"SMALL.FDB"_s);
    data::createCompanyDatabase(path);
    db::Connection connection;
    connection.setDatabaseName(path);
    connection.open();
    {
        db::Transaction transaction(connection);
        db::execute(transaction, u"insert into depo (id, depo_adi) values (1, 'Merkez')"_s);
        for (int i = 1; i <= 100; ++i)
            db::execute(transaction, u"insert into stok (id, stok_kodu, alis_fiyat, satis_fiyat) "
                                     "values (%1, 'S%1', %1.25, %1.5)"_s.arg(i));
        transaction.commit();
    }
    // Alternately, twice each, so that a change of the machine's load hits both.
    std::vector<double> withWall, withoutWall, withCpu, withoutCpu;
    for (int round = 0; round < 4; ++round) {
        const bool active = round % 2 == 1;
        setHistoryTriggers(connection, active);
        connection.close();
        const Cost cost = documentOf1000Lines(path);
        connection.open();
        (active ? withWall : withoutWall).push_back(cost.wall);
        (active ? withCpu : withoutCpu).push_back(cost.cpu);
    }
    connection.close();
    printRatio("1 000-line document appended and saved",
               {bench::median(withoutWall), bench::median(withoutCpu)},
               {bench::median(withWall), bench::median(withCpu)}, 15);
}

// The 20 columns the import writes, and a row's value for each: every second row names a
// card of the large company ("T" + key), the others a new one.
const QStringList importColumns{u"STOK_KODU"_s,   u"STOK_ADI"_s, u"BARKOD"_s,   u"URETICI_KODU"_s,
                                u"MARKA"_s,       u"MODEL"_s,    u"URETICI"_s,  u"BIRIM"_s,
                                u"STOK_TIPI"_s,   u"OZELKOD1"_s, u"OZELKOD2"_s, u"OZELKOD3"_s,
                                u"GOZ"_s,         u"RAF"_s,      u"KDV"_s,      u"ALIS_FIYAT"_s,
                                u"SATIS_FIYAT"_s, u"AGIRLIK"_s,  u"MAKSIMUM"_s, u"STOK_GRUP_ID"_s};

QVariant importValue(int row, int column) {
    if (column == 0)
        return row % 2 == 0 ? u"T%1"_s.arg(row, 7, 10, QChar(u'0')) : u"YENI-%1"_s.arg(row);
    if (column >= 14 && column <= 18)
        return QVariant::fromValue(*db::Decimal::parse(u"%1.%2"_s.arg(row % 1000).arg(column)));
    if (column == 19)
        return 1;
    if (column == 2)
        return u"869%1"_s.arg(row, 10, 10, QChar(u'0'));
    return u"%1 %2"_s.arg(importColumns[column].left(4)).arg(row % 5000);
}

Cost importOnce(const QString& company) {
    db::Connection connection;
    connection.setDatabaseName(company);
    connection.open();
    db::Transaction transaction(connection);
    const Stopwatch watch;
    QStringList assignments;
    QStringList parameters;
    for (const QString& column : importColumns) {
        assignments << u"%1 = :%1"_s.arg(column);
        parameters << u":"_s + column;
    }
    db::Statement find(transaction, u"select first 1 id from stok where stok_kodu = :K"_s);
    db::Statement update(transaction,
                         u"update stok set %1 where id = :ID"_s.arg(assignments.join(u", "_s)));
    db::Statement insert(transaction,
                         u"insert into stok (id, %1) values (gen_id(gen_stok_id, 1), %2)"_s.arg(
                             importColumns.join(u", "_s), parameters.join(u", "_s)));
    for (int row = 1; row <= importRows; ++row) {
        find.bind(u"K"_s, importValue(row, 0));
        find.open();
        const bool found = find.fetch();
        const QVariant id = found ? find.value(0) : QVariant();
        find.close();
        db::Statement& write = found ? update : insert;
        for (int column = 0; column < importColumns.size(); ++column)
            write.bind(importColumns[column], importValue(row, column));
        if (found)
            write.bind(u"ID"_s, id);
        write.execute();
    }
    transaction.commit();
    const Cost cost = watch.elapsed();
    connection.close();
    return cost;
}

void importCost(const QString& folder) {
    const QString base = QDir(folder).filePath(u"CARDS.FDB"_s);
    std::printf("generating a company of %d cards...\n", stockCount);
    std::fflush(stdout);
    data::createCompanyDatabase(base);
    data::fillTestData(base, stockCount, 0);
    // Once each: a round takes minutes.
    std::vector<double> withWall, withoutWall, withCpu, withoutCpu;
    for (int round = 0; round < 2; ++round) {
        const bool active = round % 2 == 1;
        const QString copy = QDir(folder).filePath(u"IMPORT.FDB"_s);
        QFile::copy(base, copy);
        {
            db::Connection connection;
            connection.setDatabaseName(copy);
            connection.open();
            setHistoryTriggers(connection, active);
        }
        const Cost cost = importOnce(copy);
        (active ? withWall : withoutWall).push_back(cost.wall);
        (active ? withCpu : withoutCpu).push_back(cost.cpu);
        QFile::remove(copy);
    }
    printRatio("import of 100 000 stock card rows (half updates)",
               {bench::median(withoutWall), bench::median(withoutCpu)},
               {bench::median(withWall), bench::median(withCpu)}, 25);
}

// Rows of history without triggers, as a long-used company has them: one change of a
// line's quantity per row.
void fillHistory(db::Connection& connection, qint64 rows) {
    db::Transaction transaction(connection);
    const qint64 batch = 500000;
    for (qint64 done = 0; done < rows; done += batch) {
        db::execute(
            transaction,
            u"execute block as\n"
            "declare variable i integer = 0;\n"
            "declare variable v_id bigint;\n"
            "begin\n"
            "  while (:i < %1) do begin\n"
            "    v_id = gen_id(GEN_DEGISIKLIK_GECMISI_ID, 1);\n"
            "    insert into DEGISIKLIK_GECMISI (ID, ZAMAN, KULLANICI, BILGISAYAR, KAYNAK,\n"
            "      PROGRAM_DISI, TABLO, KAYIT_ID, UST_ID, ISLEM_TURU, ANAHTAR, OLAY_NO, ALANLAR)\n"
            "    values (:v_id, dateadd(-mod(:v_id, 700) day to current_timestamp),\n"
            "      'kullanici' || mod(:v_id, 7), 'MASA-' || mod(:v_id, 5), 'Depo Stok',\n"
            "      0, 'ISLEM_SATIR', :v_id, mod(:v_id, 200000), 'D',\n"
            "      'F-' || mod(:v_id, 200000), :v_id / 20,\n"
            "      'MIKTAR' || ascii_char(31) || 'N' || ascii_char(31) || '1.0000' ||\n"
            "      ascii_char(31) || '2.0000' || ascii_char(30));\n"
            "    i = i + 1;\n"
            "  end\n"
            "end"_s.arg(std::min(batch, rows - done)));
        transaction.commitRetaining();
        std::printf("  %lld history rows written\n", static_cast<long long>(done + batch));
        std::fflush(stdout);
    }
    transaction.commit();
}

qint64 pageBytes(db::Connection& connection) {
    db::Transaction transaction(connection);
    const qint64 bytes =
        db::scalar(transaction, u"select mon$pages * mon$page_size from mon$database"_s)
            .toLongLong();
    transaction.commit();
    return bytes;
}

void largeCompany(const QString& source, const QString& folder) {
    const QString path = QDir(folder).filePath(u"LARGE.FDB"_s);
    if (!bench::copyCompany(source, path, bench::Timing::NotPrinted))
        return;
    TFrm_DataModule company;
    company.IBDatabase.setDatabaseName(path);
    company.IBDatabase.open();
    // A file made before the history gets its tables and triggers as the program's opening
    // adds them.
    data::addMissingCompanyObjects(company.IBDatabase);

    std::vector<LineStock> stocks;
    {
        db::Statement select(
            company.Tr_List,
            u"select first 1000 id, alis_fiyat, satis_fiyat from stok order by id"_s);
        select.open();
        while (select.fetch())
            stocks.push_back({select.value(0).toLongLong(), select.value(1)});
    }
    const QVariant depo = db::scalar(company.Tr_Edit, u"select min(id) from depo"_s);
    for (const bool active : {false, true}) {
        setHistoryTriggers(company.IBDatabase, active);
        company.Tbl_Islem.open();
        company.Tbl_Islem.append();
        company.Tbl_Islem.setValue(u"GIRIS_CIKIS"_s, 1);
        company.Tbl_Islem.setValue(u"DEPO_ID"_s, depo);
        company.Tbl_Islem.post();
        company.Tbl_Islem.edit();
        company.Tbl_Islem_Satir.open();
        std::vector<double> wall, cpu;
        for (int i = 0; i < 50; ++i) {
            const Stopwatch watch;
            appendLine(company, stocks[static_cast<std::size_t>(i * 17) % stocks.size()],
                       db::Decimal::fromInteger(2));
            const Cost cost = watch.elapsed();
            wall.push_back(cost.wall * 1000);
            cpu.push_back(cost.cpu * 1000);
        }
        const double ms = bench::median(wall);
        std::printf("one line appended among %d lines %s history: median %.2f ms (processor "
                    "%.2f ms), max %.2f ms%s\n",
                    lineCount, active ? "with" : "without", ms, bench::median(cpu),
                    *std::max_element(wall.begin(), wall.end()),
                    active ? (ms <= 2 ? " (limit 2 ms) ok" : " (limit 2 ms) TOO SLOW") : "");
        std::fflush(stdout);
        company.Tbl_Islem_Satir.post();
        company.Tr_Edit.rollbackRetaining();
        company.Tbl_Islem_Satir.close();
        company.Tbl_Islem.close();
    }

    // Size: lines changed through the triggers, the growth of the file scaled.
    {
        const qint64 before = pageBytes(company.IBDatabase);
        db::Transaction transaction(company.IBDatabase);
        const Stopwatch watch;
        // The first lines by key: a range the key's index reads directly.
        const QVariant last = db::scalar(
            transaction,
            u"select max(id) from (select first %1 id from islem_satir order by id)"_s.arg(
                changedLines));
        db::execute(transaction,
                    u"update islem_satir set miktar = miktar + 1 where id <= :LAST and transfer is "
                    "distinct from 2"_s,
                    {{u"LAST"_s, last}});
        transaction.commit();
        const Cost cost = watch.elapsed();
        const qint64 grown = pageBytes(company.IBDatabase) - before;
        const qint64 rows =
            db::scalar(company.Tr_List, u"select count(*) from DEGISIKLIK_GECMISI"_s).toLongLong();
        company.Tr_List.commitRetaining();
        std::printf("%d lines changed through the triggers (%lld history rows): %.1f s "
                    "(processor %.1f s); the file grew %.1f MB, %.0f MB per million changed "
                    "lines (history and line versions together)\n",
                    changedLines, static_cast<long long>(rows), cost.wall, cost.cpu,
                    grown / 1048576.0, grown / 1048576.0 * (1000000.0 / changedLines));
        std::fflush(stdout);
    }

    // The screen's first rows with 5 000 000 history rows.
    const qint64 have =
        db::scalar(company.Tr_List, u"select count(*) from DEGISIKLIK_GECMISI"_s).toLongLong();
    company.Tr_List.commitRetaining();
    {
        const Stopwatch watch;
        fillHistory(company.IBDatabase, historyRows - have);
        const Cost cost = watch.elapsed();
        std::printf("history filled to %lld rows in %.0f s (processor %.0f s)\n",
                    static_cast<long long>(historyRows), cost.wall, cost.cpu);
    }
    struct Case {
        const char* name;
        data::HistoryFilter filter;
    };
    data::HistoryFilter byUser;
    byUser.user = u"kullanici3"_s;
    data::HistoryFilter byText;
    byText.text = u"F-1999"_s;
    data::HistoryFilter byDates;
    byDates.from = QDate::currentDate().addDays(-30);
    byDates.to = QDate::currentDate();
    data::HistoryFilter ofDocument;
    ofDocument.ownerTables = data::historyOwnerTables(u"ISLEM"_s);
    ofDocument.ownerId = 1999;
    const Case cases[] = {{"unfiltered", {}},
                          {"one user", byUser},
                          {"last 30 days", byDates},
                          {"text \"F-1999\"", byText},
                          {"one document's history", ofDocument}};
    for (const Case& each : cases) {
        std::vector<double> wall, cpu;
        int got = 0;
        for (int round = 0; round < 3; ++round) {
            db::Dataset list(company.Tr_List);
            data::applySelect(list, data::historyListSelect(each.filter));
            const Stopwatch watch;
            list.open();
            while (list.recordCount() < 200 && !list.allFetched())
                list.fetchMore(200 - list.recordCount());
            got = list.recordCount();
            const Cost cost = watch.elapsed();
            wall.push_back(cost.wall);
            cpu.push_back(cost.cpu);
            list.close();
            company.Tr_List.commitRetaining();
        }
        const double seconds = bench::median(wall);
        std::printf("history screen, first %d rows among %lld, %s: median %.3f s (processor "
                    "%.3f s; limit 0.3 s) %s\n",
                    got, static_cast<long long>(historyRows), each.name, seconds,
                    bench::median(cpu), seconds <= 0.3 ? "ok" : "TOO SLOW");
        std::fflush(stdout);
    }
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
    try {
        // "--large-only" after the file skips the two comparisons on small companies.
        if (argc < 3 || qstrcmp(argv[2], "--large-only") != 0) {
            documentCost(scratch.path());
            importCost(scratch.path());
        }
        const QString source = bench::generatedCompany(
            argc, argv, scratch, u"BENCH.FDB"_s, stockCount, lineCount, bench::Timing::NotPrinted);
        largeCompany(source, scratch.path());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "failed: %s\n", error.what());
        return 1;
    }
    return 0;
}
