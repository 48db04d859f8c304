/*
 * Checks how an installation is laid out and filled. It covers the name a new company file gets
 * from the clock and the files already present, and the folders, databases and settings file
 * createInstallation makes, including how a second run treats what exists. It also covers how
 * companies and users are added to the master database. Helpers at the top read and write plain
 * files, list a folder tree as relative paths, and read one value from a database through a new
 * connection. MasterTest builds only the database folder, with the master file and the company
 * template copied in, so each test starts with no companies.
 */
#include "data/company_file_name.h"
#include "data/installation.h"
#include "data/paths.h"
#include "data/settings_files.h"
#include "data/tfrm_datamodule.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/temp_databases.h"
#include "support/test_server.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;

// Readable failure messages for Qt strings.
[[maybe_unused]] static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares unequal to any
// content instead of failing the test here.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& content) {
    // Makes the parent folders first, so a test can place a file deep in a layout that does not
    // exist yet.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Every file and folder under `folder`, relative, folders ending in "/".
QSet<QString> entriesUnder(const QString& folder) {
    QSet<QString> entries;
    // Hidden entries are included, so a stray file left by a run would show up in the comparisons.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString relative = QDir(folder).relativeFilePath(it.filePath());
        entries.insert(it.fileInfo().isDir() ? relative + u'/' : relative);
    }
    return entries;
}

// Each call opens its own connection, so it reads what earlier calls and the code under test have
// committed.
QVariant queryOne(const QString& databasePath, const QString& sql, const QVariantMap& params = {}) {
    db::Connection connection;
    connection.setDatabaseName(databasePath);
    connection.open();
    db::Transaction transaction(connection);
    return db::scalar(transaction, sql, params);
}

// ---------------------------------------------------------------------------------------
// Names of new company files

TEST(CompanyFileName, YearThenHoursMinutesSecondsWithLeadingZeros) {
    // The name is the year, then hours, minutes and seconds; month and day are left out and
    // milliseconds are dropped, so 23:59:59.999 gives 2025_23_59_59.
    const std::vector<std::pair<QDateTime, QString>> cases{
        {QDateTime(QDate(2025, 6, 1), QTime(9, 5, 7)), u"2025_09_05_07"_s},
        {QDateTime(QDate(2025, 12, 31), QTime(14, 3, 59)), u"2025_14_03_59"_s},
        {QDateTime(QDate(2030, 1, 1), QTime(0, 0, 0)), u"2030_00_00_00"_s},
        {QDateTime(QDate(2025, 3, 9), QTime(23, 59, 59, 999)), u"2025_23_59_59"_s},
    };
    for (const auto& [when, expected] : cases)
        EXPECT_EQ(data::companyFileBaseName(when), expected) << when.toString().toStdString();
}

TEST(CompanyFileName, FirstFreeNameAppendsTheFirstUnusedNumber) {
    const QString base = u"2025_09_05_07"_s;
    // firstFreeName asks the predicate about the base first, then base_2, base_3 and so on, and
    // returns the first name not taken. A taken _2 alone leaves the base free, and with the base
    // and _3 taken the gap at _2 is used.
    const std::vector<std::pair<QSet<QString>, QString>> cases{
        {{}, base},
        {{u"2025_09_05_07_2"_s}, base},
        {{base}, u"2025_09_05_07_2"_s},
        {{base, u"2025_09_05_07_2"_s, u"2025_09_05_07_3"_s}, u"2025_09_05_07_4"_s},
        {{base, u"2025_09_05_07_3"_s}, u"2025_09_05_07_2"_s},
    };
    for (const auto& [taken, expected] : cases)
        EXPECT_EQ(
            data::firstFreeName(base, [&](const QString& name) { return taken.contains(name); }),
            expected);
}

TEST(CompanyFileName, AFileInAnyLetterCaseTakesTheName) {
    test::TempFolder folder;
    // The .fdb and .Fdb files take the base and _2 whatever their case, and the .txt file does not
    // count, so the next name is _3. A base with no file stays as it is.
    writeFile(folder.filePath(u"2025_09_05_07.fdb"_s), "x");
    writeFile(folder.filePath(u"2025_09_05_07_2.Fdb"_s), "x");
    writeFile(folder.filePath(u"2025_09_05_07_3.txt"_s), "x");
    EXPECT_EQ(data::freeCompanyFileBaseName(folder.path(), u"2025_09_05_07"_s),
              u"2025_09_05_07_3"_s);
    EXPECT_EQ(data::freeCompanyFileBaseName(folder.path(), u"2025_10_00_00"_s), u"2025_10_00_00"_s);
}

