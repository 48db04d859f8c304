#pragma once

#include "import/import_screen.h"

class TFrm_DataModule;

// The stock import screen: creates stock cards from the rows of a workbook, or updates the
// card whose code a row names when "Stok Kodu Kontrolü Yapılacak." is ticked, all rows in
// one transaction (Tr_Edit1) or none.
class TFrm_Stok_Excel : public import::CardImportScreen {
    Q_OBJECT
public:
    explicit TFrm_Stok_Excel(TFrm_DataModule& company, QWidget* parent = nullptr);
};
