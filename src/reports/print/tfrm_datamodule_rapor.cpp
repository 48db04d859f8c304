/*
 * Joins the render library's report module to the program's preview and designer screens.
 * showReport lays out the report only up to its first page behind a cancellable progress dialog,
 * then hands the unfinished layout to a modal preview that lays out the rest. showDesigner fills
 * the designer's data tree from the bound datasets and, once it closes, reloads the file it saved.
 * designFile loads a template and then opens the designer. The first module constructed is the one
 * instance() returns until that module is destroyed.
 */
#include "reports/print/tfrm_datamodule_rapor.h"

#include "data/messages.h"
#include "data/paths.h"
#include "db/dataset.h"
#include "db/error.h"
#include "reports/designer/report_designer.h"
#include "reports/model/report_error.h"
#include "reports/print/report_preview.h"
#include "ui/modal_runner.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProgressDialog>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// One user-interface thread makes, uses and frees the modules.
TFrm_DataModule_Rapor* programModule = nullptr;

} // namespace

TFrm_DataModule_Rapor::TFrm_DataModule_Rapor(QObject* parent)
    : reports::ReportModule(parent) {
    setObjectName(u"TFrm_DataModule_Rapor"_s);
    // Only the first module registers itself; one made while it lives is never reached through
    // instance().
    if (!programModule)
        programModule = this;
}

TFrm_DataModule_Rapor::~TFrm_DataModule_Rapor() {
    // Only the registered module clears the pointer, so freeing any other module leaves instance()
    // working.
    if (programModule == this)
        programModule = nullptr;
}

TFrm_DataModule_Rapor& TFrm_DataModule_Rapor::instance() {
    if (!programModule)
        throw reports::ReportError(u"Rapor modülü oluşturulmamış."_s);
    return *programModule;
}

void TFrm_DataModule_Rapor::showReport(QWidget* parent) {
    QProgressDialog progress(u"Rapor hazırlanıyor..."_s, u"Vazgeç"_s, 0, 0, parent);
    progress.setWindowTitle(u"Rapor"_s);
    progress.setWindowModality(Qt::WindowModal);
    // With a 0..0 range the dialog is a busy indicator, and it appears only if the first page
    // takes longer than half a second.
    progress.setMinimumDuration(500);
    std::unique_ptr<reports::ReportLayout> layout;
    try {
        layout = startLayout();
        // Up to the first page here; the preview lays out the rest while it is open.
        QElapsedTimer events;
        events.start();
        // Events are processed at most once per 50 ms of stepping, so the window stays responsive
        // and Cancel is noticed without slowing each step; step() returning false means the layout
        // has finished.
        while (layout->finishedPages() == 0 && layout->step()) {
            if (events.elapsed() >= 50) {
                QApplication::processEvents();
                events.restart();
                // Returning here drops the partial layout with `layout`, and no preview opens.
                if (progress.wasCanceled())
                    return;
            }
        }
    } catch (const reports::ReportError& error) {
        progress.close();
        data::showMessage({u"Uyarı"_s, error.message(), data::MessageIcon::Warning});
        return;
    } catch (const db::Error& error) {
        progress.close();
        data::showMessage({u"Uyarı"_s, error.message(), data::MessageIcon::Warning});
        return;
    }
    progress.close();
    // The preview takes ownership of the layout and lays out the remaining pages while it is open.
    reports::ReportPreview preview(std::move(layout), parent);
    preview.setRowsExport([this](const QString& path) {
        // The suffix chooses the writer, letter case ignored: "Liste.XLSX" goes to the spreadsheet
        // export, and any other name goes to CSV.
        if (path.endsWith(u".xlsx"_s, Qt::CaseInsensitive)) {
            exportRowsSpreadsheet(path);
        } else {
            exportRowsCsv(path);
        }
    });
    ui::runModal(preview);
}

void TFrm_DataModule_Rapor::showDesigner(QWidget* parent) {
    reports::designer::DesignerSetup setup;
    // Each bound dataset becomes a data source listing its field names, each with its caption.
    for (const auto& [name, dataset] : boundDatasets()) {
        reports::designer::DataSource source{name, {}};
        for (const db::Field& field : dataset->fields())
            source.fields.push_back({field.name, reports::designer::captionOfField(field.name)});
        setup.datasets.push_back(std::move(source));
    }
    // Sorting by name keeps the data tree in the same order whatever order the datasets were bound
    // in.
    std::sort(setup.datasets.begin(), setup.datasets.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    setup.folder = data::reportFolder();
    setup.chooseFile = m_chooseFile;
    setup.preview = [this](const reports::ReportTemplate& edited, QWidget* owner) {
        // The preview runs the template as it stands in the designer; the module's own
        // template comes back afterwards.
        withTemplate(edited, [&] { showReport(owner); });
    };
    reports::designer::ReportDesigner designer(report(), fileName(), std::move(setup), parent);
    ui::runModal(designer);
    const QString saved = designer.document().fileName();
    // The file is reloaded only if the designer's document names a file that exists, so the module
    // afterwards holds the template as it is on disk.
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
