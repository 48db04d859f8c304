/*
 * Tests the path helpers in data. joinPath collapses separators where folder and name meet, and
 * isServerPath recognizes a host prefix. The database-path functions resolve a company code, the
 * master file and the template inside a folder. The disk fixture puts FIRMA.FDB, ACME.FDB and
 * Bos_Data/DATA.FDB in a temporary folder, so lookups are checked against real names in any case
 * they are asked in. A folder behind a host naming this machine is searched on disk, while another
 * host's folder is only joined.
 */
#include "data/paths.h"
#include "support/temp_databases.h"
#include "support/text.h"

#include <QDir>
#include <QFile>

#include <QSysInfo>

#include <gtest/gtest.h>

namespace {

using test::q;

// Creates an empty file at path, or fails the test if it cannot be opened for writing.
void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

struct JoinCase {
    const char* folder;
    const char* name;
    const char* expected;
};

class JoinPathTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinPathTest, JoinsWithExactlyOneSeparator) {
    const JoinCase& c = GetParam();
    EXPECT_EQ(data::joinPath(q(c.folder), q(c.name)), q(c.expected));
}

// Trailing separators of the folder and leading ones of the name, forward or backslash, become a
// single '/', while separators inside the name stay as given; an empty folder yields a root path
// and a host prefix passes through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoinPathTest,
    ::testing::Values(JoinCase{"/data", "FIRMA.FDB", "/data/FIRMA.FDB"},
                      JoinCase{"/data/", "FIRMA.FDB", "/data/FIRMA.FDB"},
                      JoinCase{"/data//", "//FIRMA.FDB", "/data/FIRMA.FDB"},
                      JoinCase{"/data\\", "\\FIRMA.FDB", "/data/FIRMA.FDB"},
                      JoinCase{"/opt/depo", "\\Ayarlar\\Stok", "/opt/depo/Ayarlar\\Stok"},
                      JoinCase{"/", "FIRMA.FDB", "/FIRMA.FDB"},
                      // An unset database folder names a file at the root, which then
                      // fails to open with the server's message.
                      JoinCase{"", "FIRMA.FDB", "/FIRMA.FDB"},
                      JoinCase{"localhost:/data/", "FIRMA.FDB", "localhost:/data/FIRMA.FDB"}));

struct ServerPathCase {
    const char* path;
    bool server;
};

class ServerPathTest : public ::testing::TestWithParam<ServerPathCase> {};

TEST_P(ServerPathTest, TellsHostPrefixFromLocalPath) {
    EXPECT_EQ(data::isServerPath(q(GetParam().path)), GetParam().server) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServerPathTest,
    ::testing::Values(ServerPathCase{"localhost:/data", true}, ServerPathCase{"server:/data", true},
                      ServerPathCase{"192.168.1.5:/var/db", true},
                      ServerPathCase{"server/3051:/data", true},
                      ServerPathCase{"server:C:\\data", true},
                      ServerPathCase{"inet://server/data", true}, ServerPathCase{"C:\\data", false},
                      ServerPathCase{"c:/data", false}, ServerPathCase{"/data", false},
                      ServerPathCase{"/data/a:b", false}, ServerPathCase{"\\data\\a:b", false},
                      ServerPathCase{"", false}));

// Builds the layout the lookups search: two database files at the top and the template under
// Bos_Data.
class DatabaseFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        touch(folder.filePath(q("FIRMA.FDB")));
        touch(folder.filePath(q("ACME.FDB")));
        ASSERT_TRUE(QDir(folder.path()).mkdir(q("Bos_Data")));
        touch(folder.filePath(q("Bos_Data/DATA.FDB")));
    }

    test::TempFolder folder;
};

// Lookups return the name as it is spelled on disk, whatever case is asked; companyDatabasePath
// adds .FDB to the code, and a backslash in the asked name works as a separator.
TEST_F(DatabaseFolderTest, FindsFilesWhateverLetterCaseTheyAreAskedFor) {
    const QString acme = folder.filePath(q("ACME.FDB"));
    EXPECT_EQ(data::findFileIgnoringCase(folder.path(), q("ACME.Fdb")), acme);
    EXPECT_EQ(data::findFileIgnoringCase(folder.path(), q("acme.fdb")), acme);
    EXPECT_EQ(data::companyDatabasePath(folder.path(), q("ACME")), acme);
    EXPECT_EQ(data::companyDatabasePath(folder.path(), q("Acme")), acme);
    EXPECT_EQ(data::masterDatabasePath(folder.path()), folder.filePath(q("FIRMA.FDB")));
    EXPECT_EQ(data::templateDatabasePath(folder.path()), folder.filePath(q("Bos_Data/DATA.FDB")));
    EXPECT_EQ(data::findFileIgnoringCase(folder.path(), q("bos_data\\data.fdb")),
              folder.filePath(q("Bos_Data/DATA.FDB")));
}

