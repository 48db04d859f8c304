// Measures the movement list on a large generated company: opening its statement, exactly
// as the screen builds it, and showing the first 200 rows, without a filter, filtered by a
// product code (as the stock list's "Ürün Hareket" presets it, with the name too) and by a
// warehouse; prints the database's plan of each.
//
// depo-movement-list-bench [DATA_FILE]   uses (or first generates) a company of 100 000
//                                        cards and 2 000 000 lines; without an argument it
//                                        works in a temporary folder and removes it after.

#include "bench_support.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/dataset_model.h"
#include "db/firebird_status.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "documents/movement_list_query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <firebird/Interface.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int stockCount = 100000;
constexpr int lineCount = 2000000;
constexpr int runs = 5;

// Open, fetch the first 200 rows and produce every cell's display text, as the grid would.
double openMovementList(db::Connection& connection, const documents::MovementListFilter& filter,
                        int* shown) {
    db::Transaction tr(connection);
    QElapsedTimer timer;
    timer.start();
    const data::BoundSelect select =
        documents::movementListSelect(filter, documents::movementListStart(tr, filter));
    db::Dataset list(tr);
    list.setBatchSize(200);
    list.setSelectSql(select.sql);
    for (auto it = select.params.begin(); it != select.params.end(); ++it)
        list.setParam(it.key(), it.value());
    db::DatasetModel model(list);
    list.open();
    qsizetype characters = 0;
    *shown = std::min(200, model.rowCount());
    for (int row = 0; row < *shown; ++row)
        for (int column = 0; column < model.columnCount(); ++column)
            characters += model.data(model.index(row, column)).toString().size();
    const double seconds = bench::seconds(timer);
    if (characters == 0)
        std::fprintf(stderr, "unexpected: nothing shown\n");
    return seconds;
}

// The plan the database chooses for the statement.
QString planOf(db::Connection& connection, const documents::MovementListFilter& filter) {
    db::Transaction tr(connection);
    QString sql =
        documents::movementListSelect(filter, documents::movementListStart(tr, filter)).sql;
    sql.replace(QRegularExpression(QStringLiteral(":[PK]\\d+")), QStringLiteral("?"));
    const QByteArray text = sql.toUtf8();
    db::detail::Status status;
    Firebird::IStatement* statement =
        connection.attachment()->prepare(status.get(), tr.handle(), 0, text.constData(), 3, 0);
    status.check();
    const QString plan = QString::fromUtf8(statement->getPlan(status.get(), false));
    statement->free(status.get());
    status.check();
    return plan.trimmed();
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

    // A card from the middle of the range that has movements, and a warehouse.
    QString code;
    QString name;
    qint64 depo = 0;
    qint64 lines = 0;
    QString number;
    {
        db::Transaction tr(connection);
        db::Statement card(
            tr, QStringLiteral("select first 1 s.stok_kodu, s.stok_adi from stok s where "
                               "s.id >= 54321 and exists (select 1 from islem_satir l where "
                               "l.stok_id = s.id) order by s.id"));
        card.open();
        if (card.fetch()) {
            code = card.value(0).toString();
            name = card.value(1).toString();
        }
        card.close();
        depo = db::scalar(tr, QStringLiteral("select first 1 depo_id from islem_satir "
                                             "group by depo_id order by count(*) desc"))
                   .toLongLong();
        lines = db::scalar(tr, QStringLiteral("select count(*) from islem_satir")).toLongLong();
        number = db::scalar(tr, QStringLiteral("select evrak_no from islem where id = (select "
                                               "max(id) / 2 from islem)"))
                     .toString();
    }
    std::printf("%lld lines; product \"%s\" \"%s\"; warehouse %lld\n",
                static_cast<long long>(lines), qPrintable(code), qPrintable(name),
                static_cast<long long>(depo));

    documents::MovementListFilter byCode;
    byCode.urunKodu = code;
    documents::MovementListFilter preset = byCode;
    preset.urunAdi = name;
    documents::MovementListFilter byNumber;
    byNumber.evrakNo = number;
    documents::MovementListFilter byCommonName; // the first word of the name: many cards
    byCommonName.urunAdi = name.section(QLatin1Char(' '), 0, 0);
    documents::MovementListFilter byWarehouse;
    byWarehouse.depoId = depo;
    struct Case {
        const char* label;
        documents::MovementListFilter filter;
    };
    const Case cases[] = {{"no filter", {}},
                          {"product code", byCode},
                          {"product code and name (stock list preset)", preset},
                          {"document number", byNumber},
                          {"first word of the product name", byCommonName},
                          {"warehouse", byWarehouse}};
    for (const auto& [label, filter] : cases) {
        std::vector<double> open;
        int shown = 0;
        for (int i = 0; i < runs; ++i)
            open.push_back(openMovementList(connection, filter, &shown));
        std::printf("movement list (%s), open + first %d rows: median %.3f s (limit 0.300 s)\n"
                    "  plan: %s\n",
                    label, shown, bench::median(open), qPrintable(planOf(connection, filter)));
        std::fflush(stdout);
    }
    return 0;
}
