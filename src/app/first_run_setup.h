#pragma once

#include <QDialog>

class QFormLayout;
class QLineEdit;

namespace app {

// Offered at start when the program folder holds no usable installation: it explains why,
// asks for the database folder, the first company and its administrator, and makes the
// installation ("Kur"). A folder on a server of this machine ("localhost:/srv/depo") also
// asks for the server's user and password, stored privately before anything is made. "Vazgeç"
// leaves everything as it was.
class FirstRunSetup : public QDialog {
    Q_OBJECT
public:
    // `reason` says what is missing; `programFolder` is where the installation goes.
    FirstRunSetup(const QString& programFolder, const QString& reason, QWidget* parent = nullptr);

    // After "Kur": the company and the administrator just made, for the sign-in to offer.
    const QString& installedCompanyCode() const { return m_installedCompanyCode; }
    const QString& installedUserName() const { return m_installedUserName; }

private:
    void chooseFolder();
    void install();
    // The server rows are shown only while the folder carries a host prefix.
    void showServerRows();

    QString m_programFolder;
    QLineEdit* m_databaseFolder;
    QLineEdit* m_companyCode;
    QLineEdit* m_companyTitle;
    QLineEdit* m_userName;
    QLineEdit* m_password;
    QLineEdit* m_passwordAgain;
    QLineEdit* m_serverUser;
    QLineEdit* m_serverPassword;
    bool m_serverPasswordStored = false;
    QFormLayout* m_form = nullptr;
    QString m_installedCompanyCode;
    QString m_installedUserName;
};

} // namespace app
