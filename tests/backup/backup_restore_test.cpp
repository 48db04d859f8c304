/*
 * Runs backup::backupCompany and backup::restoreCompany end to end on the fixture's company, and
 * checks file names, headers, rotation, refusals and name sanitising. Before each restoreCompany
 * call the tests close company.IBDatabase and record contents() of the original. After the restore
 * they compare that record with the restored file and with the file kept aside. The refusal cases
 * check that a failed restore throws db::Error with a given message and leaves DATA_YOL, the
 * folder listing and the data unchanged.
 */
#include "backup_fixture.h"

#include "backup/backup_header.h"
#include "backup/backup_names.h"
#include "backup/company_backup.h"
#include "backup/company_restore.h"
#include "backup/database_backup.h"
#include "data/paths.h"
#include "db/error.h"
#include "db/statement.h"
#include "support/test_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace backuptest {

namespace {

// Fixed moments make every generated name predictable. The time 18:05:09 of backupTime appears as
// 18-05-09 in backup names, and restoreTime's 09:30:00 appears as 09_30_00.
const QDateTime backupTime(QDate(2026, 12, 13), QTime(18, 5, 9));
const QDateTime restoreTime(QDate(2026, 12, 14), QTime(9, 30, 0));

class BackupRestoreTest : public BackupFixture {
protected:
    // Backs up, restores and checks that the restored company holds every row and every
    // balance of the original, and that the old file was kept under a dated name.
    void backUpAndRestoreEqual() {
        // Only one engine may hold a file: the server's, or this process's embedded one.
        company.IBDatabase.close();
        const QMap<QString, QStringList> before = contents(viaServer(companyDatabase()));
        // Guards that the demo data has movement lines and balances; otherwise equal maps would
        // prove little.
        ASSERT_GT(before.value(u"ISLEM_SATIR"_s).size(), 0);
        ASSERT_GT(before.value(u"(bakiye)"_s).size(), 0);

        const backup::CompanyBackup taken =
            backup::backupCompany(folder(), code(), backupFolder(), backupTime);
        // The company backup is the code plus backupTime's date and time joined with dashes. The
        // master database backup of the same run adds _FIRMA before .fbk.
        EXPECT_EQ(QFileInfo(taken.company.file).fileName(), u"DEPO_2026-12-13_18-05-09.fbk"_s);
        EXPECT_EQ(QFileInfo(taken.master.file).fileName(), u"DEPO_2026-12-13_18-05-09_FIRMA.fbk"_s);
        EXPECT_TRUE(taken.company.verified);
        EXPECT_TRUE(taken.master.verified);
        EXPECT_EQ(QFileInfo(taken.company.header.databaseFile).fileName(), u"DEMO.Fdb"_s);
        EXPECT_EQ(taken.company.header.size, QFileInfo(taken.company.file).size());

        const backup::CompanyRestore restored =
            backup::restoreCompany(folder(), code(), taken.company.file, restoreTime);
        // dataYol() reads DATA_YOL back from the master database, so the company record must now
        // point at the restored file.
        EXPECT_EQ(dataYol(), restored.newDataYol);
        EXPECT_EQ(restored.newDataYol, u"2026_09_30_00"_s);
        const QString newFile = QDir(databaseFolder()).filePath(u"2026_09_30_00.FDB"_s);
        EXPECT_EQ(restored.newFile, viaServer(newFile));
        EXPECT_EQ(contents(restored.newFile), before);
        EXPECT_EQ(restored.contents.balances, before.value(u"(bakiye)"_s).size());
        // The old file keeps its base name and its original .Fdb case, followed by _ESKI_ and
        // restoreTime with underscores: DEMO becomes DEMO_ESKI_..._09_30_00.Fdb.
        EXPECT_EQ(restored.oldFileKeptAs,
                  QDir(databaseFolder()).filePath(u"DEMO_ESKI_2026_12_14_09_30_00.Fdb"_s));
        // The kept file must still hold the original data, read through the server when the test
        // uses it.
        EXPECT_EQ(contents(viaServer(restored.oldFileKeptAs)), before);
        // Nothing is left under the original path: the old file now exists only under its dated
        // name.
        EXPECT_FALSE(QFileInfo::exists(companyDatabase()));
    }
};

TEST_F(BackupRestoreTest, RestoredCompanyHoldsEveryRowAndBalance) {
    backUpAndRestoreEqual();
}

// The same checks with every path named through the test server.
TEST_F(BackupRestoreTest, ThroughTheServerOnThisMachine) {
    DEPO_REQUIRE_SERVER();
    m_viaServer = true;
    backUpAndRestoreEqual();
}

TEST_F(BackupRestoreTest, HeaderNamesTheDatabaseAndItsFormat) {
    const backup::CompanyBackup taken =
        backup::backupCompany(folder(), code(), backupFolder(), backupTime);
    // Reads the header of the master database backup, whose source is FIRMA.FDB and not the
    // company file.
    const backup::BackupHeader header = backup::readBackupHeader(taken.master.file);
    EXPECT_EQ(QFileInfo(header.databaseFile).fileName(), u"FIRMA.FDB"_s);
    EXPECT_EQ(header.format, 10);
    EXPECT_FALSE(header.takenAt.isEmpty());
}

TEST_F(BackupRestoreTest, UncommittedDocumentIsNotInTheBackup) {
    // A committed document, which must reach the backup.
    executeCommitted(u"insert into ISLEM (ID, GIRIS_CIKIS, EVRAK_NO) values "
                     u"(gen_id(GEN_ISLEM_ID, 1), 1, 'KAYITLI')"_s);
    // A document being entered in the program: written in its transaction, not saved.
    db::execute(company.Tr_Edit, u"insert into ISLEM (ID, GIRIS_CIKIS, EVRAK_NO) values "
                                 u"(gen_id(GEN_ISLEM_ID, 1), 1, 'ACIK-FIS')"_s);
    const backup::CompanyBackup taken =
        backup::backupCompany(folder(), code(), backupFolder(), backupTime);
    // Rolled back only after the backup, so the uncommitted row was present in the transaction
    // while the backup ran.
    company.Tr_Edit.rollback();
    company.IBDatabase.close();

    const backup::CompanyRestore restored =
        backup::restoreCompany(folder(), code(), taken.company.file, restoreTime);
    // Narrows the ISLEM rows to those with an inner column exactly equal to 1, which includes both
    // inserted documents. Their EVRAK_NO values then tell them apart.
    const QStringList numbers = contents(restored.newFile).value(u"ISLEM"_s).filter(u"|1|"_s);
    EXPECT_EQ(numbers.filter(u"KAYITLI"_s).size(), 1);
    EXPECT_EQ(numbers.filter(u"ACIK-FIS"_s).size(), 0);
}

TEST_F(BackupRestoreTest, ACompanyWhoseFileIsLostIsRestored) {
    // Read while the file still exists, before it is deleted below.
    const QMap<QString, QStringList> before = contents(companyDatabase());
    const backup::CompanyBackup taken =
        backup::backupCompany(folder(), code(), backupFolder(), backupTime);
    company.IBDatabase.close();
    // The master record still names DEMO while its file is gone.
    ASSERT_TRUE(QFile::remove(companyDatabase()));

    const backup::CompanyRestore restored =
        backup::restoreCompany(folder(), code(), taken.company.file, restoreTime);
    EXPECT_EQ(dataYol(), restored.newDataYol);
    // With no old file there is nothing to keep aside, so the name stays empty.
    EXPECT_TRUE(restored.oldFileKeptAs.isEmpty());
    EXPECT_EQ(contents(restored.newFile), before);
}

// One input the restore must refuse. name labels the trace. make writes or picks the file from the
// good company backup, the master backup and the backup folder. message is text the thrown error
// must contain.
struct BadBackup {
    const char* name;
    std::function<QString(const QString& good, const QString& master, const QString& folder)> make;
    const char* message;
};

TEST_F(BackupRestoreTest, DamagedOrForeignFileLeavesTheCompanyAsItWas) {
    const backup::CompanyBackup taken =
        backup::backupCompany(folder(), code(), backupFolder(), backupTime);
    // WriteOnly truncates any earlier content. The path is returned so a case can write and name
    // its file in one expression.
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    const auto read = [](const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    const std::vector<BadBackup> cases{
        {"bos dosya", [&](auto, auto, auto folder) { return write(folder + u"/bos.fbk"_s, {}); },
         "bir Firebird yedek dosyası değil"},
        {"metin",
         [&](auto, auto, auto folder) {
             return write(folder + u"/metin.fbk"_s, "Bu bir yedek degil\nsatir 2\n");
         },
         "bir Firebird yedek dosyası değil"},
        {"yarim yedek",
         [&](auto good, auto, auto folder) {
             const QByteArray bytes = read(good);
             // The first half of a good backup. It is refused with a different message from an
             // empty or text file.
             return write(folder + u"/yarim.fbk"_s, bytes.left(bytes.size() / 2));
         },
         "Yedek dosyası eksik ya da bozuk"},
        {"bozuk ortasi",
         [&](auto good, auto, auto folder) {
             QByteArray bytes = read(good);
             // Overwrites 4096 bytes, starting a third of the way into a good backup, with one
             // fixed byte. The length and the start are kept, so the file fails only when it is
             // restored.
             for (qsizetype at = bytes.size() / 3; at < bytes.size() / 3 + 4096; ++at)
                 bytes[at] = static_cast<char>(0xA5);
             return write(folder + u"/bozuk.fbk"_s, bytes);
         },
         "geri yüklenemedi"},
        {"ana veri tabani yedegi", [&](auto, auto master, auto) { return master; },
         "Bu yedek bir firma veri tabanının yedeği değil"},
    };

    // Closed once before the loop, since every case restores and then reads the company file.
    company.IBDatabase.close();
    const QMap<QString, QStringList> before = contents(companyDatabase());
    // Taken once by names only, and compared again after every case.
    const QStringList listing = databaseFolderListing();
    for (const BadBackup& bad : cases) {
        SCOPED_TRACE(bad.name);
        // Each made file lives in backupFolder, which is separate from the database folder, so
        // writing it cannot change the listing.
        const QString file = bad.make(taken.company.file, taken.master.file, backupFolder());
        try {
            backup::restoreCompany(folder(), code(), file, restoreTime);
            // Reached only if restoreCompany returned without throwing.
            ADD_FAILURE() << "geri yükleme başarılı sayıldı";
        } catch (const db::Error& error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(bad.message)))
                << error.message().toStdString();
        }
        // After every case the company must be exactly as before: the same DATA_YOL, the same
        // names in the folder (no new or renamed file) and the same data.
        EXPECT_EQ(dataYol(), u"DEMO"_s);
        EXPECT_EQ(databaseFolderListing(), listing);
        EXPECT_EQ(contents(companyDatabase()), before);
    }
}

