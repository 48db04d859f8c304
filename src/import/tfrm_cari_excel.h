#pragma once

#include "import/import_screen.h"

class TFrm_DataModule;

// The account import screen: one new account per row of a workbook, in the account group
// chosen in the tree, all rows in one transaction (Tr_Edit1) or none.
class TFrm_Cari_Excel : public import::CardImportScreen {
    Q_OBJECT
public:
    explicit TFrm_Cari_Excel(TFrm_DataModule& company, QWidget* parent = nullptr);
};
