#include "backup_fixture.h"

#include "app/close_time_backup.h"
#include "backup/automatic_backup.h"
#include "backup/backup_names.h"
#include "backup/backup_progress_panel.h"
#include "backup/company_backup.h"
#include "backup/company_restore.h"
#include "backup/tfrm_geri_yukle.h"
#include "backup/tfrm_yedekle.h"
#include "data/ini_file.h"
#include "data/open_database_file.h"
#include "data/paths.h"
#include "db/connection.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/screen_driver.h"
#include "support/temp_databases.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace Qt::StringLiterals;

namespace backuptest {

namespace {

// The two dialogs over a signed-in company, with an installation whose Db_Ayar.ini names
// the database folder, driven by real key and mouse events.
class BackupScreensTest : public BackupFixture {
protected:
    void SetUp() override {
        BackupFixture::SetUp();
        const QString programFolder = QFileInfo(databaseFolder()).path();
        ASSERT_TRUE(QDir().mkpath(programFolder + u"/Ayarlar"_s));
        data::IniFile ini(programFolder + u"/Ayarlar/Db_Ayar.ini"_s);
        ini.writeString(u"DB_YOL"_s, u"Veri Tabani Yol"_s, databaseFolder());
        ASSERT_TRUE(ini.save());
        data::setProgramFolder(programFolder);
        signIn();
        master.Tbl_Firmalar.open();
        ASSERT_TRUE(master.Tbl_Firmalar.locate(u"FIRMA_KODU"_s, code()));
    }

    void TearDown() override {
        data::setProgramFolder(QString());
        BackupFixture::TearDown();
    }

    static void type(QLineEdit& edit, const QString& text) {
        edit.selectAll();
        test::typeText(&edit, text);
    }
};

TEST_F(BackupScreensTest, YedekleWritesBothFilesAndSaysSo) {
    TFrm_Yedekle screen(master);
    screen.show();
    EXPECT_EQ(screen.windowTitle(), u"Yedekle"_s);
    // The folder proposed is the automatic backups' one, beside the program.
    EXPECT_EQ(QDir::fromNativeSeparators(screen.folderEdit().text()),
              QFileInfo(databaseFolder()).path() + u"/Yedek"_s);
    type(screen.folderEdit(), backupFolder());
    test::saveScreenshot(screen, u"yedekle"_s);
    QTest::mouseClick(&screen.backUpButton(), Qt::LeftButton);

    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages().front().title, u"Bilgi"_s);
    EXPECT_TRUE(messages.messages().front().text.startsWith(u"Yedek alındı:"_s));
    EXPECT_EQ(backup::companyBackupsIn(backupFolder(), code()).size(), 1);
    EXPECT_EQ(QDir(backupFolder()).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(screen.progress().label().text(), u"Yedek alındı."_s);
    test::saveScreenshot(screen, u"yedekle_bitti"_s);
}

TEST_F(BackupScreensTest, YedekleSavesTheAutomaticSetting) {
    TFrm_Yedekle screen(master);
    screen.show();
    EXPECT_TRUE(screen.automaticBox().isChecked()); // on in a new installation
    EXPECT_EQ(screen.keepBox().value(), 7);
    QTest::mouseClick(&screen.automaticBox(), Qt::LeftButton);
    type(screen.automaticFolderEdit(), backupFolder());
    screen.keepBox().selectAll();
    test::typeText(&screen.keepBox(), u"3"_s);
    QTest::mouseClick(&screen.saveSettingsButton(), Qt::LeftButton);

    const backup::AutomaticBackupSettings saved =
        backup::readAutomaticBackupSettings(data::settingsFolder());
    EXPECT_FALSE(saved.on);
    EXPECT_EQ(saved.folder, backupFolder());
    EXPECT_EQ(saved.keep, 3);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages().front().text, u"Otomatik yedek ayarları kaydedildi."_s);
}

TEST_F(BackupScreensTest, GeriYukleSwitchesTheOpenCompanyToTheRestoredFile) {
    const backup::CompanyBackup taken = backup::backupCompany(
        databaseFolder(), code(), backupFolder(), QDateTime::currentDateTime());
    executeCommitted(u"insert into ISLEM (ID, GIRIS_CIKIS, EVRAK_NO) values "
                     u"(gen_id(GEN_ISLEM_ID, 1), 1, 'YEDEKTEN-SONRA')"_s);

    TFrm_Geri_Yukle screen(master, company);
    screen.show();
    EXPECT_EQ(screen.windowTitle(), u"Geri Yükle"_s);
    type(screen.fileEdit(), taken.company.file);
    QTest::keyClick(&screen.fileEdit(), Qt::Key_Return);
    EXPECT_TRUE(screen.headerLabel().text().contains(u"DEMO.Fdb"_s));
    test::saveScreenshot(screen, u"geri_yukle"_s);
    messages.queueAnswer(data::MessageAnswer::Yes);
    QTest::mouseClick(&screen.restoreButton(), Qt::LeftButton);

    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.messages().at(0).title, u"Dikkat"_s);
    EXPECT_EQ(messages.messages().at(1).title, u"Bilgi"_s);
    EXPECT_TRUE(messages.messages().at(1).text.startsWith(u"Geri yükleme tamamlandı."_s));
    const QString newDataYol = master.Tbl_Firmalar.text(u"DATA_YOL"_s);
    EXPECT_NE(newDataYol, u"DEMO"_s);
    EXPECT_EQ(dataYol(), newDataYol);
    ASSERT_TRUE(company.IBDatabase.isOpen());
    EXPECT_TRUE(company.IBDatabase.databaseName().endsWith(newDataYol + u".FDB"_s));
    // The program now works on the restored data: the later document is not in it.
    EXPECT_EQ(
        committedScalar(u"select count(*) from ISLEM where EVRAK_NO = 'YEDEKTEN-SONRA'"_s).toInt(),
        0);
    test::saveScreenshot(screen, u"geri_yukle_bitti"_s);
}

