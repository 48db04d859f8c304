#pragma once

#include <QtGlobal>

class QWidget;
class TFrm_DataModule;
class TFrm_DataModule_Firma;

namespace db {
class Dataset;
}

namespace master {

// The ways the account card is opened (card_openers.h with CardDescription::account()).
// Each prepares company.Tbl_Cari_Kart, creates the
// card, shows it with ui::runModal and frees it. None checks a right (the callers do) and
// none re-reads a list (the callers do what they must).

// "Select * from CARI", a new row (key from GEN_CARI_ID) posted at once, empty, inside
// Tr_Edit1; the card editable.
void newAccountCard(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent);

// The one account, editable. An account deleted by another copy of the program since the
// list was read is answered with "Kayıt bulunumadı !" and no card is shown: on an empty card
// whatever is typed would become a new account. True when the card was shown.
bool changeAccountCard(TFrm_DataModule_Firma& master, TFrm_DataModule& company, qint64 cariId,
                       QWidget* parent);

// The one account, in a dataset that refuses changes of existing rows, the card in inspect
// mode (which makes the dataset modifiable again when it closes). A vanished account is
// answered as by changeAccountCard. True when the card was shown.
bool inspectAccountCard(TFrm_DataModule_Firma& master, TFrm_DataModule& company, qint64 cariId,
                        QWidget* parent);

// A new account holding every column of the source account but its key (only the source
// account is read), posted inside Tr_Edit1 and left in edit state, the card editable: the copy
// stays only if the card saves. A source account that no longer exists is answered with "Kayıt
// bulunamadı !".
void copyAccountCard(TFrm_DataModule_Firma& master, TFrm_DataModule& company, qint64 sourceCariId,
                     QWidget* parent);

// Re-reads an account list (rows of CARI with their ID) in full and goes back to the
// account that was current, or to the same place when that account is gone.
void rereadAccountRows(db::Dataset& list);

} // namespace master
