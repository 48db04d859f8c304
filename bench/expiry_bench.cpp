// Measures "Son Kullanma Takibi" and the lots on hand an issue offers, on a copy of the large
// generated company in which a fifth of the cards follow lots and expiry dates, each with
// five lots received through document lines (so the lot totals are the ones the database
// keeps) and the first lot of each partly issued:
//   - the screen's statement over everything (every lot with a date, 3 650 days ahead, the
//     most "Gün" takes) and over the default 30 days: the first screen of 200 rows with every
//     cell's text (limit 0.5 s: what the screen shows when it opens), and every row;
//   - the start page's count over 30 days;
//   - lots::lotsOnHand for one card and warehouse, 2 000 cards at random: limit 5 ms a call.
// Each with wall and processor time (the steadier figure on a shared machine).
//
// depo-expiry-bench [DATA_FILE]   a company of 100 000 cards and 2 000 000 lines (made by
//                                 depo-bench, or generated here when not given); it is
//                                 copied first and never changed.

#include "bench_support.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/dataset_model.h"
#include "db/firebird_status.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "expiry/expiry_query.h"
#include "lots/lots_on_hand.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <firebird/Interface.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int runs = 3;
constexpr int lotReads = 2000;

double cpuSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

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

// A fifth of the cards follow lots: five lots each, alternately in the first two
// warehouses, dated from 60 days past to two years ahead; 4 of the 10 of the first lot
// issued again.
void addLots(db::Connection& connection) {
    QElapsedTimer timer;
    timer.start();
    db::Transaction tr(connection);
    db::execute(tr, uR"(execute block as
declare doc integer; declare s integer; declare k integer; declare d integer;
declare d1 integer; declare d2 integer;
begin
  select min(id), max(id) from depo into :d1, :d2;
  doc = gen_id(gen_islem_id, 1);
  insert into islem (id, giris_cikis, depo_id, tarih, evrak_no) values (:doc, 1, :d1,
    current_date, 'LOT-GIRIS');
  for select id from stok where mod(id, 5) = 0 into :s do begin
    update stok set lot_takibi = true, skt_takibi = true where id = :s;
    d = iif(mod(:s, 2) = 0, :d1, :d2);
    k = 0;
    while (k < 5) do begin
      insert into islem_satir (id, islem_id, stok_id, miktar, giris_cikis, depo_id, lot_no,
        son_kullanma) values (gen_id(gen_islem_satir_id, 1), :doc, :s, 10, 1, :d,
        'L' || :s || '-' || :k, dateadd(mod(:s * 7 + :k * 131, 780) - 60 day to current_date));
      k = k + 1;
    end
  end
  doc = gen_id(gen_islem_id, 1);
  insert into islem (id, giris_cikis, depo_id, tarih, evrak_no) values (:doc, 2, :d1,
    current_date, 'LOT-CIKIS');
  for select id from stok where mod(id, 5) = 0 into :s do begin
    d = iif(mod(:s, 2) = 0, :d1, :d2);
    insert into islem_satir (id, islem_id, stok_id, miktar, giris_cikis, depo_id, lot_no,
      son_kullanma) values (gen_id(gen_islem_satir_id, 1), :doc, :s, 4, 2, :d,
      'L' || :s || '-0', dateadd(mod(:s * 7, 780) - 60 day to current_date));
  end
end)"_s);
    tr.commit();
    db::Transaction count(connection);
    std::printf("lots received: %lld lot total rows for %lld cards, in %.1f s\n\n",
                db::scalar(count, u"select count(*) from lot_bakiye"_s).toLongLong(),
                db::scalar(count, u"select count(*) from stok where lot_takibi"_s).toLongLong(),
                bench::seconds(timer));
}

data::BoundSelect listSelect(int days) {
    expiry::ExpiryFilter filter;
    filter.days = days;
    filter.today = QDate::currentDate();
    return expiry::expirySelect(filter);
}

