#pragma once

#include <QDialog>

class TFrm_DataModule;
class TFrm_DataModule_Firma;

namespace ui {
class DbComboBox;
class DbLookupCombo;
} // namespace ui

class QGridLayout;
class QLayout;

// The settings screen: the company's decimals of money and quantities, the default
// warehouse of new documents and the document rules (numbers given on saving with a series
// per kind of document, what saving does below zero), edited in the one row of TANIMLAR
// (Tbl_Tanimlar, in Tr_Edit1). It has no close box and ignores Esc: it is left through "Kaydet",
// which commits and applies the decimals to every screen at once, or "İptal", which undoes.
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
    // "Evrak Ayarları :": automatic numbers, the three series and the negative stock rule.
    QLayout* buildDocumentRules();
    void kaydet();
    void iptal();

    TFrm_DataModule& m_company;
    ui::DbComboBox* m_paraOndalik = nullptr;
    ui::DbComboBox* m_miktarOndalik = nullptr;
    ui::DbLookupCombo* m_varsayilanDepo = nullptr;
};
