#include "reports/print/tfrm_datamodule_rapor.h"

#include "data/messages.h"
#include "data/paths.h"
#include "db/dataset.h"
#include "reports/designer/report_designer.h"
#include "reports/engine/dataset_row_reader.h"
#include "reports/engine/report_error.h"
#include "reports/engine/template_file.h"
#include "reports/print/report_preview.h"
#include "reports/print/rows_spreadsheet.h"
#include "ui/modal_runner.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProgressDialog>
#include <QSaveFile>

#include <algorithm>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// One user-interface thread makes, uses and frees the modules.
TFrm_DataModule_Rapor* programModule = nullptr;

} // namespace

TFrm_DataModule_Rapor::TFrm_DataModule_Rapor(QObject* parent)
    : QObject(parent)
    , m_report(std::make_shared<reports::ReportTemplate>()) {
    setObjectName(u"TFrm_DataModule_Rapor"_s);
    if (!programModule)
        programModule = this;
}

TFrm_DataModule_Rapor::~TFrm_DataModule_Rapor() {
    if (programModule == this)
        programModule = nullptr;
}

TFrm_DataModule_Rapor& TFrm_DataModule_Rapor::instance() {
    if (!programModule)
        throw reports::ReportError(u"Rapor modülü oluşturulmamış."_s);
    return *programModule;
}

void TFrm_DataModule_Rapor::bindDataset(const QString& name, db::Dataset* dataset) {
    if (dataset) {
        m_datasets.insert(name.toLower(), dataset);
    } else {
        m_datasets.remove(name.toLower());
    }
}

void TFrm_DataModule_Rapor::setVariableResolver(reports::ReportRunner::VariableResolver resolver) {
    m_resolver = std::move(resolver);
}

void TFrm_DataModule_Rapor::loadFromFile(const QString& path) {
    m_report = std::make_shared<reports::ReportTemplate>();
    m_fileName.clear();
    m_missingFile.clear();
    if (!QFileInfo::exists(path)) {
        m_missingFile = path;
        return;
    }
    *m_report = reports::loadTemplate(path);
    m_fileName = path;
}

QString TFrm_DataModule_Rapor::reportPath(const QString& relativeName) {
    return data::joinPath(data::reportFolder(), relativeName);
}

reports::PageModel
TFrm_DataModule_Rapor::prepare(const reports::ReportRunner::Progress& progress) const {
    const std::unique_ptr<reports::ReportLayout> layout = startLayout(progress);
    while (layout->step()) {
    }
    return layout->takeModel();
}

std::unique_ptr<reports::ReportLayout>
TFrm_DataModule_Rapor::startLayout(const reports::ReportRunner::Progress& progress) const {
    auto report = std::make_shared<reports::ReportTemplate>(*m_report);
    if (!m_missingFile.isEmpty()) {
        // The file is not there: an empty page that says so, rather than a silent blank.
        reports::Band note;
        note.kind = reports::BandKind::ReportTitle;
        note.height = 20;
        reports::ReportObject text;
        text.name = u"EksikSablon"_s;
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
    std::vector<std::unique_ptr<reports::DatasetRowReader>> readers;
    reports::ReportRunner runner;
    for (auto it = m_datasets.cbegin(); it != m_datasets.cend(); ++it) {
        if (it.value()) {
            readers.push_back(std::make_unique<reports::DatasetRowReader>(*it.value()));
            runner.bind(it.key(), readers.back().get());
        }
    }
    runner.setVariableResolver(m_resolver);
    runner.setNumberSettings(m_numbers);
    runner.setProgress(progress);
    std::unique_ptr<reports::ReportLayout> layout = runner.start(report);
    for (auto& reader : readers)
        layout->keep(std::move(reader));
    return layout;
}

namespace {

QString csvField(const QString& text) {
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r')) {
        return text;
    }
    QString quoted = text;
    quoted.replace(u'"', u"\"\""_s);
    return u'"' + quoted + u'"';
}

} // namespace

db::Dataset& TFrm_DataModule_Rapor::mainDataset() const {
    const reports::Band* band = m_report->firstBand(reports::BandKind::MasterData);
    db::Dataset* dataset = band ? m_datasets.value(band->dataset.toLower()) : nullptr;
    if (!dataset || !dataset->isOpen()) {
        throw reports::ReportError(u"Raporun aktarılacak veri satırları yok."_s);
    }
    return *dataset;
}

void TFrm_DataModule_Rapor::exportRowsSpreadsheet(const QString& path) const {
    reports::writeRowsSpreadsheet(mainDataset(), path);
}

