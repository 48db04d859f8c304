// Two copies of the program share one company through the server, each signed in as its
// own user: every change carries the user and computer of the copy that made it, and a
// change made with isql is marked as made outside the program.
#include "history_fixture.h"

#include "data/session_identity.h"
#include "data/tfrm_datamodule.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/temp_databases.h"
#include "support/test_server.h"

#include <QDir>
#include <QProcess>
#include <QSysInfo>

#include <memory>

using namespace Qt::StringLiterals;

namespace historytest {
namespace {

class SharedCompanyHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        DEPO_REQUIRE_SERVER();
        ASSERT_TRUE(QDir().mkpath(folder.filePath(u"Veri"_s)));
        test::copyOfMasterDatabase(folder.filePath(u"Veri/FIRMA.FDB"_s));
        test::copyOfCompanyDatabase(folder.filePath(u"Veri/PAYLASILAN.FDB"_s));
        serverFolder = test::throughServer(folder.filePath(u"Veri"_s));
    }

    // A copy signed in as `user`: its attachment carries the user from the start.
    std::unique_ptr<TFrm_DataModule> signedIn(const QString& user) {
        data::setProgramSession(user);
        auto copy = std::make_unique<TFrm_DataModule>();
        copy->openCompany(serverFolder, u"PAYLASILAN"_s);
        return copy;
    }

    static void run(TFrm_DataModule& copy, const QString& sql) {
        db::Transaction transaction(copy.IBDatabase);
        db::execute(transaction, sql);
        transaction.commit();
    }

    test::TempFolder folder;
    QString serverFolder;
};

struct Written {
    QString user;
    QString computer;
    QString source;
    int outside;
    QString action;
};

std::vector<Written> written(TFrm_DataModule& copy, const QString& table) {
    db::Transaction transaction(copy.IBDatabase);
    db::Statement query(transaction,
                        u"select KULLANICI, BILGISAYAR, KAYNAK, PROGRAM_DISI, ISLEM_TURU "
                        "from DEGISIKLIK_GECMISI where TABLO = :T order by ID"_s);
    query.bind(u"T"_s, table);
    query.open();
    std::vector<Written> rows;
    while (query.fetch())
        rows.push_back({query.value(0).toString(), query.value(1).toString(),
                        query.value(2).toString(), query.value(3).toInt(),
                        query.value(4).toString()});
    return rows;
}

TEST_F(SharedCompanyHistoryTest, EachCopyWritesItsOwnUserAndIsqlIsOutside) {
    const std::unique_ptr<TFrm_DataModule> ayse = signedIn(u"ayşe"_s);
    const std::unique_ptr<TFrm_DataModule> mehmet = signedIn(u"mehmet"_s);

    run(*ayse, u"insert into stok (id, stok_kodu, stok_adi) values (1, 'A-1', 'Bir')"_s);
    run(*mehmet, u"update stok set stok_adi = 'İki' where id = 1"_s);
    run(*ayse, u"update stok set satis_fiyat = 3 where id = 1"_s);

    // isql, with the server's credentials: no program, the database user and the address
    // it came from.
    QProcess isql;
    isql.start(u"isql-fb"_s, {u"-q"_s});
    ASSERT_TRUE(isql.waitForStarted());
    isql.write(u"connect '%1/PAYLASILAN.FDB';\n"
               "update stok set stok_adi = 'Üç' where id = 1;\n"
               "commit;\n"
               "quit;\n"_s.arg(serverFolder)
                   .toUtf8());
    isql.closeWriteChannel();
    ASSERT_TRUE(isql.waitForFinished(30000));
    ASSERT_EQ(isql.exitCode(), 0) << isql.readAllStandardError().toStdString();

    run(*mehmet, u"delete from stok where id = 1"_s);

    const QString computer = QSysInfo::machineHostName().left(255);
    const std::vector<Written> rows = written(*ayse, u"STOK"_s);
    ASSERT_EQ(rows.size(), 5u);
    const auto summary = [](const Written& row) {
        return u"%1|%2|%3"_s.arg(row.action.trimmed(), row.user).arg(row.outside);
    };
    EXPECT_EQ(summary(rows[0]), u"E|ayşe|0"_s);
    EXPECT_EQ(summary(rows[1]), u"D|mehmet|0"_s);
    EXPECT_EQ(summary(rows[2]), u"D|ayşe|0"_s);
    EXPECT_EQ(summary(rows[3]), u"D|%1|1"_s.arg(qEnvironmentVariable("ISC_USER").toUpper()));
    EXPECT_EQ(summary(rows[4]), u"S|mehmet|0"_s);
    for (const std::size_t program : {0u, 1u, 2u, 4u}) {
        EXPECT_EQ(rows[program].computer, computer);
        EXPECT_EQ(rows[program].source, data::programSourceName());
    }
    // The address (and port) the server saw, and the client program it names.
    EXPECT_TRUE(rows[3].computer.startsWith(u"127.0.0.1"_s) ||
                rows[3].computer.startsWith(u"::1"_s))
        << rows[3].computer.toStdString();
    EXPECT_TRUE(rows[3].source.contains(u"isql"_s)) << rows[3].source.toStdString();
}

} // namespace
} // namespace historytest
