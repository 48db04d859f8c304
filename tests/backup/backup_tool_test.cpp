#include "backup/backup_names.h"
#include "data/ini_file.h"
#include "data/installation.h"
#include "data/paths.h"
#include "support/temp_databases.h"
#include "support/test_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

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
        QProcess process;
        process.start(QStringLiteral(DEPO_TOOL), arguments);
        EXPECT_TRUE(process.waitForFinished(120000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit)
            << process.errorString().toStdString();
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    QString dataYol() const {
        const auto company =
            data::findCompany(data::installedDatabaseFolder(installation()), u"DEPO"_s);
        return company ? company->dataYol : QString();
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

} // namespace
