// A copy killed (kill -9) while it saves a 1 000-line document through the server leaves
// the whole document or nothing, and every balance equal to the sum of its lines.
#include "data/open_database_file.h"
#include "db/connection.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/temp_databases.h"
#include "support/test_server.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int documentLines = 1000;

const char* writerFolderVariable = "DEPO_KILLED_WRITER_DATABASE";

// The writer: run by KilledWriterTest as a process of its own, never on its own.
TEST(KilledWriter, WriterProcess) {
    const QString database = qEnvironmentVariable(writerFolderVariable);
    if (database.isEmpty())
        GTEST_SKIP() << "yalnızca KilledWriterTest'in başlattığı süreçte çalışır";
    db::Connection connection;
    data::openDatabaseFile(connection, database);
    // All inserts run in one transaction, so other connections see nothing until the commit.
    db::Transaction save(connection);
    // The check counts this header and its lines by id 100.
    db::execute(save, u"insert into islem (id, giris_cikis, depo_id, evrak_no) "
                      u"values (100, 1, 1, 'K-1')"_s);
    // Every line has quantity 2 and references stock 1 and depot 1, which the setup creates.
    for (int line = 1; line <= documentLines; ++line) {
        db::execute(save,
                    u"insert into islem_satir (id, islem_id, stok_id, depo_id, miktar, "
                    u"giris_cikis) values (:id, 100, 1, 1, 2, 1)"_s,
                    {{u"ID"_s, line}});
        if (line == documentLines / 2) {
            std::puts("YARIM");
            std::fflush(stdout);
        }
    }
    // Printed just before commit, so a kill on this marker may land before, during or after the
    // commit; the check accepts either full outcome.
    std::puts("KAYDEDILIYOR");
    std::fflush(stdout);
    save.commit();
    std::puts("TAMAM");
    std::fflush(stdout);
}

// name becomes the test-name suffix, and after is the marker the parent waits for before killing.
struct KillPoint {
    const char* name;
    const char* after; // what the writer has said when it is killed
};

class KilledWriterTest : public ::testing::TestWithParam<KillPoint> {};

TEST_P(KilledWriterTest, LeavesTheWholeDocumentOrNothing) {
    // Skips when no server is available, since the writer and the checker meet only through the
    // server.
    DEPO_REQUIRE_SERVER();
    test::TempFolder folder;
    // Each run works on its own copy in a temporary folder, so earlier kills leave no trace.
    const QString file = test::copyOfCompanyDatabase(folder.filePath(u"K.FDB"_s));
    const QString database = test::throughServer(file);
    {
        db::Connection connection;
        data::openDatabaseFile(connection, database);
        db::Transaction setup(connection);
        db::execute(setup, u"insert into depo (id, depo_adi) values (1, 'Merkez')"_s);
        db::execute(setup, u"insert into stok (id, stok_kodu, stok_adi) values (1, 'S1', 'Un')"_s);
        setup.commit();
    }

    QProcess writer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(writerFolderVariable), database);
    writer.setProcessEnvironment(environment);
    // Runs this same test binary again through /proc/self/exe, filtered to the writer test, with
    // the database passed in the environment.
    writer.start(u"/proc/self/exe"_s, {u"--gtest_filter=KilledWriter.WriterProcess"_s});
    ASSERT_TRUE(writer.waitForStarted());
    QByteArray said;
    const QByteArray awaited = GetParam().after;
    // Output is gathered until the marker appears or 60 seconds pass with nothing new; pieces are
    // appended because a marker can arrive split across reads.
    while (!said.contains(awaited) && writer.waitForReadyRead(60000))
        said += writer.readAllStandardOutput();
    ASSERT_TRUE(said.contains(awaited)) << said.constData();
    ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
    writer.waitForFinished(10000);

    db::Connection connection;
    data::openDatabaseFile(connection, database);
    db::Transaction check(connection);
    const qlonglong lines =
        db::scalar(check, u"select count(*) from islem_satir where islem_id = 100"_s).toLongLong();
    const qlonglong headers =
        db::scalar(check, u"select count(*) from islem where id = 100"_s).toLongLong();
    // The outcome must be all or nothing: no header with 0 lines, and either every line or none.
    EXPECT_TRUE((lines == 0 && headers == 0) || (lines == documentLines && headers == 1))
        << lines << " lines, " << headers << " headers";
    // Each line's receipt is its quantity, and the balance the sum over the lines.
    EXPECT_EQ(
        db::scalar(check, u"select count(*) from islem_satir where giris <> miktar"_s).toLongLong(),
        0);
    // The writer sets only miktar, so giris is expected to come from the database. At 2 per line,
    // 1000 committed lines give 2000 and none give 0; coalesce turns the empty sum into 0 rather
    // than null.
    EXPECT_EQ(
        db::scalar(check,
                   u"select cast(coalesce(sum(giris), 0) - coalesce(sum(cikis), 0) as bigint) "
                   u"from islem_satir where stok_id = 1 and depo_id = 1"_s)
            .toLongLong(),
        lines * 2);
}

// One kill lands halfway through the lines and one at the commit marker; the lambda names each
// case after its name field.
INSTANTIATE_TEST_SUITE_P(Moments, KilledWriterTest,
                         ::testing::Values(KillPoint{"HalfTheLinesWritten", "YARIM"},
                                           KillPoint{"WhileCommitting", "KAYDEDILIYOR"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
