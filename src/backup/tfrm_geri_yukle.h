#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TFrm_DataModule;
class TFrm_DataModule_Firma;

namespace backup {
class BackupProgressPanel;
}

// "Geri Yükle": restores a backup of the signed-in company into a new data file beside the
// current one, checks it, and only then switches the company to it; the program works on
// the restored data at once. Any failure leaves the company as it was and says why.
// Opened by administrators from the main window.
class TFrm_Geri_Yukle : public QDialog {
    Q_OBJECT
public:
    TFrm_Geri_Yukle(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                    QWidget* parent = nullptr);

    QLineEdit& fileEdit() const { return *m_file; }
    QLabel& headerLabel() const { return *m_header; }
    QPushButton& restoreButton() const { return *m_restore; }
    backup::BackupProgressPanel& progress() const { return *m_progress; }

private:
    void chooseFile();
    void showHeader();
    void geriYukle();
    // Opens the company on `dataYol` again and re-reads the company list.
    void reopenCompany(const QString& dataYol);

    TFrm_DataModule_Firma& m_master;
    TFrm_DataModule& m_company;
    QString m_databaseFolder;
    QString m_code;
    QLineEdit* m_file;
    QLabel* m_header;
    QPushButton* m_restore;
    QPushButton* m_close;
    backup::BackupProgressPanel* m_progress;
};
