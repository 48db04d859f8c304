/*
 * Opens the change history screen, either unfiltered or preset to one record, after checking that
 * the current user in Tbl_Kullanicilar is an administrator; when the check fails, no screen is
 * built.
 */
#include "history/show_history.h"

#include "data/rights.h"
#include "data/tfrm_datamodule_firma.h"
#include "history/tfrm_degisiklik_gecmisi.h"
#include "ui/modal_runner.h"

namespace history {

void showChangeHistory(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent) {
    if (!data::checkAdministrator(master.Tbl_Kullanicilar))
        return;
    TFrm_Degisiklik_Gecmisi screen(company, parent);
    ui::runModal(screen);
}

void showRecordHistory(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                       const QString& table, qint64 id, const QString& caption, QWidget* parent) {
    if (!data::checkAdministrator(master.Tbl_Kullanicilar))
        return;
    TFrm_Degisiklik_Gecmisi screen(company, parent);
    // presetRecord must come before runModal, because the screen searches at once on its first
    // show only when a record is already preset.
    screen.presetRecord(table, id, caption);
    ui::runModal(screen);
}

} // namespace history