// ---------------------------------------------------------------------------------------
// Setting up an installation

TEST(CreateInstallation, CreatesExactlyTheFoldersDatabasesAndSettings) {
    test::TempFolder root;
    const QString folder = root.filePath(u"Depo Stok"_s); // a folder that does not exist yet
    data::createInstallation(folder);

    // The exact set of entries: any extra or missing file or folder fails the test.
    EXPECT_EQ(entriesUnder(folder), (QSet<QString>{u"Ayarlar/"_s,
                                                   u"Ayarlar/Db_Ayar.ini"_s,
                                                   u"Veri/"_s,
                                                   u"Veri/FIRMA.FDB"_s,
                                                   u"Veri/Bos_Data/"_s,
                                                   u"Veri/Bos_Data/DATA.FDB"_s,
                                                   u"Rapor/"_s,
                                                   u"Rapor/Barkod/"_s,
                                                   u"Rapor/1.dsr"_s,
                                                   u"Rapor/Uretim.dsr"_s,
                                                   u"Rapor/StokFis.dsr"_s,
                                                   u"Rapor/StokHareket.dsr"_s,
                                                   u"Rapor/Stok.dsr"_s,
                                                   u"Rapor/Sayim.dsr"_s,
                                                   u"Rapor/SayimBos.dsr"_s,
                                                   u"Rapor/SonKullanma.dsr"_s,
                                                   u"Rapor/Barkod/Barkod1.dsr"_s,
                                                   u"Rapor/Barkod/Etiket_3x8_70x37.dsr"_s,
                                                   u"Rapor/Barkod/Etiket_2x7_99x38.dsr"_s,
                                                   u"Rapor/Barkod/Etiket_Rulo_50x30.dsr"_s}));

    const QString databaseFolder = QDir(folder).absoluteFilePath(u"Veri"_s);
    // The settings file holds the absolute database folder under the DB_YOL section, and both
    // readers return it.
    EXPECT_EQ(QString::fromUtf8(readAll(folder + u"/Ayarlar/Db_Ayar.ini"_s)),
              u"[DB_YOL]\nVeri Tabani Yol="_s + databaseFolder + u'\n');
    EXPECT_EQ(data::readDatabaseFolder(folder + u"/Ayarlar"_s), databaseFolder);
    EXPECT_EQ(data::installedDatabaseFolder(folder), databaseFolder);

    // The two databases carry their schemas, and were left writing through to the disk
    // although they were built without.
    for (const auto& [file, table] : {std::pair{u"FIRMA.FDB"_s, u"firma_tanim"_s},
                                      std::pair{u"Bos_Data/DATA.FDB"_s, u"islem_satir"_s}}) {
        const QString path = folder + u"/Veri/"_s + file;
        // A count of 0 shows the schema's table exists and is empty.
        EXPECT_EQ(queryOne(path, u"select count(*) from "_s + table).toInt(), 0);
        EXPECT_EQ(queryOne(path, u"select mon$forced_writes from mon$database"_s).toInt(), 1);
    }
}

TEST(CreateInstallation, ANewCompanyStartsWithTwoDecimalsAndTheMainWarehouse) {
    test::TempFolder root;
    data::createInstallation(root.path());
    const QString databaseFolder = data::installedDatabaseFolder(root.path());
    // A fixed time makes the file name predictable; the name returned is the company's data file
    // name.
    const QString dataYol = data::addCompany(databaseFolder, u"YENI"_s, u"Yeni Firma"_s,
                                             QDateTime(QDate(2025, 6, 1), QTime(9, 5, 7)));
    const QString company = data::companyDatabasePath(databaseFolder, dataYol);

    // The template gives one settings row and one warehouse, with two decimals for both money and
    // quantity.
    EXPECT_EQ(queryOne(company, u"select count(*) from tanimlar"_s).toInt(), 1);
    EXPECT_EQ(queryOne(company, u"select count(*) from depo"_s).toInt(), 1);
    EXPECT_EQ(queryOne(company, u"select para_ondalik from tanimlar"_s).toInt(), 2);
    EXPECT_EQ(queryOne(company, u"select miktar_ondalik from tanimlar"_s).toInt(), 2);
    EXPECT_EQ(
        queryOne(company, u"select d.depo_adi from tanimlar t join depo d on d.id = t.depo_id"_s)
            .toString(),
        u"Merkez Depo"_s);
    // The keys came from the generators, so the next warehouse and settings row fit in.
    EXPECT_EQ(queryOne(company, u"select gen_id(gen_depo_id, 0) from rdb$database"_s).toInt(),
              queryOne(company, u"select max(id) from depo"_s).toInt());
    EXPECT_EQ(queryOne(company, u"select gen_id(gen_tanimlar_id, 0) from rdb$database"_s).toInt(),
              queryOne(company, u"select max(id) from tanimlar"_s).toInt());
}

