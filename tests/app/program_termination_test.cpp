// The program itself, started on a ready installation as a user starts it, ends at once on
// SIGTERM (as a desktop logout sends it) and leaves its databases free and whole.
#include "installation_fixture.h"

#include "data/installation.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

class ProgramTerminationTest : public apptest::InstallationFixture {};

TEST_F(ProgramTerminationTest, SigtermEndsTheWaitingProgramAtOnceAndFreesItsDatabases) {
    // The program takes its installation from the folder of its executable.
    const QString program = paths.folder + u"/depo-stok"_s;
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(DEPO_PROGRAM_PATH), program));
    QTemporaryDir configHome;
    ASSERT_TRUE(configHome.isValid());

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"XDG_CONFIG_HOME"_s, configHome.path());
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, {});
    ASSERT_TRUE(process.waitForStarted(10000));
    // Still running after it has opened the master database for the sign-in.
    EXPECT_FALSE(process.waitForFinished(3000));
    ASSERT_EQ(process.state(), QProcess::Running);

    QElapsedTimer ended;
    ended.start();
    ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), SIGTERM), 0);
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_LT(ended.elapsed(), 2000);
    // Closed by its own handler, as "Çıkış" closes it, not killed by the signal.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);

    // Nothing is left attached: both databases open again at once.
    const std::optional<data::CompanyEntry> company = data::findCompany(paths.database, u"DEMO"_s);
    ASSERT_TRUE(company);
    EXPECT_EQ(company->dataYol, demoDataYol);
}

} // namespace
