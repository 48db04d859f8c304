/*
 * Checks several behaviours of db::Transaction on one connection. Transactions commit and roll
 * back independently. A retaining commit or rollback keeps the transaction open. A conflicting
 * update fails at once with the server's message. Closing the connection drops uncommitted work.
 * An embedded database another process holds is refused with a Turkish message. RetainingGuard
 * keeps a group of statements all or nothing. A transaction sees its own pending rows, while a
 * separate `list` transaction sees only committed ones.
 */
#include "db/connection.h"
#include "db/error.h"
#include "db/retaining_guard.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/scratch_database.h"
#include "support/test_server.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <ibase.h>
#include <iberror.h>

namespace {

// Counts the rows of `table` as `tr` sees them, including rows `tr` has posted but not committed.
// The name is appended to the statement text as given.
qlonglong count(db::Transaction& tr, const QString& table) {
    return db::scalar(tr, QStringLiteral("select count(*) from ") + table).toLongLong();
}

} // namespace

class TransactionTest : public ::testing::Test {
protected:
    // Two identical tables let two transactions write without touching each other's rows.
    void SetUp() override {
        db.run(QStringLiteral("create table a (id integer not null primary key, ad varchar(20))"));
        db.run(QStringLiteral("create table b (id integer not null primary key, ad varchar(20))"));
    }
    test::ScratchDatabase db;
};

TEST_F(TransactionTest, CommitOfOneLeavesOtherPendingWorkAlone) {
    db::Transaction edit(db.connection());
    db::Transaction definitions(db.connection());
    db::Transaction list(db.connection());
    db::execute(edit, QStringLiteral("insert into a values (1, 'kart')"));
    db::execute(definitions, QStringLiteral("insert into b values (1, 'birim')"));

    // Only edit's row in a becomes visible to list; the insert into b by definitions stays
    // uncommitted.
    edit.commitRetaining();
    EXPECT_EQ(count(list, QStringLiteral("a")), 1);
    EXPECT_EQ(count(list, QStringLiteral("b")), 0); // still pending, not committed by the other

    // Undoes only the b row posted by definitions; the a row edit committed before is untouched.
    definitions.rollbackRetaining();
    EXPECT_EQ(count(list, QStringLiteral("a")), 1); // the other's committed work stays
    EXPECT_EQ(count(definitions, QStringLiteral("b")), 0);
    EXPECT_TRUE(definitions.isActive()); // retaining: still open
}

TEST_F(TransactionTest, RollbackRetainingUndoesEverythingPostedSinceLastCommit) {
    db::Transaction edit(db.connection());
    db::execute(edit, QStringLiteral("insert into a values (1, 'baslik')"));
    db::execute(edit, QStringLiteral("insert into a values (2, 'baslik')"));
    // Both inserts posted since the transaction began are undone.
    edit.rollbackRetaining();
    db::Transaction list(db.connection());
    EXPECT_EQ(count(list, QStringLiteral("a")), 0);
}

TEST_F(TransactionTest, ConflictingChangeFailsAtOnceWithServerMessage) {
    // db.run inserts the row before either transaction starts, so both see it and both try to
    // change it.
    db.run(QStringLiteral("insert into a values (1, 'x')"));
    db::Transaction first(db.connection());
    db::Transaction second(db.connection());
    db::execute(first, QStringLiteral("update a set ad = 'bir' where id = 1"));
    try {
        db::execute(second, QStringLiteral("update a set ad = 'iki' where id = 1"));
        FAIL() << "the second change did not fail";
    } catch (const db::Error& error) {
        // Either the lock-conflict or the update-conflict status code is accepted.
        EXPECT_TRUE(error.hasCode(isc_lock_conflict) || error.hasCode(isc_update_conflict));
        EXPECT_TRUE(error.message().contains(QStringLiteral("conflict"))) << error.what();
    }
}

