// A bulk load killed half-way leaves its database without forced writes; the next open by
// the program or the tool puts them back, while a load running now keeps them off.
#include "data/forced_writes.h"
#include "data/open_database_file.h"
#include "data/tfrm_datamodule.h"
#include "db/connection.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/temp_databases.h"
#include "support/test_server.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

void leaveWithoutForcedWrites(const QString& file) {
    // What an interrupted load leaves behind, written by another process.
    ASSERT_EQ(
        QProcess::execute(u"gfix"_s, {u"-write"_s, u"async"_s, u"-user"_s, u"SYSDBA"_s, file}), 0);
}

qlonglong forcedWrites(db::Connection& connection) {
    db::Transaction tr(connection);
    return db::scalar(tr, u"select mon$forced_writes from mon$database"_s).toLongLong();
}

TEST(ForcedWritesTest, OpeningADatabaseLeftWithoutForcedWritesPutsThemBack) {
    test::TempFolder folder;
    const QString file = test::copyOfCompanyDatabase(folder.filePath(u"DATA.FDB"_s));
    leaveWithoutForcedWrites(file);
    db::Connection connection;
    data::openDatabaseFile(connection, file);
    EXPECT_EQ(forcedWrites(connection), 1);
}

TEST(ForcedWritesTest, ACompanyOpenedThroughTheServerGetsThemBackToo) {
    DEPO_REQUIRE_SERVER();
    test::TempFolder folder;
    test::copyOfCompanyDatabase(folder.filePath(u"2026_01_01_00.FDB"_s));
    leaveWithoutForcedWrites(folder.filePath(u"2026_01_01_00.FDB"_s));
    TFrm_DataModule company;
    company.openCompany(test::throughServer(folder.path()), u"2026_01_01_00"_s);
    EXPECT_EQ(forcedWrites(company.IBDatabase), 1);
}

TEST(ForcedWritesTest, ALoadRunningNowKeepsThemOffUntilItEnds) {
    test::TempFolder folder;
    const QString file = test::copyOfCompanyDatabase(folder.filePath(u"DATA.FDB"_s));
    {
        data::ForcedWritesOff load(file);
        db::Connection connection;
        data::openDatabaseFile(connection, file);
        EXPECT_EQ(forcedWrites(connection), 0);
    }
    db::Connection connection;
    connection.setDatabaseName(file);
    connection.open();
    EXPECT_EQ(forcedWrites(connection), 1);
}

} // namespace
