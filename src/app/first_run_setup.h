#pragma once

#include <QDialog>

class QLineEdit;

namespace app {

// Offered at start when the program folder holds no usable installation: it explains why,
// asks for the database folder, the first company and its administrator, and makes the
// installation ("Kur"). "Vazgeç" leaves everything as it was.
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

    QString m_programFolder;
    QLineEdit* m_databaseFolder;
    QLineEdit* m_companyCode;
    QLineEdit* m_companyTitle;
    QLineEdit* m_userName;
    QLineEdit* m_password;
    QLineEdit* m_passwordAgain;
    QString m_installedCompanyCode;
    QString m_installedUserName;
};

} // namespace app
