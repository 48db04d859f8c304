#include "reports/print/tfrm_datamodule_rapor.h"

#include "data/messages.h"
#include "data/paths.h"
#include "db/dataset.h"
#include "reports/engine/dataset_row_reader.h"
#include "reports/engine/report_error.h"
#include "reports/engine/template_file.h"
#include "reports/print/report_preview.h"
#include "ui/modal_runner.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>

#include <vector>

using namespace Qt::StringLiterals;

TFrm_DataModule_Rapor::TFrm_DataModule_Rapor(QObject* parent)
    : QObject(parent)
    , m_report(std::make_shared<reports::ReportTemplate>()) {
    setObjectName(u"TFrm_DataModule_Rapor"_s);
}

TFrm_DataModule_Rapor::~TFrm_DataModule_Rapor() = default;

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
    return runner.run(report);
}

void TFrm_DataModule_Rapor::showReport(QWidget* parent) {
    QProgressDialog progress(u"Rapor hazırlanıyor..."_s, u"Vazgeç"_s, 0, 0, parent);
    progress.setWindowTitle(u"Rapor"_s);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    reports::PageModel model;
    try {
        model = prepare([&progress](int pages) {
            progress.setLabelText(u"Rapor hazırlanıyor... %1 sayfa"_s.arg(pages));
            QApplication::processEvents();
            return !progress.wasCanceled();
        });
    } catch (const reports::ReportCancelled&) {
        return;
    } catch (const reports::ReportError& error) {
        progress.close();
        data::showMessage({u"Uyarı"_s, error.message(), data::MessageIcon::Warning});
        return;
    }
    progress.close();
    reports::ReportPreview preview(std::move(model), parent);
    ui::runModal(preview);
}
