#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;
class TFrm_DataModule;

namespace ui {
class DbTextEdit;
}

// The record editor of one template ("Şablon Kayıt") over the current row of the shared
// template dataset, which the template list has put into editing. Left only through
// "Kaydet" (stored and committed) or "Vazgeç" (the shared edit transaction rolled back).
class TFrm_Sablon_Kayit : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_Sablon_Kayit(TFrm_DataModule& company, QWidget* parent = nullptr);
    ~TFrm_Sablon_Kayit() override;

    // The folder the file dialog starts in: the installation's label templates.
    static QString startFolder();

private:
    void dosyaSec();
    void kaydet();
    void vazgec();

    TFrm_DataModule& m_company;
    ui::DbTextEdit* m_ad = nullptr;
    ui::DbTextEdit* m_yol = nullptr;
    QComboBox* m_sorguGrup = nullptr;
};