TEST_F(TransactionTest, ClosingTheConnectionUndoesUncommittedWork) {
    {
        db::Transaction edit(db.connection());
        db::execute(edit, QStringLiteral("insert into a values (5, 'kayip')"));
        // The connection is closed while edit still holds an insert. edit then reports itself
        // inactive and is destroyed at the end of the block, before the reopen.
        db.connection().close();
        EXPECT_FALSE(edit.isActive());
    }
    // Row 5 is absent after reopening, so the pending insert went with the close.
    db.connection().open();
    db::Transaction list(db.connection());
    EXPECT_EQ(count(list, QStringLiteral("a")), 0);
}

TEST(Connection, SecondCopyOnAnEmbeddedDatabaseIsToldToUseAServer) {
    // Only meaningful for embedded access; through a server, several copies can open the same
    // database.
    if (test::databasesViaServer())
        GTEST_SKIP() << "Sunucu üzerinden birden fazla kopya aynı veri tabanını açabilir.";
    test::ScratchDatabase db;
    const QString path = db.path();
    // Closes this process's own connection, so the file is held only by the other process.
    db.connection().close();
    // Another program copy: a separate process holding the file through its own engine.
    QProcess other;
    // isql-fb runs as a separate process and reads its commands from standard input.
    other.start(QStringLiteral("isql-fb"), {QStringLiteral("-q")});
    ASSERT_TRUE(other.waitForStarted());
    other.write(QStringLiteral("connect '%1' user 'SYSDBA';\nselect 'hazir' from rdb$database;\n")
                    .arg(path)
                    .toUtf8());
    // Waits until the other process prints hazir, meaning it has connected. The loop also ends if
    // 10 s pass with no new output.
    while (!other.readAllStandardOutput().contains("hazir") && other.waitForReadyRead(10000)) {
    }
    db::Connection mine;
    mine.setDatabaseName(path);
    try {
        mine.open();
        // ADD_FAILURE rather than FAIL, so the test goes on to end the other process and reopen.
        ADD_FAILURE() << "opened a database another copy holds";
    } catch (const db::Error& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("başka bir kopyası"))) << error.what();
        EXPECT_TRUE(error.message().contains(QStringLiteral("sunucu"))) << error.what();
    }
    // Closing standard input ends the isql session; the process gets up to 10 s to exit before the
    // reopen.
    other.closeWriteChannel();
    other.waitForFinished(10000);
    mine.open(); // free again once the other copy has gone
    EXPECT_TRUE(mine.isOpen());
}

TEST_F(TransactionTest, RetainingGuardCommitsAllOrRollsAllBack) {
    db::Transaction edit(db.connection());
    db::Transaction list(db.connection());
    {
        // Both inserts are committed together by work.commit().
        db::RetainingGuard work(edit);
        db::execute(edit, QStringLiteral("insert into a values (1, 'kart')"));
        db::execute(edit, QStringLiteral("insert into b values (1, 'barkod')"));
        work.commit();
    }
    EXPECT_EQ(count(list, QStringLiteral("a")), 1);
    EXPECT_EQ(count(list, QStringLiteral("b")), 1);

    // The second statement fails (a duplicate key): the first one does not stay pending.
    EXPECT_THROW(
        {
            db::RetainingGuard work(edit);
            db::execute(edit, QStringLiteral("insert into a values (2, 'kart')"));
            db::execute(edit, QStringLiteral("insert into b values (1, 'ayni')"));
            work.commit();
        },
        db::Error);
    // edit itself no longer sees row 2, so the row was undone, not merely hidden from other
    // transactions.
    EXPECT_EQ(count(edit, QStringLiteral("a")), 1);
    // A later commit of edit publishes nothing more: each table still holds one row.
    edit.commitRetaining();
    EXPECT_EQ(count(list, QStringLiteral("a")), 1);
    EXPECT_EQ(count(list, QStringLiteral("b")), 1);
}
