#pragma once

#include "reports/render/report_module.h"

#include <QString>

#include <functional>

class QWidget;

// The program's report module: the report module of the render library (bind, load,
// prepare, export) with the screens that show it - the preview and the designer. Every
// screen prints through it: bind, load, then preview.
class TFrm_DataModule_Rapor : public reports::ReportModule {
    Q_OBJECT
public:
    explicit TFrm_DataModule_Rapor(QObject* parent = nullptr);
    ~TFrm_DataModule_Rapor() override;

    // The program's report module: the first one made while none exists. Start-up makes it
    // beside the two database modules, before any screen, and keeps it for the whole run.
    // The print commands reach it here, as they reach the report-source marks, instead of
    // having it handed through every screen that opens another. Throws
    // reports::ReportError when there is none.
    static TFrm_DataModule_Rapor& instance();

    // Shows the preview modally as soon as its first page is laid out (with progress and
    // cancel until then); the preview lays out the rest while it is open. Failures (an
    // unbound dataset, a missing field) are shown in a message box.
    void showReport(QWidget* parent);

    // Opens the report designer modally on the loaded template, with the bound datasets'
    // columns in its data tree; with no template loaded it starts a new report. Saving
    // writes back to the loaded file or asks a name in the report folder; its preview runs
    // the template as edited over the bound datasets. Afterwards the module holds the
    // template as last saved.
    void showDesigner(QWidget* parent);
    // Loads a template file (a full path) and opens the designer on it, over the bindings
    // already made. A damaged file is reported in a message box and nothing else happens.
    void designFile(const QString& path, QWidget* parent);
    // How the designer asks the name of a new template file: a parent window and the
    // folder to start in give the chosen path, empty when cancelled. Empty: the system's
    // file dialog (tests answer it themselves).
    using FileChooser = std::function<QString(QWidget* parent, const QString& folder)>;
    void setDesignerFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

private:
    FileChooser m_chooseFile;
};
