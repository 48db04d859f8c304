#pragma once

#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "reports/print/tfrm_datamodule_rapor.h"

#include <QString>

#include <memory>

class QApplication;
class TFrm_Ana_Form;

namespace app {

// The run of the program once the application object exists: the data modules, which
// live until the end, the first-run set-up when the program folder holds no installation,
// the sign-in and the main window, whose closing ends the program.
class Startup {
public:
    // Creates the data modules: the master module first, then the company module, then the
    // report module, whose variables "Baslangic" and "Bitis" are the marked screens' dates.
    // No connection is opened yet.
    Startup();
    ~Startup();
    Startup(const Startup&) = delete;
    Startup& operator=(const Startup&) = delete;

    // Offers the first-run set-up when the program folder holds no usable installation.
    // False when the user declined it: the program then ends without a word.
    bool ensureInstallation();

    // Shows the sign-in window. On success it has had the main window made and shown, which
    // is returned; null when the user left the sign-in without signing in.
    TFrm_Ana_Form* signIn();

    // The whole run: set-up, sign-in, then the message loop until the main window closes.
    // Returns the program's exit code.
    int run(QApplication& application);

    TFrm_DataModule_Firma& master() { return m_master; }
    TFrm_DataModule& company() { return m_company; }
    TFrm_DataModule_Rapor& report() { return m_report; }
    TFrm_Ana_Form* mainWindow() const { return m_mainWindow.get(); }

private:
    void openMainWindow();

    // Declared in the order they are made; the main window goes before the modules it uses.
    TFrm_DataModule_Firma m_master;
    TFrm_DataModule m_company;
    TFrm_DataModule_Rapor m_report;
    std::unique_ptr<TFrm_Ana_Form> m_mainWindow;
    // What the first-run set-up of this run made: the sign-in starts filled with it.
    QString m_installedCompanyCode;
    QString m_installedUserName;
};

} // namespace app
