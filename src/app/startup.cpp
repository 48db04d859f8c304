#include "app/startup.h"

#include "app/close_time_backup.h"
#include "app/first_installation.h"
#include "app/first_run_setup.h"
#include "app/screen_launcher.h"
#include "app/termination_signals.h"
#include "app/tfrm_ana_form.h"
#include "app/upgrade_notice.h"
#include "data/paths.h"
#include "reports/print/report_marks.h"
#include "ui/modal_runner.h"

#include <QApplication>

namespace app {

Startup::Startup() {
    m_report.setVariableResolver(reports::reportVariableValue);
}

Startup::~Startup() = default;

bool Startup::ensureInstallation() {
    const QString folder = data::programFolder();
    const InstallationState state = installationState(folder);
    if (state.usable)
        return true;
    FirstRunSetup setup(folder, state.reason);
    if (ui::runModal(setup) != QDialog::Accepted)
        return false;
    m_installedCompanyCode = setup.installedCompanyCode();
    m_installedUserName = setup.installedUserName();
    return true;
}

void Startup::openMainWindow() {
    // One main window per run; the sign-in calls this once, after the company is open.
    auto window = std::make_unique<TFrm_Ana_Form>(m_master, m_company);
    window->show();
    m_mainWindow = std::move(window);
}

TFrm_Ana_Form* Startup::signIn() {
    showSignIn(
        m_master, m_company, [this] { openMainWindow(); }, m_installedCompanyCode,
        m_installedUserName);
    return m_mainWindow.get();
}

int Startup::run(QApplication& application) {
    // A logout or kill ends the program as "Çıkış" does. The database client library puts
    // handlers of its own in place at its first attachment, so ours go back in after each.
    TerminationSignals termination;
    termination.install();
    for (db::Connection* connection : {&m_master.IBDatabase, &m_company.IBDatabase})
        QObject::connect(connection, &db::Connection::opened, &termination,
                         &TerminationSignals::install);
    bool endedBySignal = false;
    QObject::connect(&termination, &TerminationSignals::received, &termination,
                     [this, &endedBySignal] {
                         endedBySignal = true;
                         quitWithoutQuestions(m_mainWindow.get());
                     });
    if (!ensureInstallation())
        return 0;
    installUpgradeNotice();
    if (!signIn())
        return 0;
    reportFailedAutomaticBackup();
    // Closing the main window, the last one, ends the loop.
    application.setQuitOnLastWindowClosed(true);
    const int exitCode = application.exec();
    // A logout or kill must end the program at once; the next normal close backs up.
    if (!endedBySignal)
        foldStockTotalsAtClose(m_company);
    if (!endedBySignal && takeCloseTimeBackup(m_master))
        endEngineWork(m_master, m_company);
    return exitCode;
}

} // namespace app
