#pragma once

#include "ui/list_screen_frame.h"

#include <QDialog>

class QLabel;
class QPushButton;
class TFrm_DataModule;

// The template list ("Yazdır") of the template place the caller set: the shared SABLON
// dataset of that place in key order, the file of the current template below the list,
// and the commands that add, change, copy, delete and print a template. Opened through
// reports::showTemplateScreen().
class TFrm_Sablon : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_Sablon(TFrm_DataModule& company, QWidget* parent = nullptr);
    ~TFrm_Sablon() override;

    static QString selectSql(); // of the shared template dataset while the screen is open

private:
    void sablonEkle();
    void duzenle();
    void kopyala();
    void sablonSil();
    void yazdir();
    void ciktiTasarla();
    void showCurrentPath();
    void openEditor();

    TFrm_DataModule& m_company;
    ui::ListScreenFrame m_frame;
    QLabel* m_dosyaYolu = nullptr;
};
