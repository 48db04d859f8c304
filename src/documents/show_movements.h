#pragma once

#include <QString>

class QWidget;
class TFrm_DataModule;
class TFrm_DataModule_Firma;

namespace documents {

// The show routines of the movement list "Ürün Hareket Listesi". Each creates the screen,
// shows it modally and frees it when it closes.

// As opened from the main window's "Hareketler": empty filters, nothing searched yet. The
// caller marks the movement list as a report source first (reports::setMarked), so its
// dates print as "Baslangic" and "Bitis" while it is open.
void showMovementList(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent);

// As opened for one stock from another screen's current row (the stock list's "Ürün
// Hareket", the stock status report's movement button): the product code and name filters
// preset to `stokKodu` and `stokAdi` and searched at once. Not marked as a report source.
void showMovementsOfStock(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                          const QString& stokKodu, const QString& stokAdi, QWidget* parent);

} // namespace documents
