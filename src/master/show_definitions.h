#pragma once

class QWidget;
class TFrm_DataModule;
class TFrm_DataModule_Firma;

namespace master {

// The show routines of the definition lists and group trees: each creates its screen,
// shows it modally and frees it when it closes. Callers check rights themselves where
// they must (the document entry screen checks "Ekle" before its lists).
void showDepoTipi(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent);
void showDepo(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent);
void showIslemTipi(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent);
void showUretici(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent);
void showUrunTipi(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent);
void showMarka(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent);
void showBirim(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent);
void showRaf(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent);
void showSarfyeri(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent);
void showStokGrup(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent);
void showCariGrup(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent);

} // namespace master
