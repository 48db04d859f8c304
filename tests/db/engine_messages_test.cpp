// Each row of the engine message table that a test can bring about, brought about for
// real: the user reads the Turkish text, and the engine's own text follows under
// "Ayrıntılar".
#include "db/connection.h"
#include "db/dataset.h"
#include "db/engine_messages.h"
#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/scratch_database.h"
#include "support/temp_databases.h"
#include "support/test_server.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>
#include <new>

#include <ibase.h>
#include <iberror.h>

namespace {

QString q(const char* text) {
    return QString::fromUtf8(text);
}

// The separator that comes between the Turkish text and the engine's own text in every translated
// message.
QString ayrintilar() {
    return q("\n\nAyrıntılar:\n");
}

// The message the failure of `action` carries; fails the test when nothing fails.
db::Error failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const db::Error& error) {
        // The caught error is returned by value so the test can inspect it after the action's
        // scope has ended.
        return error;
    }
    ADD_FAILURE() << "nothing failed";
    // An empty error is returned only so the caller still has a value; the test has already been
    // marked failed.
    return db::Error(QString());
}

// Checks the engine code, the Turkish opening, and that the message ends with the separator
// followed by non-empty engine details, so the engine's text is always kept after the Turkish one.
void expectTold(const db::Error& error, long code, const char* turkishStart) {
    EXPECT_TRUE(error.hasCode(code)) << error.what();
    EXPECT_TRUE(error.message().startsWith(q(turkishStart))) << error.what();
    EXPECT_FALSE(error.details().isEmpty());
    EXPECT_TRUE(error.message().endsWith(ayrintilar() + error.details())) << error.what();
}

class EngineMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.run(q("create table t (id integer not null primary key, ad varchar(5) character set "
                 "win1254, kod varchar(10) character set win1254)"));
        // The unique index on kod gives the second kind of duplicate below, besides the primary
        // key on id.
        db.run(q("create unique index t_kod on t (kod)"));
        db.run(q("insert into t (id, ad, kod) values (1, 'bir', 'A')"));
    }
    test::ScratchDatabase db;
};

TEST_F(EngineMessageTest, ConflictingChangeIsToldAsAnotherUsersEdit) {
    db::Transaction first(db.connection());
    db::Transaction second(db.connection());
    // The first transaction holds an uncommitted change to row 1, so the second transaction's
    // update of the same row conflicts.
    db::execute(first, q("update t set ad = 'iki' where id = 1"));
    const db::Error error =
        failureOf([&] { db::execute(second, q("update t set ad = 'üç' where id = 1")); });
    expectTold(error, isc_update_conflict, "Bu kaydı başka bir kullanıcı");
    EXPECT_TRUE(error.details().contains(q("update conflicts with concurrent update")));
}

TEST_F(EngineMessageTest, TooLongTextNamesTheLengthAndThroughADatasetTheField) {
    db::Transaction tr(db.connection());
    const db::Error plain =
        failureOf([&] { db::execute(tr, q("update t set ad = 'altı harf' where id = 1")); });
    expectTold(plain, isc_string_truncation, "Yazılan metin, alanın alabileceğinden uzun");
    EXPECT_TRUE(plain.message().contains(q("en çok 5 karakter"))) << plain.what();

    db::Dataset table(tr);
    table.setSelectSql(q("select * from t"));
    table.setUpdateTable(q("T"), q("ID"));
    table.open();
    table.edit();
    // 'çok uzun ad' is 11 characters; through a dataset the message also names the field AD and
    // both lengths.
    table.setValue(q("AD"), q("çok uzun ad"));
    const db::Error named = failureOf([&] { table.post(); });
    expectTold(named, isc_string_truncation, "\"AD\" alanına yazılan metin çok uzun");
    EXPECT_TRUE(named.message().contains(q("en çok 5 karakter alır, yazılan 11 karakter")))
        << named.what();
}

TEST_F(EngineMessageTest, RepeatedUniqueValueIsToldSo) {
    db::Transaction tr(db.connection());
    // A repeated id hits the primary key and a repeated kod hits the unique index; the two come
    // with different codes but the same Turkish opening.
    expectTold(failureOf([&] { db::execute(tr, q("insert into t (id) values (1)")); }),
               isc_unique_key_violation, "Aynı değerde bir kayıt zaten var");
    expectTold(failureOf([&] { db::execute(tr, q("insert into t (id, kod) values (2, 'A')")); }),
               isc_no_dup, "Aynı değerde bir kayıt zaten var");
}

TEST(EngineMessages, ReadOnlyDatabaseRefusesChangesInTurkish) {
    test::ScratchDatabase db;
    db.run(q("create table t (id integer)"));
    // The connection is closed before gfix switches the file to read-only and reopened after, so
    // the insert runs against the changed file.
    db.connection().close();
    ASSERT_EQ(QProcess::execute(q("gfix"),
                                {q("-mode"), q("read_only"), q("-user"), q("SYSDBA"), db.path()}),
              0);
    db.connection().open();
    db::Transaction tr(db.connection());
    const db::Error error = failureOf([&] { db::execute(tr, q("insert into t (id) values (1)")); });
    EXPECT_TRUE(error.message().startsWith(q("Veri tabanı yalnızca okunabilir"))) << error.what();
    EXPECT_TRUE(error.message().contains(ayrintilar()));
}

