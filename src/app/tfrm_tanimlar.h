#pragma once

#include <QDialog>

class TFrm_DataModule;
class TFrm_DataModule_Firma;

namespace ui {
class DbComboBox;
class DbLookupCombo;
} // namespace ui

// The settings screen: the company's decimals of money and quantities and the default
// warehouse of new documents, edited in the one row of TANIMLAR (Tbl_Tanimlar, in
// Tr_Edit1). It has no close box and ignores Esc: it is left through "Kaydet", which
// commits and applies the decimals to every screen at once, or "İptal", which undoes.
class TFrm_Tanimlar : public QDialog {
    Q_OBJECT
public:
    TFrm_Tanimlar(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                  QWidget* parent = nullptr);
    ~TFrm_Tanimlar() override;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void kaydet();
    void iptal();

    TFrm_DataModule& m_company;
    ui::DbComboBox* m_paraOndalik = nullptr;
    ui::DbComboBox* m_miktarOndalik = nullptr;
    ui::DbLookupCombo* m_varsayilanDepo = nullptr;
};
