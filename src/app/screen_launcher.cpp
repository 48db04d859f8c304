/*
 * Most routines make their screen on the stack, run it through ui::runModal, and let it be
 * destroyed when the routine returns. The definition screens and the label screen are handed to
 * their own show routines. The stock list and the stock status report get callbacks that open a
 * stock's movements over them. The stock and account lists get callbacks that open the import
 * screens. Only showSignIn passes the modal result back.
 */
#include "app/screen_launcher.h"

#include "count/tfrm_sayim.h"
#include "documents/show_movements.h"
#include "documents/tfrm_giris_cikis.h"
#include "import/show_imports.h"
#include "master/show_definitions.h"
#include "master/tfrm_cari_liste.h"
#include "master/tfrm_stok_liste.h"
#include "reports/labels/show_labels.h"
#include "reports/status/tfrm_envanter.h"
#include "signin/tfrm_firma_degistir.h"
#include "signin/tfrm_firma_tanimlari.h"
#include "signin/tfrm_giris.h"
#include "signin/tfrm_kullanici.h"
#include "ui/modal_runner.h"

#include <utility>

namespace app {

int showSignIn(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
               std::function<void()> openMainWindow, const QString& companyCode,
               const QString& userName) {
    // Not made the application's main window: it has no parent and closes before the
    // main window's message loop runs.
    TFrm_Giris screen(master, company, std::move(openMainWindow));
    // The user name is passed on only together with a company code; an empty code leaves the
    // screen as it opened.
    if (!companyCode.isEmpty())
        screen.fillIn(companyCode, userName);
    // The window's result goes back to the caller.
    return ui::runModal(screen);
}

void showCompanySwitch(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent) {
    TFrm_Firma_Degistir screen(master, company, parent);
    ui::runModal(screen);
}

void showUsers(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent) {
    TFrm_Kullanici screen(master, company, parent);
    ui::runModal(screen);
}

void showCompanyDefinitions(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                            QWidget* parent) {
    TFrm_Firma_Tanimlari screen(master, company, parent);
    ui::runModal(screen);
}

void showDefinitionScreen(DefinitionScreen screen, TFrm_DataModule_Firma& master,
                          TFrm_DataModule& company, QWidget* parent) {
    // Each of the nine enumerators has its case, and each case returns that routine's void call.
    switch (screen) {
    case DefinitionScreen::Depo:
        return master::showDepo(master, company, parent);
    case DefinitionScreen::UrunGrubu:
        return master::showStokGrup(master, company, parent);
    case DefinitionScreen::CariGrup:
        return master::showCariGrup(master, company, parent);
    case DefinitionScreen::Uretici:
        return master::showUretici(master, company, parent);
    case DefinitionScreen::UrunTipi:
        return master::showUrunTipi(master, company, parent);
    case DefinitionScreen::Marka:
        return master::showMarka(master, company, parent);
    case DefinitionScreen::Birim:
        return master::showBirim(master, company, parent);
    case DefinitionScreen::Raf:
        return master::showRaf(master, company, parent);
    case DefinitionScreen::SarfYeri:
        return master::showSarfyeri(master, company, parent);
    }
}

void showStockList(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent) {
    TFrm_Stok_Liste screen(master, company, parent);
    // The lambda captures master, company and screen by reference; these hold only while screen
    // exists. The movements open with the list as parent.
    screen.setMovementOpener([&](const QString& stokKodu, const QString& stokAdi) {
        documents::showMovementsOfStock(master, company, stokKodu, stokAdi, &screen);
    });
    // The import screen opens over the widget the list passes in, not over the list itself.
    screen.setImportOpener([&](QWidget* over) { import::showStockImport(company, over); });
    ui::runModal(screen);
}

void showAccountList(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent) {
    TFrm_Cari_Liste screen(master, company, parent);
    screen.setImportOpener([&](QWidget* over) { import::showAccountImport(company, over); });
    ui::runModal(screen);
}

void showDocumentList(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent) {
    TFrm_Giris_Cikis screen(master, company, parent);
    ui::runModal(screen);
}

void showStockStatusReport(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                           QWidget* parent) {
    // Here master and company are captured by name, and the parent comes in as `over` from the
    // report.
    TFrm_Envanter screen(
        master, company,
        [&master, &company](const QString& stokKodu, const QString& stokAdi, QWidget* over) {
            documents::showMovementsOfStock(master, company, stokKodu, stokAdi, over);
        },
        parent);
    ui::runModal(screen);
}

void showLabelPrinting(TFrm_DataModule& company, QWidget* parent) {
    // The label screen needs only the company data module.
    reports::showLabelScreen(company, parent);
}

void showStockCount(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent) {
    TFrm_Sayim screen(master, company, parent);
    ui::runModal(screen);
}

} // namespace app
