#include "reports/print/list_print.h"

#include "data/tfrm_datamodule_firma.h"
#include "reports/print/document_print.h"
#include "reports/print/tfrm_datamodule_rapor.h"

using namespace Qt::StringLiterals;

namespace reports {

QString listFormFile(ListForm form) {
    switch (form) {
    case ListForm::DocumentList:
        return u"StokFis.dsr"_s;
    case ListForm::MovementList:
        return u"StokHareket.dsr"_s;
    case ListForm::StockStatus:
        break;
    }
    return u"Stok.dsr"_s;
}

void previewList(TFrm_DataModule_Rapor& module, TFrm_DataModule_Firma& master,
                 TFrm_DataModule& company, db::Dataset& rows, ListForm form, QWidget* parent) {
    module.bindDataset(u"Fr_Firma"_s, &master.Tbl_Firmalar);
    module.bindDataset(u"Fr_Rapor_Ust"_s, &rows);
    module.setNumberSettings(companyNumberSettings(company));
    loadAndPreview(module, listFormFile(form), parent);
}

} // namespace reports
