// Stopping a running statement from another thread, on the embedded engine and (as
// "sunucu.") through the server: the statement fails as a cancellation, and the connection
// goes on, also after a cancel that came when nothing ran.
#include "db/connection.h"
#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/scratch_database.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <exception>
#include <memory>

namespace {

// Counts a product of the system tables far too large to finish within the test.
const QString endlessCount =
    QStringLiteral("select count(*) from rdb$fields a, rdb$fields b, rdb$fields c, rdb$fields d");

TEST(CancelRunningStatement, StopsTheStatementOfAnotherThread) {
    test::ScratchDatabase db;
    db::Transaction tr(db.connection());
    tr.handle();
    std::exception_ptr failure;
    std::atomic_bool started = false;
    const std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            started = true;
            db::scalar(tr, endlessCount);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    worker->start();
    while (!started)
        QThread::msleep(10);
    QThread::msleep(300); // well inside the count
    QElapsedTimer clock;
    clock.start();
    db.connection().cancelRunningStatement();
    ASSERT_TRUE(worker->wait(30000)) << "the statement went on";
    EXPECT_LT(clock.elapsed(), 10000);
    ASSERT_TRUE(failure);
    try {
        std::rethrow_exception(failure);
    } catch (const db::Error& error) {
        EXPECT_TRUE(error.isCancellation()) << error.message().toStdString();
    }
    // The transaction and the connection go on.
    EXPECT_EQ(db::scalar(tr, QStringLiteral("select 1 from rdb$database")).toInt(), 1);
}

TEST(CancelRunningStatement, ALateCancelDroppedStopsNothingAfter) {
    test::ScratchDatabase db;
    db::Transaction tr(db.connection());
    db.connection().cancelRunningStatement(); // nothing runs
    db.connection().dropPendingCancel();
    EXPECT_EQ(db::scalar(tr, QStringLiteral("select 1 from rdb$database")).toInt(), 1);
    EXPECT_GT(db::scalar(tr, QStringLiteral("select count(*) from rdb$relations")).toInt(), 0);
}

} // namespace
