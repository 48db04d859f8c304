#pragma once

#include "reports/model/report_template.h"
#include "reports/render/page_model.h"
#include "reports/render/report_runner.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace db {
class Dataset;
}

namespace reports {

// The report a print command fills: the six named report datasets bound to the program's
// datasets, the variables the program answers, one loaded template, and what is made of
// them without a window - the laid-out pages and the rows exported to a file. The screens'
// module (TFrm_DataModule_Rapor) adds the preview and the designer; the command-line tool
// prints through this one alone.
class ReportModule : public QObject {
    Q_OBJECT
public:
    explicit ReportModule(QObject* parent = nullptr);
    ~ReportModule() override;
    ReportModule(const ReportModule&) = delete;
    ReportModule& operator=(const ReportModule&) = delete;

    // Binds a report dataset ("Fr_Firma", "Fr_Rapor_Ust", ...) to a program dataset; the
    // binding stays until a command changes it. Null unbinds.
    void bindDataset(const QString& name, db::Dataset* dataset);
    void setVariableResolver(ReportRunner::VariableResolver resolver);
    void setNumberSettings(const NumberSettings& numbers) { m_numbers = numbers; }

    // Loads a template file, emptying the report first. A file that does not exist leaves
    // the report empty and is remembered (missingFile()), so that the preview can say so;
    // a damaged file throws ReportError and leaves the report empty.
    void loadFromFile(const QString& path);
    QString fileName() const { return m_fileName; }
    QString missingFile() const { return m_missingFile; }
    const ReportTemplate& report() const { return *m_report; }

    // Runs the loaded template over the bound datasets. An empty report gives one empty
    // page; for a missing file that page carries a note naming the file.
    PageModel prepare(const ReportRunner::Progress& progress = {}) const;
    // The same report to be laid out a step at a time; it keeps its own readers of the
    // bound datasets. Throws ReportError as prepare() does.
    std::unique_ptr<ReportLayout> startLayout(const ReportRunner::Progress& progress = {}) const;

    // Writes the rows of the report's main dataset (the dataset of its first master data
    // band) to a CSV file: a header of field names, ";" between values, UTF-8. Throws
    // ReportError when the report has no bound main dataset or the file cannot be written.
    void exportRowsCsv(const QString& path) const;
    // The same rows into an .xlsx workbook, numbers as numbers and dates as dates.
    void exportRowsSpreadsheet(const QString& path) const;

    // The path of a template under the program's report folder ("Rapor/" + name).
    static QString reportPath(const QString& relativeName);

protected:
    // The report datasets bound now, by their names as templates write them.
    std::vector<std::pair<QString, db::Dataset*>> boundDatasets() const;
    // Runs `run` with `edited` in place of the loaded template (no missing file), then
    // puts the loaded one back.
    void withTemplate(const ReportTemplate& edited, const std::function<void()>& run);

private:
    db::Dataset& mainDataset() const;

    QHash<QString, QPointer<db::Dataset>> m_datasets; // by lower-case name
    ReportRunner::VariableResolver m_resolver;
    NumberSettings m_numbers;
    std::shared_ptr<ReportTemplate> m_report;
    QString m_fileName;
    QString m_missingFile;
};

} // namespace reports
