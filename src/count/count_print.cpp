/*
 * Prints a count sheet. Two datasets are opened in the caller's transaction: the sheet's header
 * row and all of its rows, fetched in full. They are bound with the company row to the report
 * module's named sources, and then the template is previewed. The scope guard is set up before any
 * binding, so the two local bindings are cleared however the call ends, including by an exception
 * from the preview.
 */
#include "count/count_print.h"

#include "count/count_sheet.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "db/dataset.h"
#include "reports/print/document_print.h"
#include "reports/print/tfrm_datamodule_rapor.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace count {

QString countFormFile(CountForm form) {
    return form == CountForm::Paper ? u"SayimBos.dsr"_s : u"Sayim.dsr"_s;
}

void previewCountSheet(TFrm_DataModule_Rapor& module, TFrm_DataModule_Firma& master,
                       TFrm_DataModule& company, db::Transaction& transaction, qint64 sheetId,
                       CountForm form, QWidget* parent) {
    db::Dataset header(transaction);
    header.setSelectSql(sheetHeaderSelectSql());
    header.setParam(u"SAYIM_ID"_s, sheetId);
    header.open();
    db::Dataset rows(transaction);
    // The paper form lists every card to count, whether from the sheet's lines or from a non-zero
    // balance. The filled form lists the sheet's own lines by card code, with balances and
    // differences.
    rows.setSelectSql(form == CountForm::Paper ? paperListSelectSql()
                                               : linesSelectSql(LineOrder::ByCode));
    rows.setParam(u"SAYIM_ID"_s, sheetId);
    rows.open();
    rows.fetchAll();

    // The two datasets go with this call: the module must not keep pointing at them.
    const auto unbind = qScopeGuard([&module] {
        module.bindDataset(u"Fr_Rapor_Ust"_s, nullptr);
        module.bindDataset(u"Fr_Rapor_Alt"_s, nullptr);
    });
    module.bindDataset(u"Fr_Firma"_s, &master.Tbl_Firmalar);
    module.bindDataset(u"Fr_Rapor_Ust"_s, &header);
    module.bindDataset(u"Fr_Rapor_Alt"_s, &rows);
    module.setNumberSettings(reports::companyNumberSettings(company));
    reports::loadAndPreview(module, countFormFile(form), parent);
}

} // namespace count
