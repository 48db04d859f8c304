#pragma once

#include "import/import_dialog.h"

class QSpinBox;
class TFrm_DataModule;

namespace import {
class ColumnNumberEdit;
}

// The line import screen: adds a line to the document open in the entry screen for every
// row of a workbook whose stock code names a card, with the row's quantity and unit price.
// In a company that follows lots it also asks for the columns of "Lot No" and "Son
// Kullanma", which the lines of the cards following them take. The lines join the
// document's open edit; the document's "Kaydet" keeps them.
class TFrm_Islem_Excel : public import::ImportDialog {
    Q_OBJECT
public:
    explicit TFrm_Islem_Excel(TFrm_DataModule& company, QWidget* parent = nullptr);

    import::ColumnNumberEdit* codeColumn() const { return m_code;
} import::ColumnNumberEdit* quantityColumn() const {
    return m_quantity;
}
import::ColumnNumberEdit* priceColumn() const { return m_price;
}
// Null in a company that follows no lots.
import::ColumnNumberEdit* lotColumn() const { return m_lot;
}
import::ColumnNumberEdit* expiryColumn() const { return m_expiry;
}
QSpinBox* firstRowEditor() const {
    return m_firstRow;
}
QSpinBox* lastRowEditor() const {
    return m_lastRow;
}

void aktar();
void onizle();

private:
TFrm_DataModule& m_company;
import::ColumnNumberEdit* m_code = nullptr;
import::ColumnNumberEdit* m_quantity = nullptr;
import::ColumnNumberEdit* m_price = nullptr;
import::ColumnNumberEdit* m_lot = nullptr;
import::ColumnNumberEdit* m_expiry = nullptr;
QSpinBox* m_firstRow = nullptr;
QSpinBox* m_lastRow = nullptr;
}
;
