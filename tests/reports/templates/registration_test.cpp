// The shipped label templates are listed in SABLON of every new company with the full
// path of their file in the installation that made it: through the administration tool
// ("kur", "firma-ekle" and the demo data of "ornek-veri"), the way the program's first-run
// set-up and "Firma Ekle" make companies too.
#include "template_fixture.h"

#include "data/demo_data.h"
#include "data/installation.h"
#include "data/open_database_file.h"
#include "data/paths.h"
#include "data/shipped_reports.h"
#include "db/connection.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/test_server.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace templatetest {
namespace {

// Runs the administration tool at DEPO_TOOL_PATH from workingFolder and waits up to 240000 ms,
// which is four minutes. Stdout and stderr are merged, so a non-zero exit prints everything the
// tool wrote. The exit code is returned so that callers can ASSERT on it and stop the test at the
// first failed step.
int tool(const QStringList& arguments, const QString& workingFolder) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"QT_QPA_PLATFORM"_s); // the tool chooses for itself
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workingFolder);
    process.start(QString::fromUtf8(DEPO_TOOL_PATH), arguments);
    EXPECT_TRUE(process.waitForFinished(240000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAll().toStdString();
    return process.exitCode();
}

// Opens the company file on a connection of its own and reads every SABLON row in id order as
// "aciklama|dosya_yolu|islem_yeri". This is the same shape that expectedListing builds, so the two
// lists compare directly.
QStringList listedTemplates(const QString& companyFile) {
    db::Connection connection;
    data::openDatabaseFile(connection, companyFile);
    db::Transaction transaction(connection);
    db::Dataset rows(transaction);
    rows.setSelectSql(u"select aciklama, dosya_yolu, islem_yeri from sablon order by id"_s);
    rows.open();
    rows.fetchAll();
    QStringList listed;
    for (int row = 0; row < rows.recordCount(); ++row)
        listed << u"%1|%2|%3"_s.arg(rows.value(row, 0).toString(), rows.value(row, 1).toString(),
                                    rows.value(row, 2).toString());
    return listed;
}

// Builds one line per shipped template, in shippedLabelTemplates order, with the place fixed at 3.
// The path is absolute under labelFolder with native separators; for example, on Windows
// "C:/k/Barkod" plus "Etiket_3x8_70x37.dsr" gives "C:\k\Barkod\Etiket_3x8_70x37.dsr". The
// comparison therefore also requires the rows to get ids in shipped order.
QStringList expectedListing(const QString& labelFolder) {
    QStringList expected;
    for (const data::ShippedLabelTemplate& label : data::shippedLabelTemplates())
        expected << u"%1|%2|3"_s.arg(
            label.description,
            QDir::toNativeSeparators(QDir(labelFolder).absoluteFilePath(label.fileName)));
    return expected;
}

TEST(LabelRegistrationTest, TheToolsNewDemoCompanyListsTheShippedLabelsOfItsInstallation) {
    const test::TempFolder folder;
    const QString root = folder.filePath(u"kurulum"_s);
    // relative to a working folder that is neither the tool's nor the installation's
    ASSERT_TRUE(QDir().mkpath(folder.filePath(u"calisma"_s)));
    // From folder/calisma, "../kurulum" names root. The two relative commands and the absolute
    // ornek-veri command therefore address the same installation.
    ASSERT_EQ(tool({u"kur"_s, u"../kurulum"_s}, folder.filePath(u"calisma"_s)), 0);
    ASSERT_EQ(tool({u"firma-ekle"_s, u"../kurulum"_s, u"--kod"_s, u"DEMO"_s},
                   folder.filePath(u"calisma"_s)),
              0);
    // Given the absolute root and run from a third working folder, the demo data must still reach
    // the company that firma-ekle made.
    ASSERT_EQ(tool({u"ornek-veri"_s, root, u"--firma"_s, u"DEMO"_s}, folder.path()), 0);

    const QString databaseFolder = data::installedDatabaseFolder(root);
    // The company is looked up by its code, and its dataYol leads to the company database file
    // that listedTemplates opens.
    const auto demo = data::findCompany(databaseFolder, u"DEMO"_s);
    ASSERT_TRUE(demo.has_value());
    const QString labelFolder = data::InstallationPaths::of(root).labelReports;
    EXPECT_EQ(listedTemplates(data::companyDatabasePath(databaseFolder, demo->dataYol)),
              expectedListing(labelFolder));
    // Each listed path must also name a file that exists in the installation.
    for (const data::ShippedLabelTemplate& label : data::shippedLabelTemplates())
        EXPECT_TRUE(QFileInfo(QDir(labelFolder).filePath(label.fileName)).isFile())
            << label.fileName.toStdString();
}

// Builds an installation by hand: an empty Bos_Data folder, the copied master and template
// databases, and the shipped reports. The company is then added through the server's form of the
// database folder, yet the listed paths must be those of this machine's label folder.
TEST(LabelRegistrationTest, ACompanyAddedThroughAServerOnThisMachineListsThemToo) {
    DEPO_REQUIRE_SERVER();
    const test::TempFolder folder;
    const data::InstallationPaths paths = data::InstallationPaths::of(folder.path());
    ASSERT_TRUE(QDir().mkpath(data::joinPath(paths.database, u"Bos_Data"_s)));
    test::copyOfMasterDatabase(paths.masterDatabase());
    test::copyOfCompanyDatabase(paths.templateDatabase());
    data::setProgramFolder(paths.folder);
    // Resets the global program folder on every exit of the test, including an early return from a
    // failed ASSERT, so that the setting does not leak into later tests.
    const auto programFolder = qScopeGuard([] { data::setProgramFolder({}); });
    data::installShippedReports(paths.reports);

    const QString serverFolder = test::throughServer(paths.database);
    const QString dataYol = data::addCompany(serverFolder, u"SRV"_s, {});
    EXPECT_EQ(listedTemplates(data::companyDatabasePath(serverFolder, dataYol)),
              expectedListing(paths.labelReports));
}

class RegistrationTest : public TemplateFixture {};

TEST_F(RegistrationTest, TheDemoDataListsThemInACompanyThatHasNone) {
    company.IBDatabase.close(); // the demo writes through a connection of its own
    // The demo data is filled into a company with no SABLON rows. The company is then reopened
    // under its code so that the fixture's connection is back for the committed read.
    data::fillDemoData(companyDatabase());
    company.openCompany(databaseFolder(), u"DEMO"_s);
    EXPECT_EQ(committedColumn(u"select aciklama || '|' || dosya_yolu || '|' || islem_yeri from "
                              u"sablon order by id"_s),
              expectedListing(labelFolder()));
}

TEST_F(RegistrationTest, ATemplateListedAlreadyIsNotListedAgain) {
    // the user listed one of the files under a name of their own
    const QString sheet = labelFile(u"Etiket_2x7_99x38.dsr"_s);
    // The path comes from labelFile in native separators, the same form the registration writes.
    // Only the description and the id differ from a shipped row.
    executeCommitted(u"insert into sablon (id, aciklama, dosya_yolu, islem_yeri) values (100, "
                     u"'Benim Etiketim', '%1', 3)"_s.arg(sheet));
    // The second call checks that registration can be repeated: it must add nothing more.
    registerShippedTemplates();
    registerShippedTemplates();
    const QStringList shipped = expectedListing(labelFolder());
    // Registration skips the shipped file already listed, so only shipped[0] and shipped[2] are
    // added, once each. They come before id 100 in the listing, so they must get smaller ids.
    EXPECT_EQ(committedColumn(u"select aciklama || '|' || dosya_yolu || '|' || islem_yeri from "
                              u"sablon order by id"_s),
              (QStringList{shipped[0], shipped[2], u"Benim Etiketim|%1|3"_s.arg(sheet)}));
}

} // namespace
} // namespace templatetest
