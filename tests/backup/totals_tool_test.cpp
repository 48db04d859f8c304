// The tool's bakiye-kontrol and bakiye-yenile on an installation the tool itself prepared:
// a difference made behind the trigger's back with isql is found, with exit code 1, and
// mended.
#include "data/installation.h"
#include "data/paths.h"
#include "support/process_run.h"
#include "support/temp_databases.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Outcome = test::ProcessRun;
using test::runProcess;

// Runs the built tool binary with the given arguments and returns its exit code with its standard
// output and standard error.
Outcome tool(const QStringList& arguments) {
    return runProcess(QStringLiteral(DEPO_TOOL), arguments);
}

// Each test gets a fresh installation in its own temporary folder, so a balance changed in one
// test cannot reach another.
class TotalsToolTest : public ::testing::Test {
protected:
    // The order is needed: firma-ekle works on the installation kur made, and ornek-veri fills the
    // company firma-ekle added; a failing step stops the test here.
    void SetUp() override {
        ASSERT_EQ(tool({u"kur"_s, installation()}).exitCode, 0);
        ASSERT_EQ(tool({u"firma-ekle"_s, installation(), u"--kod"_s, u"DEPO"_s}).exitCode, 0);
        ASSERT_EQ(tool({u"ornek-veri"_s, installation(), u"--firma"_s, u"DEPO"_s}).exitCode, 0);
    }

    QString installation() const { return m_folder.filePath(u"kurulum"_s); }

    // Finds DEPO through the installation's database folder and builds its data file path from the
    // company's dataYol; an empty string when DEPO is not found.
    QString companyFile() const {
        const QString databaseFolder = data::installedDatabaseFolder(installation());
        const auto company = data::findCompany(databaseFolder, u"DEPO"_s);
        return company ? data::companyDatabasePath(databaseFolder, company->dataYol) : QString();
    }

    test::TempFolder m_folder;
};

TEST_F(TotalsToolTest, FindsADifferenceMadeBehindTheTriggerAndRebuildMendsIt) {
    // The difference can only be made outside the tool, with isql-fb; where it is not on the path
    // the test is skipped rather than failed.
    const QString isql = QStandardPaths::findExecutable(u"isql-fb"_s);
    if (isql.isEmpty())
        GTEST_SKIP() << "isql-fb yok";
    const Outcome clean = tool({u"bakiye-kontrol"_s, installation(), u"--firma"_s, u"DEPO"_s});
    ASSERT_EQ(clean.exitCode, 0) << clean.err.toStdString();
    EXPECT_TRUE(clean.err.contains(u"0 farklı bakiye"_s)) << clean.err.toStdString();

    // Another writer: the trigger switched off while one line's quantity changes.
    const QByteArray script = "SET AUTODDL ON;\n"
                              "ALTER TRIGGER ISLEM_SATIR_BAKIYE INACTIVE;\n"
                              "UPDATE ISLEM_SATIR SET MIKTAR = MIKTAR + 7 WHERE ID = "
                              "(SELECT MIN(ID) FROM ISLEM_SATIR WHERE TRANSFER IS NULL);\n"
                              "COMMIT;\n"
                              "ALTER TRIGGER ISLEM_SATIR_BAKIYE ACTIVE;\n"
                              "COMMIT;\n";
    // The script raises MIKTAR by 7 on the lowest-ID line without a TRANSFER while the trigger is
    // inactive, so the stored balance is left behind, then turns the trigger back on.
    const Outcome changed =
        runProcess(isql, {u"-q"_s, u"-user"_s, u"SYSDBA"_s, companyFile()}, script);
    ASSERT_EQ(changed.exitCode, 0) << changed.out.toStdString() << changed.err.toStdString();

    const Outcome found = tool({u"bakiye-kontrol"_s, installation(), u"--firma"_s, u"DEPO"_s});
    EXPECT_EQ(found.exitCode, 1);
    // Exactly one line of output: one stock differs.
    EXPECT_EQ(found.out.count(u'\n'), 1) << found.out.toStdString();
    EXPECT_TRUE(found.out.startsWith(u"DEPO: stok "_s)) << found.out.toStdString();
    EXPECT_TRUE(found.err.contains(u"1 farklı bakiye"_s)) << found.err.toStdString();

    const Outcome rebuilt = tool({u"bakiye-yenile"_s, installation(), u"--firma"_s, u"DEPO"_s});
    EXPECT_EQ(rebuilt.exitCode, 0) << rebuilt.err.toStdString();
    // Without --firma: every company of the installation.
    const Outcome mended = tool({u"bakiye-kontrol"_s, installation()});
    EXPECT_EQ(mended.exitCode, 0) << mended.out.toStdString() << mended.err.toStdString();
    EXPECT_TRUE(mended.out.isEmpty());

    const Outcome folded = tool({u"bakiye-topla"_s, installation(), u"--firma"_s, u"DEPO"_s});
    EXPECT_EQ(folded.exitCode, 0) << folded.err.toStdString();
    // bakiye-topla must leave the balances as the check expects.
    EXPECT_EQ(tool({u"bakiye-kontrol"_s, installation()}).exitCode, 0);
}

} // namespace
