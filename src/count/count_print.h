#pragma once

#include <QString>

class QWidget;
class TFrm_DataModule;
class TFrm_DataModule_Firma;
class TFrm_DataModule_Rapor;

namespace db {
class Transaction;
}

namespace count {

// The two printed count sheets and their templates under "Rapor/".
enum class CountForm {
    Filled, // the counted quantities with the expected balances and differences
    Paper,  // the cards to count with an empty column to write the counts into
};
QString countFormFile(CountForm form); // "Sayim.dsr", "SayimBos.dsr"

// Prints a sheet through the report module: Fr_Firma the signed-in company's row,
// Fr_Rapor_Ust the sheet (SAYIM_NO, DEPO_ADI, TARIH, ACIKLAMA, DURUM_ADI), Fr_Rapor_Alt
// its rows by card code; then the template is loaded and previewed.
void previewCountSheet(TFrm_DataModule_Rapor& module, TFrm_DataModule_Firma& master,
                       TFrm_DataModule& company, db::Transaction& transaction, qint64 sheetId,
                       CountForm form, QWidget* parent);

} // namespace count
