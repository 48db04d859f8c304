/*
 * Connects the document forms to the company's datasets and opens either the preview or the
 * designer. bindDocument registers the three dataset names and the company's number settings in
 * the report module. Both previewDocument and designDocument bind before the form file is loaded
 * from the report folder. storeAndRereadDocument is a separate step that does not call the module.
 */
#include "reports/print/document_print.h"

#include "data/messages.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "reports/model/report_error.h"
#include "reports/print/tfrm_datamodule_rapor.h"

using namespace Qt::StringLiterals;

namespace reports {

void bindDocument(TFrm_DataModule_Rapor& module, TFrm_DataModule_Firma& master,
                  TFrm_DataModule& company) {
    module.bindDataset(u"Fr_Firma"_s, &master.Tbl_Firmalar);
    module.bindDataset(u"Fr_Rapor_Ust"_s, &company.Tbl_Islem);
    module.bindDataset(u"Fr_Rapor_Alt"_s, &company.Tbl_Islem_Satir);
    module.setNumberSettings(companyNumberSettings(company));
}

void storeAndRereadDocument(TFrm_DataModule& company) {
    db::Dataset& header = company.Tbl_Islem;
    db::Dataset& lines = company.Tbl_Islem_Satir;
    // A closed or empty header has nothing to store or re-read, so the lines are left alone too.
    if (header.isOpen() && !header.isEmpty()) {
        const bool editing = header.state() == db::Dataset::State::Edit ||
                             header.state() == db::Dataset::State::Insert;
        // The edit state is read before post. Post ends editing, and this flag is what lets the
        // header return to editing at the end.
        if (editing)
            header.post();
        header.refreshRow();
        if (lines.isOpen()) {
            // Lines still in browse state have nothing pending. Lines in any other state are
            // posted before fullRefresh.
            if (lines.state() != db::Dataset::State::Browse)
                lines.post();
            lines.fullRefresh();
        }
        if (editing)
            header.edit();
    }
}

void loadAndPreview(TFrm_DataModule_Rapor& module, const QString& templateFile, QWidget* parent) {
    // Only a ReportError is caught. It ends the call before showReport, so a template that failed
    // to load is never previewed. Other exceptions pass to the caller.
    try {
        module.loadFromFile(TFrm_DataModule_Rapor::reportPath(templateFile));
    } catch (const ReportError& error) {
        data::showMessage({u"Uyarı"_s, error.message(), data::MessageIcon::Warning});
        return;
    }
    module.showReport(parent);
}

void previewDocument(TFrm_DataModule_Rapor& module, TFrm_DataModule_Firma& master,
                     TFrm_DataModule& company, DocumentForm form, QWidget* parent) {
    bindDocument(module, master, company);
    loadAndPreview(module, documentFormFile(form), parent);
}

void designDocument(TFrm_DataModule_Rapor& module, TFrm_DataModule_Firma& master,
                    TFrm_DataModule& company, DocumentForm form, QWidget* parent) {
    bindDocument(module, master, company);
    // The designer receives the same path that the preview loads, built by reportPath from the
    // form's file name.
    module.designFile(TFrm_DataModule_Rapor::reportPath(documentFormFile(form)), parent);
}

} // namespace reports