TEST(CreateInstallation, ARunAgainKeepsWhatExistsAndMakesWhatIsMissing) {
    // What an interrupted run leaves; an existing file in another letter case counts.
    const QStringList files{u"Ayarlar/Db_Ayar.ini"_s, u"Veri/FIRMA.FDB"_s,
                            u"Veri/Bos_Data/DATA.FDB"_s};
    for (const QString& existing : {u"Ayarlar/Db_Ayar.ini"_s, u"Veri/FIRMA.FDB"_s,
                                    u"Veri/firma.fdb"_s, u"Veri/Bos_Data/DATA.FDB"_s}) {
        test::TempFolder folder;
        writeFile(folder.filePath(existing), "kept");
        data::createInstallation(folder.path());
        EXPECT_EQ(readAll(folder.filePath(existing)), QByteArray("kept")) << existing.toStdString();
        for (const QString& file : files) {
            // The compare ignores case, so with firma.fdb present the FIRMA.FDB entry counts as
            // the existing file and is not expected to be made.
            if (file.compare(existing, Qt::CaseInsensitive) != 0) {
                EXPECT_TRUE(QFileInfo(folder.filePath(file)).isFile())
                    << existing.toStdString() << ": " << file.toStdString();
                EXPECT_NE(readAll(folder.filePath(file)), QByteArray("kept"));
            }
        }
        // The other spelling was not made beside it.
        if (existing == u"Veri/firma.fdb"_s) {
            EXPECT_FALSE(QFileInfo::exists(folder.filePath(u"Veri/FIRMA.FDB"_s)));
        }
        // The report folders are made on every such run.
        EXPECT_TRUE(QDir(folder.filePath(u"Rapor/Barkod"_s)).exists());
    }
}

TEST(CreateInstallation, ACompleteInstallationIsLeftAsItIs) {
    test::TempFolder folder;
    data::createInstallation(folder.path());
    const QSet<QString> before = entriesUnder(folder.path());
    const QByteArray master = readAll(folder.filePath(u"Veri/FIRMA.FDB"_s));
    // A second run on a complete installation must throw with a message containing "zaten tam" and
    // change nothing: neither the entries nor the master file's bytes.
    try {
        data::createInstallation(folder.path());
        ADD_FAILURE() << "a complete installation was made again";
    } catch (const db::Error& error) {
        EXPECT_TRUE(error.message().contains(u"zaten tam"_s)) << error.what();
    }
    EXPECT_EQ(entriesUnder(folder.path()), before);
    EXPECT_EQ(readAll(folder.filePath(u"Veri/FIRMA.FDB"_s)), master);
}

TEST(CreateInstallation, FolderWithoutSettingsHasNoDatabaseFolder) {
    test::TempFolder folder;
    EXPECT_THROW(data::installedDatabaseFolder(folder.path()), db::Error);
    // A settings file with the section but without the folder key throws too.
    writeFile(folder.filePath(u"Ayarlar/Db_Ayar.ini"_s), "[DB_YOL]\n");
    EXPECT_THROW(data::installedDatabaseFolder(folder.path()), db::Error);
}

// ---------------------------------------------------------------------------------------
// Companies and users

class MasterTest : public ::testing::Test {
protected:
    // Only the database folder is built: the master file and, under Bos_Data, the company
    // template, both copied fresh.
    void SetUp() override {
        databaseFolder = folder.filePath(u"Veri"_s);
        QDir().mkpath(databaseFolder + u"/Bos_Data"_s);
        test::copyOfMasterDatabase(databaseFolder + u"/FIRMA.FDB"_s);
        test::copyOfCompanyDatabase(databaseFolder + u"/Bos_Data/DATA.FDB"_s);
    }

    QVariant master(const QString& sql, const QVariantMap& params = {}) {
        return queryOne(databaseFolder + u"/FIRMA.FDB"_s, sql, params);
    }

