#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TFrm_DataModule_Firma;

namespace backup {
class BackupProgressPanel;
}

// "Yedekle": backs up the signed-in company's database and the master database into a
// chosen folder, one file each, with the progress shown, and keeps the setting of the
// automatic backup taken when the program closes. Opened by administrators from the main
// window.
class TFrm_Yedekle : public QDialog {
    Q_OBJECT
public:
    TFrm_Yedekle(TFrm_DataModule_Firma& master, QWidget* parent = nullptr);

    QLineEdit& folderEdit() const { return *m_folder; }
    QPushButton& backUpButton() const { return *m_backUp; }
    QCheckBox& automaticBox() const { return *m_automatic; }
    QLineEdit& automaticFolderEdit() const { return *m_automaticFolder; }
    QSpinBox& keepBox() const { return *m_keep; }
    QPushButton& saveSettingsButton() const { return *m_saveSettings; }
    backup::BackupProgressPanel& progress() const { return *m_progress; }

private:
    void chooseFolder(QLineEdit& edit);
    void yedekle();
    void saveSettings();

    TFrm_DataModule_Firma& m_master;
    QString m_databaseFolder;
    QString m_code;
    QLineEdit* m_folder;
    QPushButton* m_backUp;
    QPushButton* m_close;
    QCheckBox* m_automatic;
    QLineEdit* m_automaticFolder;
    QSpinBox* m_keep;
    QPushButton* m_saveSettings;
    backup::BackupProgressPanel* m_progress;
};
