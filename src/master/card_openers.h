#pragma once

#include <QtGlobal>

class QWidget;
class TFrm_DataModule;
class TFrm_DataModule_Firma;

namespace master {

struct CardDescription;

// The ways a card is opened. Each prepares the card's dataset, shows the card modally and
// frees it. None checks a right and none re-reads a list: runCardCommand does both for the
// lists, the other callers what they must.

// All rows read, a new row (key from the table's generator) posted at once, empty, inside
// Tr_Edit1; the card editable.
void newCard(const CardDescription& card, TFrm_DataModule_Firma& master, TFrm_DataModule& company,
             QWidget* parent);

// The one row `id`, editable. A row deleted by another copy of the program since the list
// was read is answered with "Kayıt bulunumadı !" and nothing opens: on an empty card
// whatever is typed would become a new card. True when the card was shown.
bool changeCard(const CardDescription& card, TFrm_DataModule_Firma& master,
                TFrm_DataModule& company, qint64 id, QWidget* parent);

// The one row `id` in datasets that refuse changes of existing rows, the card in inspect
// mode; the datasets may be changed again afterwards. A vanished row is answered as by
// changeCard. True when the card was shown.
bool inspectCard(const CardDescription& card, TFrm_DataModule_Firma& master,
                 TFrm_DataModule& company, qint64 id, QWidget* parent);

// A new row holding every column of `sourceId` but the key, with what the card takes along,
// posted inside Tr_Edit1 and left in edit state, the card editable: the copy stays only if
// the card saves. Only the source row is read, not every row before it, so that a company
// of a hundred thousand cards copies at once. A source that no longer exists is answered
// with "Kayıt bulunamadı !". True when the card was shown.
bool copyCard(const CardDescription& card, TFrm_DataModule_Firma& master, TFrm_DataModule& company,
              qint64 sourceId, QWidget* parent);

} // namespace master
