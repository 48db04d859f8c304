/*
 * Both routines build the movement list screen as a local object, which is destroyed when the
 * routine returns; the stock routine presets the stock before running it.
 */
#include "documents/show_movements.h"

#include "documents/tfrm_hareket.h"
#include "ui/modal_runner.h"

namespace documents {

void showMovementList(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent) {
    TFrm_Hareket screen(master, company, parent);
    ui::runModal(screen);
}

void showMovementsOfStock(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                          const QString& stokKodu, const QString& stokAdi, QWidget* parent) {
    TFrm_Hareket screen(master, company, parent);
    screen.presetStock(stokKodu, stokAdi);
    ui::runModal(screen);
}

} // namespace documents
