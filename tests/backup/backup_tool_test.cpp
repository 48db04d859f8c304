#include "backup/backup_names.h"
#include "data/ini_file.h"
#include "data/installation.h"
#include "data/open_database_file.h"
#include "data/paths.h"
#include "db/connection.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/temp_databases.h"
#include "support/test_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <memory>

#include "support/process_run.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using ToolRun = test::ProcessRun;

// The tool's yedekle and geri-yukle on an installation the tool itself prepared, run as a
// script or cron runs them.
class BackupToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(tool({u"kur"_s, installation()}).exitCode, 0);
        ASSERT_EQ(tool({u"firma-ekle"_s, installation(), u"--kod"_s, u"DEPO"_s}).exitCode, 0);
        ASSERT_EQ(tool({u"ornek-veri"_s, installation(), u"--firma"_s, u"DEPO"_s}).exitCode, 0);
    }

    QString installation() const { return m_folder.filePath(u"kurulum"_s); }
    QString backups() const { return m_folder.filePath(u"yedekler"_s); }

    static ToolRun tool(const QStringList& arguments) {
        return test::runProcess(QStringLiteral(DEPO_TOOL), arguments);
    }

    QString dataYol(const QString& code = u"DEPO"_s) const {
        const auto company = data::findCompany(data::installedDatabaseFolder(installation()), code);
        return company ? company->dataYol : QString();
    }

    // From here on the installation, the tool and the test reach the data through the test
    // server, as desks sharing the data do.
    void useTheServer() {
        data::IniFile ini(installation() + u"/Ayarlar/Db_Ayar.ini"_s);
        ini.writeString(u"DB_YOL"_s, u"Veri Tabani Yol"_s, test::throughServer(localFolder()));
        ASSERT_TRUE(ini.save());
    }

    // The database folder on this disk, whether or not it is reached through the server.
    QString localFolder() const {
        const QString folder = data::installedDatabaseFolder(installation());
        return data::isServerPath(folder) ? data::localPartOfServerPath(folder) : folder;
    }

    // The company's data file as the program opens it now.
    QString companyFile(const QString& code = u"DEPO"_s) const {
        return data::companyDatabasePath(data::installedDatabaseFolder(installation()),
                                         dataYol(code));
    }

    // The one company backup of the folder, taken by the tool.
    QString takeBackup() {
        const ToolRun run =
            tool({u"yedekle"_s, installation(), u"--firma"_s, u"DEPO"_s, u"--hedef"_s, backups()});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QStringList files = backup::companyBackupsIn(backups(), u"DEPO"_s);
        EXPECT_FALSE(files.isEmpty());
        return files.isEmpty() ? QString() : backups() + u'/' + files.last();
    }

    static std::unique_ptr<QProcess> startTool(const QStringList& arguments) {
        auto process = std::make_unique<QProcess>();
        process->start(QStringLiteral(DEPO_TOOL), arguments);
        EXPECT_TRUE(process->waitForStarted());
        return process;
    }

    // Waits until `folder` holds a file not in `before` with some bytes in it, then kills
    // the process with SIGKILL, as a power cut or the task manager would. False when the
    // process ended first.
    static bool killWhileWriting(QProcess& process, const QString& folder,
                                 const QStringList& before) {
        while (process.state() == QProcess::Running) {
            for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
                if (!before.contains(file.fileName()) && !file.fileName().endsWith(u".lock"_s) &&
                    file.size() > 0) {
                    process.kill();
                    process.waitForFinished();
                    return process.exitStatus() == QProcess::CrashExit;
                }
            QThread::msleep(2);
        }
        return false;
    }

    // Enough data that a backup or a restore takes a moment to be killed in.
    void fillALotOfData() {
        const ToolRun run = tool({u"test-verisi"_s, installation(), u"--firma"_s, u"DEPO"_s,
                                  u"--stok"_s, u"2000"_s, u"--satir"_s, u"150000"_s});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }

    QStringList databaseFolderFiles() const {
        return QDir(localFolder()).entryList(QDir::Files, QDir::Name);
    }

    test::TempFolder m_folder;
};

