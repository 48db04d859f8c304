/*
 * Runs the print and design commands of the list screens and the stock list's label printing.
 * listFormFile and labelFormFile give template names relative to the report folder. Each command
 * binds its datasets first and then loads and previews the template or opens the designer. List
 * forms bind the company row as Fr_Firma and the screen's rows as Fr_Rapor_Ust. Labels bind the
 * rows as Fr_FU and the definitions table as Fr_FT. Every binding also sets the company's number
 * settings.
 */
#include "reports/print/list_print.h"

#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "reports/print/document_print.h"
#include "reports/print/tfrm_datamodule_rapor.h"

using namespace Qt::StringLiterals;

namespace reports {

// StockStatus breaks out of the switch to the final return. That return also covers any value
// outside the four enumerators, so a name is always returned.
QString listFormFile(ListForm form) {
    switch (form) {
    case ListForm::DocumentList:
        return u"StokFis.dsr"_s;
    case ListForm::MovementList:
        return u"StokHareket.dsr"_s;
    case ListForm::ExpiryList:
        return u"SonKullanma.dsr"_s;
    case ListForm::StockStatus:
        break;
    }
    return u"Stok.dsr"_s;
}

namespace {

// Only two names are bound here. The document lines' name Fr_Rapor_Alt is left as an earlier
// binding set it.
void bindList(TFrm_DataModule_Rapor& module, TFrm_DataModule_Firma& master,
              TFrm_DataModule& company, db::Dataset& rows) {
    module.bindDataset(u"Fr_Firma"_s, &master.Tbl_Firmalar);
    module.bindDataset(u"Fr_Rapor_Ust"_s, &rows);
    module.setNumberSettings(companyNumberSettings(company));
}

void bindLabels(TFrm_DataModule_Rapor& module, TFrm_DataModule& company, db::Dataset& rows) {
    module.bindDataset(u"Fr_FU"_s, &rows);
    // The definitions table is opened only when it is closed, so an open table keeps its current
    // row.
    if (!company.Tbl_Tanimlar.isOpen())
        company.Tbl_Tanimlar.open();
    module.bindDataset(u"Fr_FT"_s, &company.Tbl_Tanimlar);
    module.setNumberSettings(companyNumberSettings(company));
}

} // namespace

void previewList(TFrm_DataModule_Rapor& module, TFrm_DataModule_Firma& master,
                 TFrm_DataModule& company, db::Dataset& rows, ListForm form, QWidget* parent) {
    bindList(module, master, company, rows);
    loadAndPreview(module, listFormFile(form), parent);
}

void designList(TFrm_DataModule_Rapor& module, TFrm_DataModule_Firma& master,
                TFrm_DataModule& company, db::Dataset& rows, ListForm form, QWidget* parent) {
    bindList(module, master, company, rows);
    module.designFile(TFrm_DataModule_Rapor::reportPath(listFormFile(form)), parent);
}

// The name is relative to the report folder; reportPath adds the folder.
QString labelFormFile() {
    return u"Barkod/Barkod1.dsr"_s;
}

void previewLabels(TFrm_DataModule_Rapor& module, TFrm_DataModule& company, db::Dataset& rows,
                   QWidget* parent) {
    bindLabels(module, company, rows);
    loadAndPreview(module, labelFormFile(), parent);
}

void designLabels(TFrm_DataModule_Rapor& module, TFrm_DataModule& company, db::Dataset& rows,
                  QWidget* parent) {
    bindLabels(module, company, rows);
    module.designFile(TFrm_DataModule_Rapor::reportPath(labelFormFile()), parent);
}

} // namespace reports
