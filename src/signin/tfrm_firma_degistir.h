#pragma once

#include <QDialog>
#include <QString>
#include <QVariant>

class TFrm_DataModule;
class TFrm_DataModule_Firma;

namespace signin {
class SignInForm;
}

// The company switch, opened from the main window: the company, user name and password
// are asked again and checked as at sign-in; on success the company connection is
// reopened on the other company's data file and its number formats applied. "İptal" puts
// the active company and the signed-in user back where they were when it opened. Nothing
// is remembered here. It has no close box.
class TFrm_Firma_Degistir : public QDialog {
    Q_OBJECT
public:
    TFrm_Firma_Degistir(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                        QWidget* parent = nullptr);
    ~TFrm_Firma_Degistir() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void prepareOnShow();
    void signIn();
    void cancel();

    TFrm_DataModule_Firma& m_master;
    TFrm_DataModule& m_company;
    QString m_databaseFolder;
    // ID of the active company and of the signed-in user when the screen opened.
    QVariant m_companyId;
    QVariant m_userId;
    signin::SignInForm* m_form;
};
