#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>

#include <functional>

class QCheckBox;
class QLabel;
class TFrm_DataModule;
class TFrm_DataModule_Firma;

namespace signin {
class SignInForm;
}

// The sign-in screen, the program's first window. It opens the master database when it is
// shown, lists the companies, restores the remembered sign-in, and on "Tamam" proves the
// user, opens the company's data file, has the main window opened and writes the
// remembered sign-in. It has no close box: it is left through "Tamam" or "İptal" only.
class TFrm_Giris : public QDialog {
    Q_OBJECT
public:
    // `openMainWindow` creates and shows the main window once the company's data file is
    // open; when it throws, the error is shown and this window stays open.
    TFrm_Giris(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
               std::function<void()> openMainWindow, QWidget* parent = nullptr);
    ~TFrm_Giris() override;

    // The addresses the contact panel's two links open.
    static QUrl webAddressUrl();
    static QUrl contactMailUrl(); // a new message with the program's subject, empty body

    // A sign-in just set up: shown with this company and user instead of the remembered
    // sign-in, the cursor in the empty password. Called before the window is shown.
    void fillIn(const QString& companyCode, const QString& userName);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildContactPanel();
    QLabel* linkLabel(QWidget& parent, const QString& text, const QString& objectName);
    void prepareOnShow();
    // Opens the master database and lists its companies; false (the error shown) when it
    // cannot be opened.
    bool listCompanies();
    void signIn();
    void cancel();
    void editServerConnection();

    TFrm_DataModule_Firma& m_master;
    TFrm_DataModule& m_company;
    std::function<void()> m_openMainWindow;
    QString m_databaseFolder;
    signin::SignInForm* m_form;
    QCheckBox* m_remember;
    QLabel* m_webLink = nullptr;
    QLabel* m_mailLink = nullptr;
    QString m_fillCompanyCode;
    QString m_fillUserName;
};
