/*
 * Prepares the shared report module for a place's template and then hands it the template file,
 * either to preview or to open in the designer. Both entry points run the same binding step first.
 * For the label place, the label queue's pending row is posted and re-read, and the queue and the
 * settings table are bound under their report names. The company's number settings are set for
 * every place. Before loading, the stored path is resolved against this installation.
 */
#include "reports/templates/template_print.h"

#include "data/messages.h"
#include "data/paths.h"
#include "data/shipped_reports.h"
#include "data/tfrm_datamodule.h"
#include "reports/model/report_error.h"
#include "reports/print/document_print.h"
#include "reports/print/tfrm_datamodule_rapor.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace reports {

// Opening reads fresh rows, so there is nothing to post or re-read and the function returns at
// once.
void storeAndRereadLabelQueue(TFrm_DataModule& company) {
    db::Dataset& queue = company.Tbl_Barkod;
    if (!queue.isOpen()) {
        queue.open();
        return;
    }
    // post() runs only outside Browse, when a row is being edited or appended; fullRefresh then
    // re-reads every row so the posted values show.
    if (queue.state() != db::Dataset::State::Browse)
        queue.post();
    queue.fullRefresh();
}

QString templateFileOnThisComputer(const QString& storedPath) {
    if (QFileInfo::exists(storedPath))
        return storedPath;
    // Either separator: the path may have been stored on another system.
    const QStringList parts =
        storedPath.split(QRegularExpression(u"[/\\\\]"_s), Qt::SkipEmptyParts);
    // Example: "D:/Eski/Rapor/Barkod/etiket.dsr" splits into parts ending Rapor, Barkod,
    // etiket.dsr, and the folder names match ignoring case; a path with fewer than three parts, or
    // another folder, is kept as stored.
    if (parts.size() < 3 || parts[parts.size() - 3].compare(u"Rapor"_s, Qt::CaseInsensitive) != 0 ||
        parts[parts.size() - 2].compare(u"Barkod"_s, Qt::CaseInsensitive) != 0)
        return storedPath;
    const QString here = data::findFileIgnoringCase(
        data::joinPath(data::reportFolder(), u"Barkod"_s), parts.constLast());
    // When the lookup finds no regular file, the stored path is kept.
    return QFileInfo(here).isFile() ? here : storedPath;
}

namespace {

// The posting step and the bindings of the place's templates.
void bindTemplateData(TFrm_DataModule_Rapor& module, TFrm_DataModule& company, int place) {
    // Other places bind no datasets here; only the number settings below apply to them.
    if (place == data::labelTemplatePlace) {
        storeAndRereadLabelQueue(company);
        module.bindDataset(u"Fr_FU"_s, &company.Tbl_Barkod);
        // The settings table is opened on demand and left open afterwards.
        if (!company.Tbl_Tanimlar.isOpen())
            company.Tbl_Tanimlar.open();
        module.bindDataset(u"Fr_FT"_s, &company.Tbl_Tanimlar);
    }
    module.setNumberSettings(companyNumberSettings(company));
}

} // namespace

void previewTemplate(TFrm_DataModule_Rapor& module, TFrm_DataModule& company, int place,
                     const QString& templatePath, QWidget* parent) {
    bindTemplateData(module, company, place);
    // Only loading is guarded: a ReportError ends in a warning and no report is shown, while
    // showReport runs outside the try.
    try {
        module.loadFromFile(templateFileOnThisComputer(templatePath));
    } catch (const ReportError& error) {
        data::showMessage({u"Uyarı"_s, error.message(), data::MessageIcon::Warning});
        return;
    }
    module.showReport(parent);
}

void designTemplate(TFrm_DataModule_Rapor& module, TFrm_DataModule& company, int place,
                    const QString& templatePath, QWidget* parent) {
    bindTemplateData(module, company, place);
    module.designFile(templateFileOnThisComputer(templatePath), parent);
}

} // namespace reports