TEST(EngineMessages, DamagedOrMissingFileIsToldInTurkish) {
    test::TempFolder folder;
    const QString junk = folder.filePath(q("BOZUK.FDB"));
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 64 KiB of 'x' is a file that exists but is no database; the missing file below gives a
    // different code and text.
    file.write(QByteArray(64 * 1024, 'x'));
    file.close();
    db::Connection connection;
    // Through the server when the tests run that way, so the same texts are checked for both ways
    // of opening.
    connection.setDatabaseName(test::databasesViaServer() ? test::throughServer(junk) : junk);
    expectTold(failureOf([&] { connection.open(); }), isc_bad_db_format,
               "Dosya bir veri tabanı değil ya da bozuk");

    const QString missing = folder.filePath(q("YOK.FDB"));
    connection.setDatabaseName(test::databasesViaServer() ? test::throughServer(missing) : missing);
    expectTold(failureOf([&] { connection.open(); }), isc_io_error,
               "Veri tabanı dosyası açılamadı");
}

TEST(EngineMessages, MissingServerIsToldInTurkish) {
    test::TempFolder folder;
    db::Connection connection;
    // Nothing listens on port 1 of this machine.
    connection.setDatabaseName(q("127.0.0.1/1:") + folder.filePath(q("FIRMA.FDB")));
    // A password is set so the open gets as far as trying the network.
    connection.setPassword(q("yok"));
    expectTold(failureOf([&] { connection.open(); }), isc_network_error,
               "Veri tabanı sunucusuna bağlanılamadı");
}

TEST(EngineMessages, WrongServerCredentialsAreToldInTurkish) {
    DEPO_REQUIRE_SERVER();
    test::TempFolder folder;
    const QString file = test::copyOfMasterDatabase(folder.filePath(q("FIRMA.FDB")));
    db::Connection connection;
    connection.setDatabaseName(test::throughServer(file));
    connection.setPassword(q("yanlis-sifre"));
    const db::Error error = failureOf([&] { connection.open(); });
    expectTold(error, isc_login, "Veri tabanı sunucusu kullanıcı adını ya da şifreyi");
    // The login message also points the user to the "Sunucu Bağlantısı" settings by name.
    EXPECT_TRUE(error.message().contains(q("\"Sunucu Bağlantısı\"")));
}

TEST(EngineMessages, MemoryRunningOutIsToldInTurkish) {
    // A std::bad_alloc gets a Turkish text with the separator, while a db::Error passes through
    // with its message unchanged.
    const QString text = db::describeFailure(std::bad_alloc());
    EXPECT_TRUE(text.startsWith(q("Bellek yetmedi"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(ayrintilar()));
    EXPECT_EQ(db::describeFailure(db::Error(q("kendi iletisi"))), q("kendi iletisi"));
}

TEST(EngineMessages, UnknownCodesKeepTheEngineTextAlone) {
    // A code missing from the table gives an empty text, so the caller shows the engine's own text
    // alone; isc_deadlock listed first still gives the same text as isc_update_conflict alone.
    EXPECT_TRUE(db::turkishEngineMessage({335544569L /* dsql_error */}, {}).isEmpty());
    // The first known code of the table decides.
    EXPECT_EQ(db::turkishEngineMessage({isc_deadlock, isc_update_conflict}, {}),
              db::turkishEngineMessage({isc_update_conflict}, {}));
}

// A sum beyond the largest whole number the engine holds, as a stock status over absurd
// quantities gives: told in Turkish, not as the engine's "Integer overflow".
TEST(EngineMessages, IntegerOverflowIsToldInTurkish) {
    test::ScratchDatabase db;
    db.run(q("create table s (m bigint)"));
    // The largest bigint plus 1 makes sum overflow.
    db.run(q("insert into s (m) values (9223372036854775807)"));
    db.run(q("insert into s (m) values (1)"));
    db::Transaction tr(db.connection());
    const db::Error error = failureOf([&] { db::scalar(tr, q("select sum(m) from s")); });
    expectTold(error, isc_exception_integer_overflow, "Bir toplam ya da hesap");
    EXPECT_TRUE(error.details().contains(q("Integer overflow"))) << error.what();
}

// The backup engine's own English lines that end its work, and its code for a full disk,
// each with a Turkish text naming the cause and the remedy.
TEST(EngineMessages, BackupEngineEndingsAreToldInTurkish) {
    // For each backup tool line: whether a restore is running, and the Turkish text it must start
    // with.
    const struct {
        const char* line;
        bool restoring;
        const char* turkishStart; // empty: not an ending
    } cases[] = {
        {"free disk space exhausted", false, "Yedeğin yazıldığı diskte boş yer kalmadı"},
        {"Done with volume #1, \"/yedek/DEPO.fbk\"", false,
         "Yedeğin yazıldığı diskte boş yer kalmadı"},
        {"  Press return to reopen that file, or type a new", false,
         "Yedeğin yazıldığı diskte boş yer kalmadı"},
        {"  Press return to reopen that file, or type a new", true,
         "Yedek dosyası eksik ya da bozuk: dosyanın sonu yok."},
        {"Done with volume #1, \"/yedek/DEPO.fbk\"", true,
         "Yedek dosyası eksik ya da bozuk: dosyanın sonu yok."},
        {"restoring data for table STOK", true, ""},
        {"writing data for table STOK", false, ""},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.line);
        const QString text = db::turkishBackupEngineLine(q(each.line), each.restoring);
        // An empty expected start means the line is ordinary progress and must give no text at
        // all.
        if (*each.turkishStart == 0) {
            EXPECT_TRUE(text.isEmpty()) << qPrintable(text);
            continue;
        }
        EXPECT_TRUE(text.startsWith(q(each.turkishStart))) << qPrintable(text);
        // The tool's prompt to press return must not leak into the Turkish text.
        EXPECT_FALSE(text.contains(q("Press return"))) << qPrintable(text);
    }
    // The disk-full code from the engine gets the same Turkish text as the disk-full lines above.
    EXPECT_TRUE(db::turkishEngineMessage({isc_gbak_disk_space_ex}, {})
                    .startsWith(q("Yedeğin yazıldığı diskte boş yer kalmadı")));
}

} // namespace