TEST_F(BackupRestoreTest, RotationKeepsExactlyTheNewest) {
    // Ten daily backups at the same hour, each writing a company file and a _FIRMA file, twenty
    // files in all.
    for (int day = 1; day <= 10; ++day)
        backup::backupCompany(folder(), code(), backupFolder(),
                              QDateTime(QDate(2026, 11, day), QTime(17, 0, 0)));
    // A backup of another company in the same folder is not counted nor touched.
    const QString other = backupFolder() + u"/DEPO2_2026-11-01_17-00-00.fbk"_s;
    // The copy's name also begins with DEPO, yet it must be neither counted nor deleted.
    QFile(backupFolder() + u"/DEPO_2026-11-01_17-00-00.fbk"_s).copy(other);

    const QStringList deleted = backup::keepNewestBackups(backupFolder(), code(), 7);
    EXPECT_EQ(deleted.size(), 6); // three sets of company and master backup
    // companyBackupsIn lists company backups only, without the _FIRMA files, hence seven.
    const QStringList left = backup::companyBackupsIn(backupFolder(), code());
    ASSERT_EQ(left.size(), 7);
    // The oldest go: days 1 to 3 are deleted, so in name order day 4 comes first and day 10 last.
    EXPECT_EQ(left.first(), u"DEPO_2026-11-04_17-00-00.fbk"_s);
    EXPECT_EQ(left.last(), u"DEPO_2026-11-10_17-00-00.fbk"_s);
    // Each deleted company backup takes its _FIRMA file with it, while the kept day 4 keeps its
    // own.
    EXPECT_FALSE(QFileInfo::exists(backupFolder() + u"/DEPO_2026-11-03_17-00-00_FIRMA.fbk"_s));
    EXPECT_TRUE(QFileInfo::exists(backupFolder() + u"/DEPO_2026-11-04_17-00-00_FIRMA.fbk"_s));
    EXPECT_TRUE(QFileInfo::exists(other));
}