    int companyRows() { return master(u"select count(*) from firma_tanim"_s).toInt(); }

    // A fixed moment, so each added company's file name is known in advance: 2025_09_05_07.
    const QDateTime when{QDate(2025, 6, 1), QTime(9, 5, 7)};
    test::TempFolder folder;
    QString databaseFolder;
};

TEST_F(MasterTest, AddCompanyCopiesTheTemplateAndStoresItsDataFileName) {
    const QString dataYol =
        data::addCompany(databaseFolder, u"MRK"_s, u"Merkez Ticaret A.Ş."_s, when);
    EXPECT_EQ(dataYol, u"2025_09_05_07"_s);
    const QString file = databaseFolder + u"/2025_09_05_07.FDB"_s;
    // The template's tables, with the shipped label templates already listed.
    const QString tables =
        u"select list(trim(rdb$relation_name), ',') from (select rdb$relation_name from "
        u"rdb$relations where rdb$system_flag = 0 order by 1)"_s;
    // The list of user tables, sorted and joined, must match the template's, so the copy has the
    // template's schema.
    EXPECT_EQ(queryOne(file, tables), queryOne(databaseFolder + u"/Bos_Data/DATA.FDB"_s, tables));
    EXPECT_EQ(queryOne(file, u"select count(*) from sablon where islem_yeri = 3"_s).toInt(), 3);

    // findCompany looks the company up by code in the master database and gives its title and data
    // file name.
    const std::optional<data::CompanyEntry> company = data::findCompany(databaseFolder, u"MRK"_s);
    ASSERT_TRUE(company);
    EXPECT_EQ(company->title, u"Merkez Ticaret A.Ş."_s);
    EXPECT_EQ(company->dataYol, dataYol);
    // The program opens the file by DATA_YOL with its own extension.
    EXPECT_TRUE(QFileInfo::exists(data::companyDatabasePath(databaseFolder, company->dataYol)));
    EXPECT_FALSE(data::findCompany(databaseFolder, u"mrk"_s)); // codes match exactly
}

TEST_F(MasterTest, AddCompanyThroughAServerOnThisMachineMakesItsFileHere) {
    DEPO_REQUIRE_SERVER();
    const QString serverFolder = test::throughServer(databaseFolder);
    // An empty title is accepted.
    const QString dataYol = data::addCompany(serverFolder, u"MRK"_s, {}, when);
    // The server runs on this machine, so the new file is found in the local folder that the
    // server name points to.
    EXPECT_TRUE(QFileInfo::exists(databaseFolder + u"/"_s + dataYol + u".FDB"_s));
    TFrm_DataModule company; // and the server opens it
    company.openCompany(serverFolder, dataYol);
    EXPECT_TRUE(company.IBDatabase.isOpen());
}

TEST_F(MasterTest, AddCompanyOnAnotherHostSaysToRunItOnTheServer) {
    try {
        // A host name before the folder means another machine; the add is refused with a message
        // containing "sunucu bilgisayarında".
        data::addCompany(u"depo-sunucu:"_s + databaseFolder, u"MRK"_s, {}, when);
        ADD_FAILURE() << "a company was added on another host";
    } catch (const db::Error& error) {
        EXPECT_TRUE(error.message().contains(u"sunucu bilgisayarında"_s)) << error.what();
    }
}

TEST_F(MasterTest, CompanyAddedInTheSameSecondGetsAFreeNameAndLeavesTheFirstFileAlone) {
    // Both companies are added in the same second. The first gets the base name, and a warehouse
    // row is written into its file to tell the two copies apart.
    const QString first = data::addCompany(databaseFolder, u"A"_s, {}, when);
    {
        db::Connection connection;
        connection.setDatabaseName(databaseFolder + u"/"_s + first + u".FDB"_s);
        connection.open();
        db::Transaction transaction(connection);
        db::execute(transaction, u"insert into depo (id, depo_adi) values (1, 'Merkez Depo')"_s);
        transaction.commit();
    }
    // The base name is taken, so the second company gets _2 and a fresh copy of the template,
    // while the first file keeps its row.
    const QString second = data::addCompany(databaseFolder, u"B"_s, {}, when);
    EXPECT_EQ(second, u"2025_09_05_07_2"_s);
    EXPECT_EQ(queryOne(databaseFolder + u"/"_s + first + u".FDB"_s, u"select count(*) from depo"_s)
                  .toInt(),
              1);
    EXPECT_EQ(queryOne(databaseFolder + u"/"_s + second + u".FDB"_s, u"select count(*) from depo"_s)
                  .toInt(),
              0);
}

