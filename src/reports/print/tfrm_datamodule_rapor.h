#pragma once

#include "reports/engine/page_model.h"
#include "reports/engine/report_runner.h"
#include "reports/engine/report_template.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace db {
class Dataset;
}

// The report module: one report into which each print command loads its template, the six
// named report datasets bound to the screens' datasets, and the variables the program
// answers. Every screen prints through it: bind, load, then preview (or prepare).
class TFrm_DataModule_Rapor : public QObject {
    Q_OBJECT
public:
    explicit TFrm_DataModule_Rapor(QObject* parent = nullptr);
    ~TFrm_DataModule_Rapor() override;
    TFrm_DataModule_Rapor(const TFrm_DataModule_Rapor&) = delete;
    TFrm_DataModule_Rapor& operator=(const TFrm_DataModule_Rapor&) = delete;

    // The program's report module: the first one made while none exists. Start-up makes it
    // beside the two database modules, before any screen, and keeps it for the whole run.
    // The print commands reach it here, as they reach the report-source marks, instead of
    // having it handed through every screen that opens another. Throws
    // reports::ReportError when there is none.
    static TFrm_DataModule_Rapor& instance();

    // Binds a report dataset ("Fr_Firma", "Fr_Rapor_Ust", ...) to a screen's dataset; the
    // binding stays until a command changes it. Null unbinds.
    void bindDataset(const QString& name, db::Dataset* dataset);
    void setVariableResolver(reports::ReportRunner::VariableResolver resolver);
    void setNumberSettings(const reports::NumberSettings& numbers) { m_numbers = numbers; }

    // Loads a template file, emptying the report first. A file that does not exist leaves
    // the report empty and is remembered (missingFile()), so that the preview can say so;
    // a damaged file throws reports::ReportError and leaves the report empty.
    void loadFromFile(const QString& path);
    QString fileName() const { return m_fileName; }
    QString missingFile() const { return m_missingFile; }
    const reports::ReportTemplate& report() const { return *m_report; }

    // Runs the loaded template over the bound datasets. An empty report gives one empty
    // page; for a missing file that page carries a note naming the file.
    reports::PageModel prepare(const reports::ReportRunner::Progress& progress = {}) const;
    // The same report to be laid out a step at a time; it keeps its own readers of the
    // bound datasets. Throws reports::ReportError as prepare() does.
    std::unique_ptr<reports::ReportLayout>
    startLayout(const reports::ReportRunner::Progress& progress = {}) const;

    // Writes the rows of the report's main dataset (the dataset of its first master data
    // band) to a CSV file: a header of field names, ";" between values, UTF-8. Throws
    // reports::ReportError when the report has no bound main dataset or the file cannot
    // be written.
    void exportRowsCsv(const QString& path) const;
    // The same rows into an .xlsx workbook, numbers as numbers and dates as dates.
    void exportRowsSpreadsheet(const QString& path) const;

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

    // The path of a template under the program's report folder ("Rapor/" + name).
    static QString reportPath(const QString& relativeName);

private:
    db::Dataset& mainDataset() const;

    QHash<QString, QPointer<db::Dataset>> m_datasets; // by lower-case name
    reports::ReportRunner::VariableResolver m_resolver;
    reports::NumberSettings m_numbers;
    std::shared_ptr<reports::ReportTemplate> m_report;
    QString m_fileName;
    QString m_missingFile;
    FileChooser m_chooseFile;
};