TEST_F(BackupToolTest, BacksUpAndRestoresWithExitCodeZero) {
    const ToolRun backedUp =
        tool({u"yedekle"_s, installation(), u"--firma"_s, u"DEPO"_s, u"--hedef"_s, backups()});
    ASSERT_EQ(backedUp.exitCode, 0) << backedUp.err.toStdString();
    const QStringList files = backup::companyBackupsIn(backups(), u"DEPO"_s);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(backedUp.out.contains(u"denetlendi"_s));
    EXPECT_EQ(QDir(backups()).entryList(QDir::Files).size(), 2); // company and master

    const QString before = dataYol();
    const ToolRun restored = tool({u"geri-yukle"_s, installation(), u"--firma"_s, u"DEPO"_s,
                                   u"--dosya"_s, backups() + u'/' + files.first()});
    ASSERT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    EXPECT_NE(dataYol(), before);
    EXPECT_TRUE(restored.out.contains(u"geri yüklendi"_s));
    EXPECT_TRUE(restored.out.contains(before + u"_ESKI_"_s));
}

TEST_F(BackupToolTest, ThroughTheServerOnThisMachine) {
    DEPO_REQUIRE_SERVER();
    // The installation's Db_Ayar.ini names its database folder through the server.
    const QString local = data::installedDatabaseFolder(installation());
    data::IniFile ini(installation() + u"/Ayarlar/Db_Ayar.ini"_s);
    ini.writeString(u"DB_YOL"_s, u"Veri Tabani Yol"_s, test::throughServer(local));
    ASSERT_TRUE(ini.save());

    const ToolRun backedUp = tool({u"yedekle"_s, installation(), u"--firma"_s, u"DEPO"_s,
                                   u"--hedef"_s, backups(), u"--sakla"_s, u"1"_s});
    ASSERT_EQ(backedUp.exitCode, 0) << backedUp.err.toStdString();
    const QStringList files = backup::companyBackupsIn(backups(), u"DEPO"_s);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(backedUp.out.contains(u"denetlendi"_s));

    const QString before = dataYol();
    const ToolRun restored = tool({u"geri-yukle"_s, installation(), u"--firma"_s, u"DEPO"_s,
                                   u"--dosya"_s, backups() + u'/' + files.first()});
    ASSERT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    EXPECT_NE(dataYol(), before);
    EXPECT_TRUE(QFileInfo::exists(local + u'/' + dataYol() + u".FDB"_s));
}

TEST_F(BackupToolTest, KeepsTheNewestWithSakla) {
    for (int run = 0; run < 3; ++run) {
        // Backups are named by the second; each run must get a name of its own.
        if (run > 0)
            QThread::sleep(1);
        ASSERT_EQ(
            tool({u"yedekle"_s, installation(), u"--hedef"_s, backups(), u"--sakla"_s, u"2"_s})
                .exitCode,
            0);
    }
    EXPECT_EQ(backup::companyBackupsIn(backups(), u"DEPO"_s).size(), 2);
    EXPECT_EQ(QDir(backups()).entryList(QDir::Files).size(), 4);
}

TEST_F(BackupToolTest, FailuresEndWithNonZeroExitAndLeaveTheCompany) {
    QFile text(m_folder.filePath(u"not.fbk"_s));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("yedek degil");
    text.close();
    const QString before = dataYol();
    const struct {
        const char* name;
        QStringList arguments;
        int exitCode;
        QString error;
    } cases[] = {
        {"hedef yok", {u"yedekle"_s, installation()}, 2, u"--hedef"_s},
        {"bilinmeyen firma",
         {u"yedekle"_s, installation(), u"--firma"_s, u"YOK"_s, u"--hedef"_s, backups()},
         1,
         u"\"YOK\" kodlu firma bulunamadı"_s},
        {"kurulum yok",
         {u"yedekle"_s, m_folder.filePath(u"yok"_s), u"--hedef"_s, backups()},
         1,
         u"Hata:"_s},
        {"yedek degil",
         {u"geri-yukle"_s, installation(), u"--firma"_s, u"DEPO"_s, u"--dosya"_s, text.fileName()},
         1,
         u"bir Firebird yedek dosyası değil"_s},
        {"dosya yok",
         {u"geri-yukle"_s, installation(), u"--firma"_s, u"DEPO"_s, u"--dosya"_s,
          m_folder.filePath(u"yok.fbk"_s)},
         1,
         u"okunamadı"_s},
        {"firma yok",
         {u"geri-yukle"_s, installation(), u"--dosya"_s, text.fileName()},
         2,
         u"--firma"_s},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const ToolRun run = tool(each.arguments);
        EXPECT_EQ(run.exitCode, each.exitCode);
        EXPECT_TRUE(run.err.contains(each.error)) << run.err.toStdString();
    }
    EXPECT_EQ(dataYol(), before);
}

TEST_F(BackupToolTest, HelpIsTurkish) {
    for (const QString& command : {u"yedekle"_s, u"geri-yukle"_s}) {
        const ToolRun help = tool({command, u"--help"_s});
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_TRUE(help.out.startsWith(u"Kullanım: depo-stok-yonetim "_s + command));
    }
}

