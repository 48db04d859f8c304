/*
 * Tests runAutomaticBackup against a temporary program folder that contains an Ayarlar settings
 * folder. Each run is given an explicit time, so once-per-day and retention can be checked from
 * the listed company backups. Those backups are named after the company code and the time, for
 * example DEPO_2026-12-13_09-00-00.fbk. Settings written with writeAutomaticBackupSettings turn
 * backups off, choose the folder and set how many to keep. A failed run is stored, and
 * takeAutomaticBackupFailure hands it out once.
 */
#include "backup_fixture.h"

#include "backup/automatic_backup.h"
#include "backup/backup_names.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace backuptest {

namespace {

class AutomaticBackupTest : public BackupFixture {
protected:
    QString settings() const { return m_program.filePath(u"Ayarlar"_s); }
    QString program() const { return m_program.path(); }

    // An empty databaseFolder means the fixture's own folder().
    backup::AutomaticBackupResult runOn(const QDateTime& when, const QString& databaseFolder = {}) {
        return backup::runAutomaticBackup(settings(), program(),
                                          databaseFolder.isEmpty() ? folder() : databaseFolder,
                                          code(), when);
    }

    // The settings folder must exist before any run or settings write uses it.
    void SetUp() override {
        BackupFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(settings()));
    }

private:
    // A temporary folder separate from the fixture's folders, standing in as the program
    // directory.
    test::TempFolder m_program;
};

// With no settings written, backups go to Yedek under the program folder. 09:00 plus 8 hours is
// still the same day, so that run reports AlreadyToday, while the next day's run adds a second
// file.
TEST_F(AutomaticBackupTest, OncePerDayIntoYedekBesideTheProgram) {
    const QDateTime morning(QDate(2026, 12, 13), QTime(9, 0, 0));
    const backup::AutomaticBackupResult first = runOn(morning);
    EXPECT_EQ(first.outcome, backup::AutomaticBackupOutcome::Done);
    EXPECT_EQ(backup::companyBackupsIn(program() + u"/Yedek"_s, code()),
              QStringList{u"DEPO_2026-12-13_09-00-00.fbk"_s});
    EXPECT_EQ(runOn(morning.addSecs(8 * 3600)).outcome,
              backup::AutomaticBackupOutcome::AlreadyToday);
    EXPECT_EQ(runOn(morning.addDays(1)).outcome, backup::AutomaticBackupOutcome::Done);
    EXPECT_EQ(backup::companyBackupsIn(program() + u"/Yedek"_s, code()).size(), 2);
}

// Keeping 3 after five daily runs leaves days 03 to 05. The folder still holds six files, of which
// companyBackupsIn lists only those three.
TEST_F(AutomaticBackupTest, KeepsTheChosenNumberInTheChosenFolder) {
    ASSERT_TRUE(backup::writeAutomaticBackupSettings(settings(), {true, backupFolder(), 3}));
    for (int day = 1; day <= 5; ++day)
        ASSERT_EQ(runOn(QDateTime(QDate(2026, 12, day), QTime(18, 0, 0))).outcome,
                  backup::AutomaticBackupOutcome::Done);
    EXPECT_EQ(backup::companyBackupsIn(backupFolder(), code()),
              (QStringList{u"DEPO_2026-12-03_18-00-00.fbk"_s, u"DEPO_2026-12-04_18-00-00.fbk"_s,
                           u"DEPO_2026-12-05_18-00-00.fbk"_s}));
    EXPECT_EQ(QDir(backupFolder()).entryList(QDir::Files).size(), 6);
}

TEST_F(AutomaticBackupTest, SwitchedOffTakesNothing) {
    ASSERT_TRUE(backup::writeAutomaticBackupSettings(settings(), {false, backupFolder(), 7}));
    EXPECT_EQ(runOn(QDateTime::currentDateTime()).outcome, backup::AutomaticBackupOutcome::Off);
    EXPECT_TRUE(QDir(backupFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(AutomaticBackupTest, AFailureIsReportedOnceAtTheNextStart) {
    const backup::AutomaticBackupResult failed =
        runOn(QDateTime(QDate(2026, 12, 13), QTime(18, 5, 9)), backupFolder() + u"/yok"_s);
    EXPECT_EQ(failed.outcome, backup::AutomaticBackupOutcome::Failed);
    EXPECT_FALSE(failed.message.isEmpty());

    const std::optional<QString> reported = backup::takeAutomaticBackupFailure(settings());
    ASSERT_TRUE(reported.has_value());
    // The report shows the run's time as dd.MM.yyyy HH:mm:ss and the company code in quotes.
    EXPECT_TRUE(reported->startsWith(u"Programın son kapanışında (13.12.2026 18:05:09) \"DEPO\" "
                                     u"firmasının otomatik yedeği alınamadı:"_s));
    // Taking the failure clears it, so a second call finds nothing.
    EXPECT_FALSE(backup::takeAutomaticBackupFailure(settings()).has_value());
}

} // namespace

} // namespace backuptest
