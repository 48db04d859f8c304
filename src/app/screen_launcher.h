#pragma once

#include <QString>

#include <functional>

class QWidget;
class TFrm_DataModule;
class TFrm_DataModule_Firma;

namespace app {

// The show routines of the sign-in, company and user screens that the start-up and the
// main window open. Each creates its screen, shows it modally and frees it when it closes.
// They live apart so that the main window needs none of those screens' headers.

// The sign-in window; `openMainWindow` is called once the user is proven and the company's
// data file is open. Returns the window's result. A company code and user name, when given,
// are filled in instead of the remembered sign-in (after the first-run set-up).
int showSignIn(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
               std::function<void()> openMainWindow, const QString& companyCode = {},
               const QString& userName = {});
void showCompanySwitch(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent);
void showUsers(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent);
void showCompanyDefinitions(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                            QWidget* parent);

// The screens of the start page's "Genel Tanımlar" drop-down, in the order of its entries.
enum class DefinitionScreen {
    Depo,
    UrunGrubu,
    CariGrup,
    Uretici,
    UrunTipi,
    Marka,
    Birim,
    Raf,
    SarfYeri
};
void showDefinitionScreen(DefinitionScreen screen, TFrm_DataModule_Firma& master,
                          TFrm_DataModule& company, QWidget* parent);

// The stock list and the account list of the "Ürünler" and "Cari Hesaplar" commands.
void showStockList(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent);
void showAccountList(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent);
// The document list of the "Giriş/Çıkış" command.
void showDocumentList(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent);
// The stock status report of the "Rapor" command.
void showStockStatusReport(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                           QWidget* parent);
// The label screen of the "Barkod" command.
void showLabelPrinting(TFrm_DataModule& company, QWidget* parent);

// The stock count of the "Stok Sayımı" command.
void showStockCount(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent);

} // namespace app