// Company data and password hashes are in every backup: readable by their owner only.
TEST_F(BackupToolTest, BackupFilesAreTheOwnersOnly) {
    takeBackup();
    const QStringList files = QDir(backups()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 2);
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(QFileInfo(backups() + u'/' + name).permissions() &
                      (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                       QFile::WriteOther | QFile::ExeOther),
                  QFile::Permissions());
    }
}

// Written by the server, a backup is left readable by the server's group (its user reads
// it back at a restore) and by nobody else.
TEST_F(BackupToolTest, BackupFilesThroughTheServerAreNotReadableByOthers) {
    DEPO_REQUIRE_SERVER();
    useTheServer();
    takeBackup();
    const QStringList files = QDir(backups()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 2);
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(QFileInfo(backups() + u'/' + name).permissions() &
                      (QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                       QFile::ExeOther),
                  QFile::Permissions());
    }
}

// A backup killed halfway leaves no file under a backup's name; the next run with --sakla 2
// removes what it left and keeps the good backup from before and its own.
TEST_F(BackupToolTest, AKilledBackupLeavesNoCutFileAndRotationKeepsTheGoodOnes) {
    fillALotOfData();
    const QString good = takeBackup();
    const QStringList before = QDir(backups()).entryList(QDir::Files);
    ASSERT_EQ(before.size(), 2);

    QThread::sleep(1); // backups are named by the second
    const std::unique_ptr<QProcess> killed =
        startTool({u"yedekle"_s, installation(), u"--firma"_s, u"DEPO"_s, u"--hedef"_s, backups()});
    ASSERT_TRUE(killWhileWriting(*killed, backups(), before)) << "the backup ended before the kill";
    // Nothing but temporary files beside the good backup.
    for (const QString& name : QDir(backups()).entryList(QDir::Files))
        EXPECT_TRUE(before.contains(name) || name.endsWith(u".tmp"_s) || name.endsWith(u".lock"_s))
            << name.toStdString();
    EXPECT_EQ(backup::companyBackupsIn(backups(), u"DEPO"_s),
              QStringList{QFileInfo(good).fileName()});

    QThread::sleep(1);
    const ToolRun next = tool({u"yedekle"_s, installation(), u"--firma"_s, u"DEPO"_s, u"--hedef"_s,
                               backups(), u"--sakla"_s, u"2"_s});
    ASSERT_EQ(next.exitCode, 0) << next.err.toStdString();
    const QStringList kept = backup::companyBackupsIn(backups(), u"DEPO"_s);
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept.first(), QFileInfo(good).fileName());
    // The two backups with their master backups, nothing else.
    EXPECT_EQ(QDir(backups()).entryList(QDir::Files).size(), 4)
        << QDir(backups()).entryList(QDir::Files).join(u' ').toStdString();
}

// A restore killed halfway leaves its partial database in the data folder no longer than the
// next restore, which removes it and succeeds.
TEST_F(BackupToolTest, AKilledRestoreLeavesNoPartialDatabase) {
    fillALotOfData();
    const QString file = takeBackup();
    const QString before = dataYol();
    const QStringList listing = databaseFolderFiles();

    const std::unique_ptr<QProcess> killed =
        startTool({u"geri-yukle"_s, installation(), u"--firma"_s, u"DEPO"_s, u"--dosya"_s, file});
    ASSERT_TRUE(killWhileWriting(*killed, localFolder(), listing))
        << "the restore ended before the kill";
    EXPECT_EQ(dataYol(), before);

    QThread::sleep(1);
    const ToolRun restored =
        tool({u"geri-yukle"_s, installation(), u"--firma"_s, u"DEPO"_s, u"--dosya"_s, file});
    ASSERT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    QStringList expected = listing;
    expected.removeAll(before + u".FDB"_s);
    expected << dataYol() + u".FDB"_s;
    for (const QString& name : databaseFolderFiles())
        if (name.startsWith(before + u"_ESKI_"_s))
            expected << name;
    expected.sort();
    EXPECT_EQ(databaseFolderFiles(), expected);
}

