// Measures the document list on a large generated company: its statement, exactly as the
// screen builds it, opened and its first 200 rows shown, without a filter and with a date
// range of one month, and the plan the database chooses for each.
//
// The list is ordered by document date and then by entry order; an index on (TARIH, ID) of
// ISLEM lets the database walk the documents in that order instead of sorting them all
// before the first row. A database made before that index existed is measured as it is,
// then given the index (the time it takes is reported) and measured again; a database that
// has it is measured with the older single-column index first, for comparison.
//
// depo-document-list-bench [DATA_FILE]   uses (or first generates) a company of 100 000
//                                        cards and 2 000 000 lines; without an argument it
//                                        works in a temporary folder and removes it.

#include "bench_support.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/dataset_model.h"
#include "db/firebird_status.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "documents/document_list_query.h"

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
double openDocumentList(db::Connection& connection, const documents::DocumentListFilter& filter,
                        int* shown) {
    db::Transaction tr(connection);
    QElapsedTimer timer;
    timer.start();
    const data::BoundSelect select = documents::documentListSelect(filter);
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
    *shown = std::min(200, model.rowCount());
    if (characters == 0)
        std::fprintf(stderr, "unexpected: nothing shown\n");
    return seconds;
}

// The plan of the statement as the database prepares it.
QString planOf(db::Connection& connection, const QString& sql) {
    db::Transaction tr(connection);
    db::detail::Status status;
    // The raw statement takes positional parameters.
    const QByteArray text =
        QString(sql)
            .replace(QRegularExpression(QStringLiteral(":P[0-9]+")), QStringLiteral("?"))
            .toUtf8();
    Firebird::IStatement* statement =
        connection.attachment()->prepare(status.get(), tr.handle(), 0, text.constData(), 3, 0);
    status.check();
    const char* plan = statement->getPlan(status.get(), false);
    status.check();
    QString result = QString::fromUtf8(plan).trimmed();
    statement->free(status.get());
    status.check();
    return result;
}

bool hasOrderingIndex(db::Connection& connection) {
    db::Transaction tr(connection);
    return db::scalar(tr, QStringLiteral("select count(*) from rdb$index_segments where "
                                         "rdb$index_name = 'IX_ISLEM_TARIH'"))
               .toInt() == 2;
}

void measure(db::Connection& connection, const char* heading) {
    // One month of documents: the last whole month before the newest document.
    QDate newest;
    int documents = 0;
    {
        db::Transaction tr(connection);
        newest = db::scalar(tr, QStringLiteral("select max(tarih) from islem")).toDate();
        documents = db::scalar(tr, QStringLiteral("select count(*) from islem")).toInt();
    }
    const QDate monthStart = QDate(newest.year(), newest.month(), 1).addMonths(-1);
    documents::DocumentListFilter month;
    month.ftarih = monthStart;
    month.etarih = monthStart.addMonths(1).addDays(-1);
    const struct {
        const char* label;
        documents::DocumentListFilter filter;
    } cases[] = {{"no filter", {}}, {"one month", month}};

    std::printf("%s (%d documents)\n", heading, documents);
    for (const auto& [label, filter] : cases) {
        std::vector<double> open;
        int shown = 0;
        for (int i = 0; i < runs; ++i)
            open.push_back(openDocumentList(connection, filter, &shown));
        std::printf("  document list (%s), open + first %d rows: median %.3f s (limit 0.300 s)\n",
                    label, shown, bench::median(open));
        std::printf("    plan: %s\n",
                    qPrintable(planOf(connection, documents::documentListSelect(filter).sql)));
        std::fflush(stdout);
    }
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

    // Both forms of the index, the schema's own (TARIH, ID) last, whichever the database
    // has now.
    const auto rebuild = [&connection](bool withId) {
        QElapsedTimer timer;
        timer.start();
        {
            db::Transaction tr(connection);
            db::execute(tr, QStringLiteral("drop index IX_ISLEM_TARIH"));
            tr.commit();
        }
        {
            db::Transaction tr(connection);
            db::execute(tr, withId
                                ? QStringLiteral("CREATE INDEX IX_ISLEM_TARIH ON ISLEM (TARIH, ID)")
                                : QStringLiteral("CREATE INDEX IX_ISLEM_TARIH ON ISLEM (TARIH)"));
            tr.commit();
        }
        std::printf("index on ISLEM %s built in %.3f s\n", withId ? "(TARIH, ID)" : "(TARIH)",
                    bench::seconds(timer));
    };
    if (hasOrderingIndex(connection))
        rebuild(false);
    measure(connection, "with the index on ISLEM (TARIH) alone");
    rebuild(true);
    measure(connection, "with the index on ISLEM (TARIH, ID)");
    return 0;
}
