#pragma once

#include <QtGlobal>

class QWidget;
class TFrm_DataModule;
class TFrm_DataModule_Firma;

namespace db {
class Dataset;
}

namespace master {

// The ways a stock card is opened (card_openers.h with CardDescription::stock()), for the
// stock picker, the document entry screen and the label queue. Each prepares
// company.Tbl_Stok_Kart (and for a copy Tbl_Stok_Barkod), shows the card modally and frees
// it. None checks rights (the callers do) and none re-reads a list; the card's "Kaydet"
// re-reads an open stock list itself.

// A new card, written at once, empty, inside Tr_Edit1.
void newStockCard(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent);
// The card `stokId`, editable. A card that no longer exists shows "Kayıt bulunumadı !"
// and nothing opens: both return whether the card was shown.
bool changeStockCard(TFrm_DataModule_Firma& master, TFrm_DataModule& company, qint64 stokId,
                     QWidget* parent);
// The card `stokId` for looking only: its rows cannot be changed and it cannot be saved.
bool inspectStockCard(TFrm_DataModule_Firma& master, TFrm_DataModule& company, qint64 stokId,
                      QWidget* parent);
// A new card with every column of `sourceStokId` but the key, and copies of its extra
// barcodes; they become permanent only through the card's "Kaydet".
bool copyStockCard(TFrm_DataModule_Firma& master, TFrm_DataModule& company, qint64 sourceStokId,
                   QWidget* parent);
// The picture of the current row of `list` (a list holding URUN_RESMI), modally.
void showPicture(db::Dataset& list, QWidget* parent);

} // namespace master