TEST_F(BackupRestoreTest, AnExistingBackupFileIsNeverOverwritten) {
    backup::backupCompany(folder(), code(), backupFolder(), backupTime);
    const QString file = backupFolder() + u"/DEPO_2026-12-13_18-05-09.fbk"_s;
    const qint64 size = QFileInfo(file).size();
    // The same code and the same time give the same name, so the second call must throw. The
    // unchanged size shows the first file was not written over.
    EXPECT_THROW(backup::backupCompany(folder(), code(), backupFolder(), backupTime), db::Error);
    EXPECT_EQ(QFileInfo(file).size(), size);
}

TEST_F(BackupRestoreTest, ANameTheServiceCannotTakeIsRefusedBeforeItStarts) {
    // The service's parameter block holds a file name of at most 65 535 bytes. A longer one
    // must stop the restore where it is put into the block, not be left out of a block the
    // service then runs with.
    const QString tooLong = backupFolder() + u'/' + QString(70000, u'a') + u".fbk"_s;
    // Named through the server when the test uses it, as the program would name it.
    const QString target = viaServer(folder() + u"/YENI.FDB"_s);
    try {
        backup::restoreDatabase(tooLong, target);
        FAIL() << "the restore went through";
    } catch (const db::Error& error) {
        EXPECT_TRUE(error.message().contains(u"clumplet"_s));
    }
    // The refused restore must not have created the target file.
    EXPECT_FALSE(QFileInfo::exists(folder() + u"/YENI.FDB"_s));
}

TEST(BackupNames, CodesBecomeSafeFileNames) {
    const struct {
        const char* code;
        const char* name;
    } cases[] = {
        {"DEPO", "DEPO_2026-12-13_18-05-09.fbk"},
        {"Şube 1", "Şube_1_2026-12-13_18-05-09.fbk"},
        {"../A:B", "___A_B_2026-12-13_18-05-09.fbk"},
        {"", "__2026-12-13_18-05-09.fbk"},
    };
    // The space, dots, slash and colon become '_', while Turkish letters stay: "Şube 1" gives
    // "Şube_1" and "../A:B" gives "___A_B". An empty code still yields an underscore before the
    // usual separator.
    for (const auto& each : cases)
        EXPECT_EQ(backup::companyBackupName(QString::fromUtf8(each.code), backupTime),
                  QString::fromUtf8(each.name));
}

} // namespace

} // namespace backuptest
