#pragma once

#include <QString>

class QWidget;
class TFrm_DataModule;
class TFrm_DataModule_Firma;

namespace history {

// "Değişiklik Geçmişi" for administrators: others are refused with the program's
// administrator message and nothing opens.
void showChangeHistory(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent);

// The history of one record ("Geçmiş" on a document, stock card or account): `table` is
// ISLEM, STOK or CARI, `caption` what the window title adds (the document number, the
// code). Administrators only, as above.
void showRecordHistory(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                       const QString& table, qint64 id, const QString& caption, QWidget* parent);

} // namespace history
