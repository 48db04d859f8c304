#pragma once

class QWidget;
class TFrm_DataModule;

namespace import {

// The show routines of the three import screens: each creates its screen, shows it
// modally and frees it when it closes. None checks a right (the lists check "Ekle"
// before), and the document entry screen checks the transfer's destination before the
// line import.
void showStockImport(TFrm_DataModule& company, QWidget* parent);
void showAccountImport(TFrm_DataModule& company, QWidget* parent);
void showLineImport(TFrm_DataModule& company, QWidget* parent);

} // namespace import
