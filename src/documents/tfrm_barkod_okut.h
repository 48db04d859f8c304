#pragma once

#include "documents/barcode_lookup.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TFrm_DataModule;

// The barcode reader of the document entry screen: each code typed or scanned into
// "Barkod Kodu :" and ended with Enter adds its line to the document current in
// Tbl_Islem, "Miktar :" times the barcode's multiplier. A hand scanner types a code and
// Enter faster than anyone reads a message, so a code that adds nothing only beeps and
// says so in a note on the reader; the next scan goes on at once. The code field is
// emptied after every read and keeps the focus; "Miktar :" keeps its value. A read the
// database or a wrong quantity stops leaves the code in the field.
class TFrm_Barkod_Okut : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_Barkod_Okut(TFrm_DataModule& company, QWidget* parent = nullptr);
    ~TFrm_Barkod_Okut() override;

    QLineEdit* codeEditor() const { return m_code; }
    QLineEdit* quantityEditor() const { return m_quantity; }
    QLabel* note() const { return m_note; }

    // Reads the code in "Barkod Kodu :": what Enter and the small button do.
    void oku();

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    db::Decimal typedQuantity() const;

    TFrm_DataModule& m_company;
    documents::BarcodeLookup m_lookup;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_quantity = nullptr;
    QPushButton* m_readButton = nullptr;
    QLabel* m_note = nullptr;
};