// Another desk is signed in to the company through the server: the restore is refused, the
// computer is named, and what the desk saves stays in the company.
TEST_F(BackupToolTest, RestoreIsRefusedWhileAnotherDeskWorksAndNamesIt) {
    DEPO_REQUIRE_SERVER();
    useTheServer();
    const QString file = takeBackup();
    const QString before = dataYol();
    {
        db::Connection desk;
        data::openDatabaseFile(desk, companyFile());
        const ToolRun refused =
            tool({u"geri-yukle"_s, installation(), u"--firma"_s, u"DEPO"_s, u"--dosya"_s, file});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_TRUE(refused.err.contains(u"başka bağlantılarca kullanılıyor"_s))
            << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains(u"127.0.0.1"_s)) << refused.err.toStdString();
        EXPECT_EQ(dataYol(), before);
        db::Transaction transaction(desk);
        db::execute(transaction, u"insert into ISLEM (ID, GIRIS_CIKIS, EVRAK_NO) values "
                                 u"(gen_id(GEN_ISLEM_ID, 1), 1, 'MASA-2')"_s);
        transaction.commit();
    }
    EXPECT_TRUE(databaseFolderFiles().filter(u".tmp"_s).isEmpty());
    const ToolRun done =
        tool({u"geri-yukle"_s, installation(), u"--firma"_s, u"DEPO"_s, u"--dosya"_s, file});
    EXPECT_EQ(done.exitCode, 0) << done.err.toStdString();
}

// A desk signs in while the restore runs and saves a document. Whatever the moment, its
// document must be in the company afterwards: either the restore refuses (the document is in
// the company it left alone) or the desk came after the switch.
TEST_F(BackupToolTest, ADeskSavingDuringARestoreNeverLosesItsWork) {
    DEPO_REQUIRE_SERVER();
    fillALotOfData();
    useTheServer();
    const QString file = takeBackup();
    const QString oldFile = companyFile();
    const QStringList listing = databaseFolderFiles();

    const std::unique_ptr<QProcess> restoring =
        startTool({u"geri-yukle"_s, installation(), u"--firma"_s, u"DEPO"_s, u"--dosya"_s, file});
    // The desk signs in as soon as the restore writes its new file.
    bool written = false;
    while (!written && restoring->state() == QProcess::Running) {
        for (const QString& name : databaseFolderFiles())
            written = written || !listing.contains(name);
        QThread::msleep(2);
    }
    ASSERT_TRUE(written) << "the restore ended before the desk came";
    db::Connection desk;
    data::openDatabaseFile(desk, oldFile);
    db::Transaction transaction(desk);
    db::execute(transaction, u"insert into ISLEM (ID, GIRIS_CIKIS, EVRAK_NO) values "
                             u"(gen_id(GEN_ISLEM_ID, 1), 1, 'MASA-2')"_s);
    transaction.commit();
    ASSERT_TRUE(restoring->waitForFinished(300000));
    const QString err = QString::fromUtf8(restoring->readAllStandardError());
    EXPECT_EQ(restoring->exitCode(), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(u"başka bağlantılarca kullanılıyor"_s)) << err.toStdString();
    desk.close();

    db::Connection check;
    data::openDatabaseFile(check, companyFile());
    db::Transaction reading(check);
    EXPECT_EQ(
        db::scalar(reading, u"select count(*) from ISLEM where EVRAK_NO = 'MASA-2'"_s).toInt(), 1);
    EXPECT_EQ(databaseFolderFiles(), listing);
}

// The backup of another company (its file's name and its header say so) is restored only
// when asked for with --baska-firma; without it the company is left as it was.
TEST_F(BackupToolTest, AnotherCompanysBackupNeedsBaskaFirma) {
    ASSERT_EQ(tool({u"firma-ekle"_s, installation(), u"--kod"_s, u"BUYUK"_s}).exitCode, 0);
    if (!test::testServer().isEmpty())
        useTheServer();
    const QString other = takeBackup(); // DEPO's
    const QString before = dataYol(u"BUYUK"_s);

    const ToolRun refused =
        tool({u"geri-yukle"_s, installation(), u"--firma"_s, u"BUYUK"_s, u"--dosya"_s, other});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(u"Bu yedek başka bir firmanın veri tabanından alınmış: "
                                     u"\"DEPO\" firmasının veri dosyası"_s))
        << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(u"--baska-firma"_s)) << refused.err.toStdString();
    EXPECT_EQ(dataYol(u"BUYUK"_s), before);

    // Its own backup goes in without being asked.
    const ToolRun own =
        tool({u"geri-yukle"_s, installation(), u"--firma"_s, u"DEPO"_s, u"--dosya"_s, other});
    EXPECT_EQ(own.exitCode, 0) << own.err.toStdString();

    const ToolRun asked = tool({u"geri-yukle"_s, installation(), u"--firma"_s, u"BUYUK"_s,
                                u"--dosya"_s, other, u"--baska-firma"_s});
    EXPECT_EQ(asked.exitCode, 0) << asked.err.toStdString();
    EXPECT_NE(dataYol(u"BUYUK"_s), before);
}

} // namespace