TEST_F(BackupScreensTest, GeriYukleOfAForeignFileKeepsTheCompanyOpenAsItWas) {
    const QString foreign = backupFolder() + u"/liste.fbk"_s;
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("STOK_KODU;ADI\n1;Çay\n");
    file.close();

    TFrm_Geri_Yukle screen(master, company);
    screen.show();
    type(screen.fileEdit(), foreign);
    messages.queueAnswer(data::MessageAnswer::Yes);
    QTest::mouseClick(&screen.restoreButton(), Qt::LeftButton);

    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.messages().at(1).title, u"Uyarı"_s);
    EXPECT_TRUE(messages.messages().at(1).text.contains(u"bir Firebird yedek dosyası değil"_s));
    EXPECT_EQ(dataYol(), u"DEMO"_s);
    ASSERT_TRUE(company.IBDatabase.isOpen());
    EXPECT_EQ(company.IBDatabase.databaseName(), companyDatabase());
    EXPECT_EQ(screen.progress().label().text(),
              u"Geri yükleme yapılamadı; firma değiştirilmedi."_s);
}

// A backup whose header names another company's data file is asked about, No by default:
// answered No nothing changes; answered Yes it is restored.
TEST_F(BackupScreensTest, GeriYukleOfAnotherCompanysBackupAsksFirst) {
    test::copyOfCompanyDatabase(QDir(databaseFolder()).filePath(u"BUYUK.FDB"_s));
    {
        db::Connection connection;
        data::openDatabaseFile(connection, QDir(databaseFolder()).filePath(u"FIRMA.FDB"_s));
        db::Transaction transaction(connection);
        db::execute(transaction, u"insert into FIRMA_TANIM (ID, FIRMA_KODU, UNVANI, DATA_YOL) "
                                 u"values (gen_id(GEN_FIRMA_TANIM_ID, 1), 'BUYUK', 'Büyük A.Ş.', "
                                 u"'BUYUK')"_s);
        transaction.commit();
    }
    const backup::CompanyBackup other = backup::backupCompany(
        databaseFolder(), u"BUYUK"_s, backupFolder(), QDateTime::currentDateTime());
    const QString question = backup::otherDatabaseQuestion(
        u"\"BUYUK\" firmasının veri dosyası %1"_s.arg(other.company.header.databaseFile));
    EXPECT_TRUE(question.startsWith(
        u"Bu yedek başka bir firmanın veri tabanından alınmış: \"BUYUK\" firmasının"_s));
    EXPECT_TRUE(question.endsWith(u"Yine de geri yüklensin mi?"_s));

    TFrm_Geri_Yukle screen(master, company);
    screen.show();
    type(screen.fileEdit(), other.company.file);
    messages.queueAnswer(data::MessageAnswer::Yes);
    messages.queueAnswer(data::MessageAnswer::No);
    QTest::mouseClick(&screen.restoreButton(), Qt::LeftButton);
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.messages().at(1).title, u"Dikkat"_s);
    EXPECT_EQ(messages.messages().at(1).text, question);
    EXPECT_EQ(messages.messages().at(1).buttons, data::MessageButtons::YesNo);
    EXPECT_EQ(messages.messages().at(1).defaultAnswer, data::MessageAnswer::No);
    EXPECT_EQ(dataYol(), u"DEMO"_s);
    ASSERT_TRUE(company.IBDatabase.isOpen());
    EXPECT_EQ(company.IBDatabase.databaseName(), companyDatabase());

    messages.queueAnswer(data::MessageAnswer::Yes);
    messages.queueAnswer(data::MessageAnswer::Yes);
    QTest::mouseClick(&screen.restoreButton(), Qt::LeftButton);
    ASSERT_EQ(messages.messages().size(), 5u);
    EXPECT_EQ(messages.messages().at(3).text, question);
    EXPECT_TRUE(messages.messages().at(4).text.startsWith(u"Geri yükleme tamamlandı."_s))
        << messages.messages().at(4).text.toStdString();
    EXPECT_NE(dataYol(), u"DEMO"_s);
}

