/*
 * Keeps the report datasets by lower-case name behind QPointer, so a dataset that has been
 * destroyed reads as null and is skipped, along with one shared template and the number settings.
 * startLayout() copies the template, wraps each bound dataset in a DatasetRowReader and hands the
 * readers to the layout, which keeps them alive; prepare() steps that layout to its end. The row
 * exports read the dataset of the first master data band, either into a semicolon CSV built here
 * or into a workbook through writeRowsSpreadsheet.
 */
#include "reports/render/report_module.h"

#include "data/paths.h"
#include "db/dataset.h"
#include "reports/model/report_error.h"
#include "reports/model/template_file.h"
#include "reports/render/dataset_row_reader.h"
#include "reports/render/rows_spreadsheet.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>

#include <vector>

using namespace Qt::StringLiterals;

namespace reports {

namespace {

// Quotes only text that holds the separator, a quote or a line break, and doubles any quote
// inside: a"b is written as "a""b".
QString csvField(const QString& text) {
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r')) {
        return text;
    }
    QString quoted = text;
    quoted.replace(u'"', u"\"\""_s);
    return u'"' + quoted + u'"';
}

// The report datasets by their names as templates write them.
QString datasetName(const QString& lowerCase) {
    // The name from reportDatasetNames that matches without regard to case; a name that is not in
    // the list comes back in lower case.
    for (const QString& name : reportDatasetNames) {
        if (name.toLower() == lowerCase)
            return name;
    }
    return lowerCase;
}

} // namespace

ReportModule::ReportModule(QObject* parent)
    : QObject(parent)
    , m_report(std::make_shared<ReportTemplate>()) {}

ReportModule::~ReportModule() = default;

void ReportModule::bindDataset(const QString& name, db::Dataset* dataset) {
    if (dataset) {
        m_datasets.insert(name.toLower(), dataset);
    } else {
        m_datasets.remove(name.toLower());
    }
}

void ReportModule::setVariableResolver(ReportRunner::VariableResolver resolver) {
    m_resolver = std::move(resolver);
}

void ReportModule::loadFromFile(const QString& path) {
    // Emptied before loading, so when loadTemplate throws the report stays empty and fileName()
    // stays empty.
    m_report = std::make_shared<ReportTemplate>();
    m_fileName.clear();
    m_missingFile.clear();
    if (!QFileInfo::exists(path)) {
        m_missingFile = path;
        return;
    }
    *m_report = loadTemplate(path);
    m_fileName = path;
}

QString ReportModule::reportPath(const QString& relativeName) {
    return data::joinPath(data::reportFolder(), relativeName);
}

PageModel ReportModule::prepare(const ReportRunner::Progress& progress) const {
    const std::unique_ptr<ReportLayout> layout = startLayout(progress);
    while (layout->step()) {
    }
    return layout->takeModel();
}

std::unique_ptr<ReportLayout>
ReportModule::startLayout(const ReportRunner::Progress& progress) const {
    // A copy of the template, so the note added below never reaches the loaded template and a
    // later load does not change a layout that is already running.
    auto report = std::make_shared<ReportTemplate>(*m_report);
    if (!m_missingFile.isEmpty()) {
        // The file is not there: an empty page that says so, rather than a silent blank.
        Band note;
        note.kind = BandKind::ReportTitle;
        note.height = 20;
        ReportObject text;
        text.name = u"EksikSablon"_s;
        // As wide as the page between its margins; 18 mm tall inside the 20 mm band.
        text.box = QRectF(
            0, 0, report->page.width - report->page.marginLeft - report->page.marginRight, 18);
        text.text = u"Rapor şablonu bulunamadı: %1"_s.arg(QDir::toNativeSeparators(m_missingFile))
                        .replace(u'[', u"[["_s);
        text.wordWrap = true;
        text.font.bold = true;
        text.color = QColor(u"#b00000"_s);
        note.objects.push_back(text);
        report->bands = {note};
    }
    std::vector<std::unique_ptr<DatasetRowReader>> readers;
    ReportRunner runner;
    for (auto it = m_datasets.cbegin(); it != m_datasets.cend(); ++it) {
        if (it.value()) {
            readers.push_back(std::make_unique<DatasetRowReader>(*it.value()));
            runner.bind(it.key(), readers.back().get());
        }
    }
    runner.setVariableResolver(m_resolver);
    runner.setNumberSettings(m_numbers);
    runner.setProgress(progress);
    // The runner is local and holds only raw pointers to the readers; moving the readers into the
    // layout keeps them alive as long as the layout reads them.
    std::unique_ptr<ReportLayout> layout = runner.start(report);
    for (auto& reader : readers)
        layout->keep(std::move(reader));
    return layout;
}

db::Dataset& ReportModule::mainDataset() const {
    const Band* band = m_report->firstBand(BandKind::MasterData);
    // Found by the master band's dataset name in lower case, the same way bindDataset stored it.
    db::Dataset* dataset = band ? m_datasets.value(band->dataset.toLower()) : nullptr;
    if (!dataset || !dataset->isOpen())
        throw ReportError(u"Raporun aktarılacak veri satırları yok."_s);
    return *dataset;
}

void ReportModule::exportRowsSpreadsheet(const QString& path) const {
    writeRowsSpreadsheet(mainDataset(), path);
}

void ReportModule::exportRowsCsv(const QString& path) const {
    db::Dataset* dataset = &mainDataset();
    // Called before the row loop below reads recordCount().
    dataset->fetchAll();
    // QSaveFile writes to a temporary file and only replaces the target on commit(), so a failed
    // export leaves any existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw ReportError(u"\"%1\" dosyası yazılamadı: %2"_s.arg(QDir::toNativeSeparators(path),
                                                                 file.errorString()));
    }
    QStringList line;
    for (const db::Field& field : dataset->fields())
        line << csvField(field.name);
    QByteArray out = "\xEF\xBB\xBF"; // the byte order mark spreadsheets look for
    out += line.join(u';').toUtf8() + "\r\n";
    const int columns = int(dataset->fields().size());
    for (int row = 0; row < dataset->recordCount(); ++row) {
        line.clear();
        for (int column = 0; column < columns; ++column)
            line << csvField(formatValue(dataset->value(row, column), {}, m_numbers));
        out += line.join(u';').toUtf8() + "\r\n";
    }
    // The whole CSV text is built in memory first and written in one call.
    if (file.write(out) < 0 || !file.commit()) {
        throw ReportError(u"\"%1\" dosyası yazılamadı: %2"_s.arg(QDir::toNativeSeparators(path),
                                                                 file.errorString()));
    }
}

std::vector<std::pair<QString, db::Dataset*>> ReportModule::boundDatasets() const {
    std::vector<std::pair<QString, db::Dataset*>> bound;
    for (auto it = m_datasets.cbegin(); it != m_datasets.cend(); ++it) {
        if (it.value())
            bound.emplace_back(datasetName(it.key()), it.value().data());
    }
    return bound;
}

void ReportModule::withTemplate(const ReportTemplate& edited, const std::function<void()>& run) {
    const auto loaded = m_report;
    const QString missing = m_missingFile;
    // The scope guard puts the loaded template and the missing-file name back even when run
    // throws.
    const auto restore = qScopeGuard([&] {
        m_report = loaded;
        m_missingFile = missing;
    });
    m_report = std::make_shared<ReportTemplate>(edited);
    m_missingFile.clear();
    run();
}

} // namespace reports