TEST_F(MasterTest, AddCompanyWithoutTemplateLeavesNoRowAndNoFile) {
    // Without the template the add must fail before writing anything: no master row and no new
    // file.
    QFile::remove(databaseFolder + u"/Bos_Data/DATA.FDB"_s);
    const QSet<QString> before = entriesUnder(databaseFolder);
    EXPECT_THROW(data::addCompany(databaseFolder, u"MRK"_s, {}, when), db::Error);
    EXPECT_EQ(companyRows(), 0);
    EXPECT_EQ(entriesUnder(databaseFolder), before);
}

TEST_F(MasterTest, AddCompanyRefusesAnEmptyOrUsedCode) {
    data::addCompany(databaseFolder, u"MRK"_s, {}, when);
    const QSet<QString> before = entriesUnder(databaseFolder);
    // A code of only a space is refused like an empty one. Later seconds are used so each attempt
    // would get a new file name, yet no entry appears.
    EXPECT_THROW(data::addCompany(databaseFolder, u" "_s, {}, when.addSecs(1)), db::Error);
    EXPECT_THROW(data::addCompany(databaseFolder, u"MRK"_s, {}, when.addSecs(2)), db::Error);
    EXPECT_EQ(companyRows(), 1);
    EXPECT_EQ(entriesUnder(databaseFolder), before);
}

TEST_F(MasterTest, UsersAndCompaniesDrawConsecutiveKeysFromTheSharedGenerator) {
    // addUser returns the new user's key; here all five rights are given and no company.
    const qint64 first = data::addUser(databaseFolder, u"admin"_s, u"$argon2id$hash"_s,
                                       {true, true, true, true, true});
    data::addCompany(databaseFolder, u"MRK"_s, {}, when);
    const qint64 company = data::findCompany(databaseFolder, u"MRK"_s)->id;
    data::UserRights rights;
    rights.ekle = true;
    rights.incele = true;
    const qint64 second =
        data::addUser(databaseFolder, u"Ayşe"_s, u"$argon2id$other"_s, rights, company);
    // The user, the company and the second user draw three consecutive values of one generator.
    EXPECT_EQ(company, first + 1);
    EXPECT_EQ(second, first + 2);

    db::Connection connection;
    connection.setDatabaseName(databaseFolder + u"/FIRMA.FDB"_s);
    connection.open();
    db::Transaction transaction(connection);
    // One text per user: each right reads back as True or False, and a missing company reads as -1
    // through coalesce.
    db::Statement select(
        transaction, u"select kullanici_adi || '|' || sifre || '|' || ekle || '|' || sil || '|' "
                     u"|| degistir || '|' || incele || '|' || yonetici || '|' || "
                     u"coalesce(sirket_sec, -1) from kullanici order by id"_s);
    select.open();
    ASSERT_TRUE(select.fetch());
    EXPECT_EQ(select.value(0).toString(), u"admin|$argon2id$hash|True|True|True|True|True|-1"_s);
    ASSERT_TRUE(select.fetch());
    // Only ekle and incele were set, so the other three rights read False, and the company key is
    // stored in sirket_sec.
    EXPECT_EQ(select.value(0).toString(),
              u"Ayşe|$argon2id$other|True|False|False|True|False|%1"_s.arg(company));
}

TEST_F(MasterTest, AddUserRefusesWhatCouldNeverSignIn) {
    // The first user; each refused add below must leave the count at one.
    data::addUser(databaseFolder, u"admin"_s, u"h"_s, {});
    EXPECT_THROW(data::addUser(databaseFolder, u"admin"_s, u"h"_s, {}), db::Error); // same name
    EXPECT_THROW(data::addUser(databaseFolder, u""_s, u"h"_s, {}), db::Error);
    EXPECT_THROW(data::addUser(databaseFolder, u"ali"_s, u""_s, {}), db::Error);
    // 999 names no company in the master database.
    EXPECT_THROW(data::addUser(databaseFolder, u"ali"_s, u"h"_s, {}, 999), db::Error); // no company
    EXPECT_EQ(master(u"select count(*) from kullanici"_s).toInt(), 1);
    // A user name differing only in letter case is another user.
    EXPECT_NO_THROW(data::addUser(databaseFolder, u"Admin"_s, u"h"_s, {}));
}

} // namespace