TEST_F(DatabaseFolderTest, TrailingOrDoubledSeparatorsNameTheSameFile) {
    const QString acme = folder.filePath(q("ACME.FDB"));
    EXPECT_EQ(data::companyDatabasePath(folder.path() + q("/"), q("ACME")), acme);
    EXPECT_EQ(data::companyDatabasePath(folder.path() + q("//"), q("ACME")), acme);
    EXPECT_EQ(data::companyDatabasePath(folder.path() + q("\\"), q("ACME")), acme);
    EXPECT_EQ(data::masterDatabasePath(folder.path() + q("/")), folder.filePath(q("FIRMA.FDB")));
}

// With both acme.fdb and ACME.FDB present, each exact spelling finds itself; an absent file, or a
// directory of that name, gives the joined name in the case asked for, e.g. klasor plus .FDB.
TEST_F(DatabaseFolderTest, ExactNameWinsOverOtherCaseAndMissingFileGivesJoinedName) {
    touch(folder.filePath(q("acme.fdb")));
    EXPECT_EQ(data::findFileIgnoringCase(folder.path(), q("acme.fdb")),
              folder.filePath(q("acme.fdb")));
    EXPECT_EQ(data::findFileIgnoringCase(folder.path(), q("ACME.FDB")),
              folder.filePath(q("ACME.FDB")));
    EXPECT_EQ(data::companyDatabasePath(folder.path(), q("YOK")), folder.filePath(q("YOK.FDB")));
    // A folder of that name is not the data file.
    ASSERT_TRUE(QDir(folder.path()).mkdir(q("KLASOR.FDB")));
    EXPECT_EQ(data::companyDatabasePath(folder.path(), q("klasor")),
              folder.filePath(q("klasor.FDB")));
}

// Each host prefix naming this machine is left out for the disk search and put back in front of
// the found path.
TEST_F(DatabaseFolderTest, ServerOnThisMachineFindsTheFileWhateverItsCase) {
    touch(folder.filePath(q("beta.fdb")));
    for (const QString& host : {q("localhost:"), q("localhost/3051:"), q("127.0.0.1:"),
                                QSysInfo::machineHostName() + u':'}) {
        const QString server = host + folder.path() + q("/");
        EXPECT_EQ(data::companyDatabasePath(server, q("ACME")),
                  host + folder.filePath(q("ACME.FDB")));
        EXPECT_EQ(data::companyDatabasePath(server, q("BETA")),
                  host + folder.filePath(q("beta.fdb")));
        EXPECT_EQ(data::companyDatabasePath(server, q("YOK")),
                  host + folder.filePath(q("YOK.FDB")));
        EXPECT_EQ(data::masterDatabasePath(server), host + folder.filePath(q("FIRMA.FDB")));
    }
}

// Another host's folder is not searched, so the result is the plain join in the case asked for,
// e.g. beta.FDB.
TEST_F(DatabaseFolderTest, OtherHostsFolderIsJoinedWithoutLookingOnDisk) {
    EXPECT_EQ(data::companyDatabasePath(q("depo-sunucu:") + folder.path(), q("beta")),
              q("depo-sunucu:") + folder.filePath(q("beta.FDB")));
    EXPECT_EQ(data::masterDatabasePath(q("server:/data")), q("server:/data/FIRMA.FDB"));
    EXPECT_EQ(data::templateDatabasePath(q("server:/data")), q("server:/data/Bos_Data/DATA.FDB"));
}

TEST(ProgramFolderTest, SettingsAndReportFoldersSitBesideTheProgram) {
    data::setProgramFolder(q("/opt/depo/"));
    EXPECT_EQ(data::programFolder(), q("/opt/depo/"));
    EXPECT_EQ(data::settingsFolder(), q("/opt/depo/Ayarlar"));
    EXPECT_EQ(data::reportFolder(), q("/opt/depo/Rapor"));
    // An empty value returns to the default folder, so later tests do not see /opt/depo/.
    data::setProgramFolder({});
    EXPECT_NE(data::settingsFolder(), q("/opt/depo/Ayarlar"));
}

} // namespace