TEST_F(BackupScreensTest, GeriYukleAnsweredNoChangesNothing) {
    const backup::CompanyBackup taken = backup::backupCompany(
        databaseFolder(), code(), backupFolder(), QDateTime::currentDateTime());
    TFrm_Geri_Yukle screen(master, company);
    screen.show();
    type(screen.fileEdit(), taken.company.file);
    messages.queueAnswer(data::MessageAnswer::No);
    QTest::mouseClick(&screen.restoreButton(), Qt::LeftButton);
    EXPECT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(dataYol(), u"DEMO"_s);
    EXPECT_EQ(QDir(databaseFolder()).entryList(QDir::Files).size(), 2); // FIRMA.FDB, DEMO.Fdb
}

TEST_F(BackupScreensTest, ClosingBacksUpOnceAndAFailureIsShownAfterTheNextSignIn) {
    const QString yedek = QFileInfo(databaseFolder()).path() + u"/Yedek"_s;
    EXPECT_TRUE(app::takeCloseTimeBackup(master));
    EXPECT_EQ(backup::companyBackupsIn(yedek, code()).size(), 1);

    // The next close of the same day takes none; a folder that cannot be made fails.
    EXPECT_FALSE(app::takeCloseTimeBackup(master));
    EXPECT_EQ(backup::companyBackupsIn(yedek, code()).size(), 1);
    app::reportFailedAutomaticBackup();
    EXPECT_TRUE(messages.messages().empty());

    QFile blocker(backupFolder() + u"/dosya"_s);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ASSERT_TRUE(backup::writeAutomaticBackupSettings(data::settingsFolder(),
                                                     {true, blocker.fileName() + u"/Yedek"_s, 7}));
    EXPECT_TRUE(app::takeCloseTimeBackup(master));
    app::reportFailedAutomaticBackup();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages().front().title, u"Uyarı"_s);
    EXPECT_TRUE(messages.messages().front().text.contains(u"otomatik yedeği alınamadı"_s));
}

} // namespace

} // namespace backuptest
