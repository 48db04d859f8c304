#pragma once

#include "signin/sign_in_check.h"

#include <QObject>

#include <functional>

class QBoxLayout;
class QComboBox;
class QDialog;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace signin {

// The part the sign-in screen and the company switch have in common: the company choice,
// the user name and the password with their labels, the "Tamam" and "İptal" buttons, and
// the keys that move between them. Each screen places the controls in its own layout and
// answers signInRequested() with its own "Tamam".
class SignInForm : public QObject {
    Q_OBJECT
public:
    // The controls become children of `owner`. The label of the user name differs between
    // the two screens.
    SignInForm(QWidget& owner, const QString& userNameLabel);

    QComboBox& companyChoice() const { return *m_companyChoice; }
    QLineEdit& userName() const { return *m_userName; }
    QLineEdit& password() const { return *m_password; }
    QPushButton& okButton() const { return *m_okButton; }
    QPushButton& cancelButton() const { return *m_cancelButton; }

    // Puts the three labelled fields into `grid`, one row each from `firstRow` on.
    void addFields(QGridLayout& grid, int firstRow) const;
    // Puts the two buttons at the end of `row`.
    void addButtons(QBoxLayout& row) const;

    // After a failed check the focus goes to the field at fault: the user name after an
    // unknown user, the password after a wrong one. True when the check succeeded.
    bool settle(SignInOutcome outcome) const;

    // Runs one step of a handler. A failure - a database that cannot be opened, a lost
    // connection - is shown in the standard error box with its own message and false is
    // returned, so the handler stops and the window stays open.
    static bool showingErrors(const std::function<void()>& step);

    // Both screens are fixed-size windows with a caption and no title-bar buttons. Called
    // once the window's layout is complete.
    static void shapeWindow(QDialog& window, const QString& caption);
    // Both are centred on the desktop, whatever window opened them.
    static void centreOnScreen(QWidget& window);

signals:
    // "Tamam": clicked, or Enter where the keys ask for it.
    void signInRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void requestSignInIfEnabled();

    QWidget& m_owner;
    QComboBox* m_companyChoice;
    QLineEdit* m_userName;
    QLineEdit* m_password;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
    QString m_userNameLabel;
};

} // namespace signin
