// The history is part of the company's backup: it comes back with a restore, and the
// retention removes rows older than its limit only once an automatic backup holding them
// has succeeded.
#include "history_fixture.h"

#include "backup/automatic_backup.h"
#include "backup/company_restore.h"
#include "data/change_history.h"
#include "data/open_database_file.h"
#include "db/connection.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/test_server.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace historytest {
namespace {

// Fixture that registers the company in the master database, switches automatic backups on and
// leaves three history rows, the first two of them a year old.
class HistoryRetentionTest : public HistoryFixture {
protected:
    void SetUp() override {
        HistoryFixture::SetUp();
        // The settings folder must exist before the automatic backup settings are written into it.
        ASSERT_TRUE(QDir().mkpath(settings()));
        // The backups go into the test's own backups folder.
        ASSERT_TRUE(backup::writeAutomaticBackupSettings(settings(), {true, backups.path(), 7}));
        db::Connection connection;
        // A company entry with code DEPO, the code that backUp passes to the automatic backup.
        data::openDatabaseFile(connection, QDir(databaseFolder()).filePath(u"FIRMA.FDB"_s));
        db::Transaction transaction(connection);
        db::execute(transaction,
                    u"insert into FIRMA_TANIM (ID, FIRMA_KODU, UNVANI, DATA_YOL) values "
                    u"(gen_id(GEN_FIRMA_TANIM_ID, 1), 'DEPO', 'Depo A.Ş.', 'DEMO')"_s);
        transaction.commit();

        // Three changes, the first two made a year ago.
        workAs(u"ayşe"_s);
        const qint64 stok = addStock(u"ESKI-1"_s, u"Eski"_s);
        executeCommitted(u"update stok set stok_adi = 'Eski Kart' where id = %1"_s.arg(stok));
        // This moves the two rows that exist so far back one year; the third change comes after it
        // and keeps the current time, so a six-month limit separates them.
        executeCommitted(u"update DEGISIKLIK_GECMISI set ZAMAN = dateadd(-1 year to ZAMAN)"_s);
        executeCommitted(u"update stok set stok_adi = 'Yeni Kart' where id = %1"_s.arg(stok));
    }

    QString settings() const { return program.filePath(u"Ayarlar"_s); }

    // With no folder given, the database folder is used; the missing "yok" folder is what makes
    // the run fail in the second test.
    backup::AutomaticBackupResult backUp(const QDateTime& when, const QString& folder = {}) {
        return backup::runAutomaticBackup(settings(), program.path(),
                                          folder.isEmpty() ? databaseFolder() : folder, u"DEPO"_s,
                                          when);
    }

    void keepMonths(int months) {
        db::Transaction transaction(company.IBDatabase);
        data::setHistoryRetentionMonths(transaction, months);
        transaction.commit();
    }

    // Opens the file on its own connection, so it works on the live database and on a restored
    // copy alike.
    QStringList historyOf(const QString& path) {
        db::Connection connection;
        data::openDatabaseFile(connection, path);
        db::Transaction transaction(connection);
        db::Statement query(transaction,
                            u"select ISLEM_TURU, ALANLAR from DEGISIKLIK_GECMISI order by ID"_s);
        query.open();
        QStringList rows;
        while (query.fetch()) {
            QString name;
            for (const data::HistoryColumnChange& change :
                 data::parseHistoryColumns(query.value(1).toString()))
                if (change.column == u"STOK_ADI"_s)
                    name = change.newValue;
            // Each row reads "action:new STOK_ADI". An insertion records no columns, so it reads
            // "E:".
            rows << query.value(0).toString().trimmed() + u':' + name;
        }
        return rows;
    }

    test::TempFolder program;
    test::TempFolder backups;
};

TEST_F(HistoryRetentionTest, KeptWholeUntilALimitIsSet) {
    // No retention limit has been set, so a successful backup removes nothing.
    EXPECT_EQ(backUp(QDateTime::currentDateTime()).outcome, backup::AutomaticBackupOutcome::Done);
    EXPECT_EQ(historyOf(companyDatabase()),
              (QStringList{u"E:"_s, u"D:Eski Kart"_s, u"D:Yeni Kart"_s}));
}

TEST_F(HistoryRetentionTest, OldRowsGoOnlyAfterABackupThatHoldsThem) {
    // Six months puts the two year-old rows past the limit.
    keepMonths(6);
    // A backup that fails removes nothing.
    EXPECT_EQ(backUp(QDateTime::currentDateTime(), backups.path() + u"/yok"_s).outcome,
              backup::AutomaticBackupOutcome::Failed);
    // The failed backup left all three rows in place.
    EXPECT_EQ(historyOf(companyDatabase()).size(), 3);

    const QDateTime now = QDateTime::currentDateTime();
    const backup::AutomaticBackupResult done = backUp(now);
    ASSERT_EQ(done.outcome, backup::AutomaticBackupOutcome::Done);
    // Only after a backup that succeeded are the two old rows removed.
    EXPECT_EQ(historyOf(companyDatabase()), QStringList{u"D:Yeni Kart"_s});

    // The backup taken holds what was removed after it, and a restore brings it back.
    company.IBDatabase.close();
    const backup::CompanyRestore restored =
        backup::restoreCompany(databaseFolder(), u"DEPO"_s, done.files.value(0), now.addSecs(5));
    EXPECT_EQ(historyOf(restored.newFile),
              (QStringList{u"E:"_s, u"D:Eski Kart"_s, u"D:Yeni Kart"_s}));
}

} // namespace
} // namespace historytest