void TFrm_DataModule_Rapor::exportRowsCsv(const QString& path) const {
    db::Dataset* dataset = &mainDataset();
    dataset->fetchAll();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw reports::ReportError(u"\"%1\" dosyası yazılamadı: %2"_s.arg(
            QDir::toNativeSeparators(path), file.errorString()));
    }
    QStringList line;
    for (const db::Field& field : dataset->fields()) {
        line << csvField(field.name);
    }
    QByteArray out = "\xEF\xBB\xBF"; // the byte order mark spreadsheets look for
    out += line.join(u';').toUtf8() + "\r\n";
    const int columns = int(dataset->fields().size());
    for (int row = 0; row < dataset->recordCount(); ++row) {
        line.clear();
        for (int column = 0; column < columns; ++column) {
            line << csvField(reports::formatValue(dataset->value(row, column), {}, m_numbers));
        }
        out += line.join(u';').toUtf8() + "\r\n";
    }
    if (file.write(out) < 0 || !file.commit()) {
        throw reports::ReportError(u"\"%1\" dosyası yazılamadı: %2"_s.arg(
            QDir::toNativeSeparators(path), file.errorString()));
    }
}

void TFrm_DataModule_Rapor::showReport(QWidget* parent) {
    QProgressDialog progress(u"Rapor hazırlanıyor..."_s, u"Vazgeç"_s, 0, 0, parent);
    progress.setWindowTitle(u"Rapor"_s);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    std::unique_ptr<reports::ReportLayout> layout;
    try {
        layout = startLayout();
        // Up to the first page here; the preview lays out the rest while it is open.
        QElapsedTimer events;
        events.start();
        while (layout->finishedPages() == 0 && layout->step()) {
            if (events.elapsed() >= 50) {
                QApplication::processEvents();
                events.restart();
                if (progress.wasCanceled())
                    return;
            }
        }
    } catch (const reports::ReportError& error) {
        progress.close();
        data::showMessage({u"Uyarı"_s, error.message(), data::MessageIcon::Warning});
        return;
    }
    progress.close();
    reports::ReportPreview preview(std::move(layout), parent);
    preview.setRowsExport([this](const QString& path) {
        if (path.endsWith(u".xlsx"_s, Qt::CaseInsensitive)) {
            exportRowsSpreadsheet(path);
        } else {
            exportRowsCsv(path);
        }
    });
    ui::runModal(preview);
}

namespace {

// The report datasets by their names as templates write them.
QString datasetName(const QString& lowerCase) {
    for (const QString& name : {u"Fr_Firma"_s, u"Fr_Rapor_Ust"_s, u"Fr_Rapor_Alt"_s, u"Fr_FU"_s,
                                u"Fr_FT"_s, u"Fr_Rapor"_s}) {
        if (name.toLower() == lowerCase)
            return name;
    }
    return lowerCase;
}

} // namespace

void TFrm_DataModule_Rapor::showDesigner(QWidget* parent) {
    reports::designer::DesignerSetup setup;
    for (auto it = m_datasets.cbegin(); it != m_datasets.cend(); ++it) {
        if (!it.value())
            continue;
        reports::designer::DataSource source{datasetName(it.key()), {}};
        for (const db::Field& field : it.value()->fields())
            source.fields.push_back({field.name, reports::designer::captionOfField(field.name)});
        setup.datasets.push_back(std::move(source));
    }
    std::sort(setup.datasets.begin(), setup.datasets.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    setup.folder = data::reportFolder();
    setup.chooseFile = m_chooseFile;
    setup.preview = [this](const reports::ReportTemplate& edited, QWidget* owner) {
        // The preview runs the template as it stands in the designer; the module's own
        // template comes back afterwards.
        const auto loaded = m_report;
        const QString missing = m_missingFile;
        m_report = std::make_shared<reports::ReportTemplate>(edited);
        m_missingFile.clear();
        showReport(owner);
        m_report = loaded;
        m_missingFile = missing;
    };
    reports::designer::ReportDesigner designer(*m_report, m_fileName, std::move(setup), parent);
    ui::runModal(designer);
    const QString saved = designer.document().fileName();
    if (!saved.isEmpty() && QFileInfo::exists(saved)) {
        try {
            loadFromFile(saved);
        } catch (const reports::ReportError&) {
            // Written by the designer a moment ago; a failure here leaves the report empty.
        }
    }
}

void TFrm_DataModule_Rapor::designFile(const QString& path, QWidget* parent) {
    try {
        loadFromFile(path);
    } catch (const reports::ReportError& error) {
        data::showMessage({u"Uyarı"_s, error.message(), data::MessageIcon::Warning});
        return;
    }
    showDesigner(parent);
}
