#pragma once

#include <QString>

class QWidget;
class TFrm_DataModule;
class TFrm_DataModule_Firma;
class TFrm_DataModule_Rapor;

namespace db {
class Dataset;
}

namespace reports {

// The templates of the list screens' "Yazdır" under "Rapor/".
enum class ListForm { DocumentList, MovementList, StockStatus, ExpiryList };
// "StokFis.dsr", "StokHareket.dsr", "Stok.dsr", "SonKullanma.dsr"
QString listFormFile(ListForm form);

// "Yazdır" of a list screen: Fr_Firma the signed-in company's row, Fr_Rapor_Ust the list's
// result rows as the screen shows them (none before the first search), then the list's
// template is loaded and previewed. "Baslangic" and "Bitis" are what the module's variable
// resolver answers.
void previewList(TFrm_DataModule_Rapor& module, TFrm_DataModule_Firma& master,
                 TFrm_DataModule& company, db::Dataset& rows, ListForm form, QWidget* parent);

// "Barkod Yazdır" of the stock list: labels for the cards the list shows, Fr_FU the list's
// rows and Fr_FT the company's general settings, through "Rapor/Barkod/Barkod1.dsr".
QString labelFormFile(); // "Barkod/Barkod1.dsr"
void previewLabels(TFrm_DataModule_Rapor& module, TFrm_DataModule& company, db::Dataset& rows,
                   QWidget* parent);

// "Çıktı Tasarla" of the list screens and "Barkod Çıktı Tasarla" of the stock list: the
// bindings and template of their print command, then the designer.
void designList(TFrm_DataModule_Rapor& module, TFrm_DataModule_Firma& master,
                TFrm_DataModule& company, db::Dataset& rows, ListForm form, QWidget* parent);
void designLabels(TFrm_DataModule_Rapor& module, TFrm_DataModule& company, db::Dataset& rows,
                  QWidget* parent);

} // namespace reports
