/*
 * Opens stock cards in four modes by handing CardDescription::stock() to the shared card openers,
 * which report whether the card was shown. It also shows the picture of a list's current row in a
 * modal viewer.
 */
#include "master/stock_card_openers.h"

#include "master/card_description.h"
#include "master/card_openers.h"
#include "master/tfrm_resim_goster.h"
#include "ui/modal_runner.h"

namespace master {

void newStockCard(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent) {
    newCard(CardDescription::stock(), master, company, parent);
}

bool changeStockCard(TFrm_DataModule_Firma& master, TFrm_DataModule& company, qint64 stokId,
                     QWidget* parent) {
    return changeCard(CardDescription::stock(), master, company, stokId, parent);
}

bool inspectStockCard(TFrm_DataModule_Firma& master, TFrm_DataModule& company, qint64 stokId,
                      QWidget* parent) {
    return inspectCard(CardDescription::stock(), master, company, stokId, parent);
}

bool copyStockCard(TFrm_DataModule_Firma& master, TFrm_DataModule& company, qint64 sourceStokId,
                   QWidget* parent) {
    return copyCard(CardDescription::stock(), master, company, sourceStokId, parent);
}

void showPicture(db::Dataset& list, QWidget* parent) {
    // The viewer lives on the stack, so it is freed as soon as runModal returns and the function
    // ends.
    TFrm_Resim_Goster viewer(list, parent);
    ui::runModal(viewer);
}

} // namespace master