void reportList(db::Connection& connection, const char* label, const data::BoundSelect& select,
                double limit) {
    std::printf("%s\nstatement:\n%s\nplan:\n%s\n", label, qPrintable(select.sql),
                qPrintable(planOf(connection, select.sql)));
    std::vector<double> first, complete, cpuFirst, cpuComplete;
    int rows = 0;
    for (int i = 0; i < runs; ++i) {
        db::Transaction tr(connection);
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = cpuSeconds();
        db::Dataset list(tr);
        list.setBatchSize(200);
        data::applySelect(list, select);
        db::DatasetModel model(list);
        list.open();
        qsizetype characters = 0;
        for (int row = 0; row < std::min(200, model.rowCount()); ++row)
            for (int column = 0; column < model.columnCount(); ++column)
                characters += model.data(model.index(row, column)).toString().size();
        first.push_back(bench::seconds(timer));
        cpuFirst.push_back(cpuSeconds() - cpuStart);
        list.fetchAll();
        complete.push_back(bench::seconds(timer));
        cpuComplete.push_back(cpuSeconds() - cpuStart);
        rows = list.recordCount();
        if (characters == 0)
            std::fprintf(stderr, "unexpected: an empty first screen\n");
    }
    std::printf("  %d rows (median of %d runs)\n"
                "  first screen: %.3f s, processor %.3f s\n"
                "  complete:     %.3f s, processor %.3f s",
                rows, runs, bench::median(first), bench::median(cpuFirst), bench::median(complete),
                bench::median(cpuComplete));
    if (limit > 0)
        std::printf(" (limit %.3f s for the first screen: %s)", limit,
                    bench::median(first) <= limit ? "met" : "missed");
    std::printf("\n\n");
    std::fflush(stdout);
}

void reportCount(db::Connection& connection) {
    std::vector<double> wall, cpu;
    int count = 0;
    for (int i = 0; i < runs; ++i) {
        db::Transaction tr(connection);
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = cpuSeconds();
        count = expiry::expiringLotCount(tr, expiry::defaultDays, QDate::currentDate());
        wall.push_back(bench::seconds(timer));
        cpu.push_back(cpuSeconds() - cpuStart);
    }
    std::printf("start page count over %d days: %d lots, %.3f s, processor %.3f s (median of "
                "%d runs)\n\n",
                expiry::defaultDays, count, bench::median(wall), bench::median(cpu), runs);
}

void reportLotsOnHand(db::Connection& connection) {
    struct Key {
        qint64 stok;
        qint64 depo;
    };
    std::vector<Key> keys;
    {
        db::Transaction tr(connection);
        db::Statement all(tr, u"select distinct stok_id, depo_id from lot_bakiye"_s);
        all.open();
        while (all.fetch())
            keys.push_back({all.value(0).toLongLong(), all.value(1).toLongLong()});
    }
    if (keys.empty()) {
        std::fprintf(stderr, "no lots to read\n");
        return;
    }
    QRandomGenerator random(28);
    std::vector<double> wall, cpu;
    std::size_t lots = 0;
    db::Transaction tr(connection);
    for (int i = 0; i < lotReads; ++i) {
        const Key& key = keys[random.bounded(static_cast<quint32>(keys.size()))];
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = cpuSeconds();
        lots += lots::lotsOnHand(tr, key.stok, key.depo, lots::LotOrder::FirstExpiringFirst).size();
        wall.push_back(bench::milliseconds(timer));
        cpu.push_back((cpuSeconds() - cpuStart) * 1000);
    }
    std::vector<double> sorted = wall;
    std::sort(sorted.begin(), sorted.end());
    const double p95 = sorted[sorted.size() * 95 / 100];
    double cpuTotal = 0;
    for (double value : cpu)
        cpuTotal += value;
    std::printf("lots::lotsOnHand, one card and warehouse, %d calls (%.1f lots a call):\n"
                "  median %.3f ms, 95th percentile %.3f ms, largest %.3f ms; processor %.3f ms "
                "a call on average (limit 5 ms: %s)\n\n",
                lotReads, double(lots) / lotReads, bench::median(wall), p95, sorted.back(),
                cpuTotal / lotReads, p95 <= 5.0 ? "met" : "missed");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        return 1;
    const QString source =
        bench::generatedCompany(argc, argv, scratch, u"large.fdb"_s, 100000, 2000000);
    const QString copy = scratch.filePath(u"lots.fdb"_s);
    if (!bench::copyCompany(source, copy, bench::Timing::Printed))
        return 1;
    db::Connection connection;
    connection.setDatabaseName(copy);
    connection.open();
    bench::addRunningTotals(connection);
    addLots(connection);
    std::printf("(the machine is shared with other builds and tests: wall times vary, the "
                "processor times less)\n\n");
    reportList(connection, "expiry screen, everything (3 650 days, every warehouse)",
               listSelect(3650), 0.5);
    reportList(connection, "expiry screen, the default 30 days, every warehouse", listSelect(30),
               0.5);
    reportCount(connection);
    reportLotsOnHand(connection);
    return 0;
}
