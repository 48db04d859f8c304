/*
 * Builds the controls shared by the two sign-in windows and routes their keys. The constructor
 * creates the company drop-down, two line edits and two buttons as children of the owner and
 * installs one event filter on all of them. The screen then places them with addFields and
 * addButtons, answers signInRequested, and passes its check's outcome to settle. The static
 * helpers size and centre the window and wrap handler steps so that errors end in a message box.
 * In eventFilter, Enter moves down through the fields and finally asks to sign in, while Up and
 * Down move between them.
 */
#include "signin/sign_in_form.h"

#include "db/error.h"
#include "ui/message_box_sink.h"
#include "ui/window_kind.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <exception>

namespace signin {

namespace {

// Covers both the main and the keypad Enter. Modifiers are tested by the caller.
bool isEnter(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

QLabel* fieldLabel(QWidget& owner, const QString& text, QWidget& buddy) {
    auto* label = new QLabel(text, &owner);
    // The buddy links the label's mnemonic, if its text has one, to the field.
    label->setBuddy(&buddy);
    return label;
}

} // namespace

SignInForm::SignInForm(QWidget& owner, const QString& userNameLabel)
    : QObject(&owner)
    , m_owner(owner)
    , m_companyChoice(new QComboBox(&owner))
    , m_userName(new QLineEdit(&owner))
    , m_password(new QLineEdit(&owner))
    , m_okButton(new QPushButton(QStringLiteral("&Tamam"), &owner))
    , m_cancelButton(new QPushButton(QStringLiteral("İ&ptal"), &owner))
    , m_userNameLabel(userNameLabel) {
    m_companyChoice->setObjectName(QStringLiteral("cxComboBox1"));
    m_companyChoice->setEditable(true);
    // A typed code is looked up, never added to the list. No completion either: an inline
    // completion would silently turn a typed "AK" into "AKME" and sign in to the wrong
    // company, and the code is compared exactly, letter case included.
    m_companyChoice->setInsertPolicy(QComboBox::NoInsert);
    m_companyChoice->setCompleter(nullptr);
    m_companyChoice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The width comes from an 18-character minimum rather than from the longest code, so a long
    // list cannot widen the fixed-size window.
    m_companyChoice->setMinimumContentsLength(18);

    m_userName->setObjectName(QStringLiteral("cxTextEdit1"));
    m_password->setObjectName(QStringLiteral("cxTextEdit2"));
    m_password->setEchoMode(QLineEdit::Password);

    m_okButton->setObjectName(QStringLiteral("cxButton1"));
    m_cancelButton->setObjectName(QStringLiteral("cxButton2"));
    // Neither button becomes the dialog's default: Enter in a field has a meaning of its
    // own, and Enter on the remember box must not press "İptal", which ends the program.
    for (QPushButton* button : {m_okButton, m_cancelButton}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    m_okButton->setIcon(owner.style()->standardIcon(QStyle::SP_DialogOkButton));
    m_cancelButton->setIcon(owner.style()->standardIcon(QStyle::SP_DialogCancelButton));

    // A click is forwarded directly. Keyboard requests go through requestSignInIfEnabled instead.
    connect(m_okButton, &QPushButton::clicked, this, &SignInForm::signInRequested);

    // The drop-down's inner line edit gets the filter too, because typed keys in an editable
    // drop-down reach that line edit.
    for (QObject* control :
         std::initializer_list<QObject*>{m_companyChoice, m_companyChoice->lineEdit(), m_userName,
                                         m_password, m_okButton, m_cancelButton})
        control->installEventFilter(this);
}

void SignInForm::addFields(QGridLayout& grid, int firstRow) const {
    // New labels are created on each call, as children of the owner.
    grid.addWidget(fieldLabel(m_owner, QStringLiteral("Firma Kodu :"), *m_companyChoice), firstRow,
                   0);
    grid.addWidget(m_companyChoice, firstRow, 1);
    grid.addWidget(fieldLabel(m_owner, m_userNameLabel, *m_userName), firstRow + 1, 0);
    grid.addWidget(m_userName, firstRow + 1, 1);
    grid.addWidget(fieldLabel(m_owner, QStringLiteral("Şifre           :"), *m_password),
                   firstRow + 2, 0);
    grid.addWidget(m_password, firstRow + 2, 1);
}

void SignInForm::addButtons(QBoxLayout& row) const {
    row.addStretch();
    row.addWidget(m_okButton);
    row.addWidget(m_cancelButton);
}

bool SignInForm::settle(SignInOutcome outcome) const {
    switch (outcome) {
    // Only these two outcomes move the focus. After the others it stays where it was, for example
    // on the company after an unknown company.
    case SignInOutcome::UnknownUser:
        m_userName->setFocus(Qt::OtherFocusReason);
        break;
    case SignInOutcome::WrongPassword:
        m_password->setFocus(Qt::OtherFocusReason);
        break;
    case SignInOutcome::UnknownCompany:
    case SignInOutcome::MissingCredentials:
    case SignInOutcome::CompanyNotAllowed:
    case SignInOutcome::Accepted:
        break;
    }
    return outcome == SignInOutcome::Accepted;
}

bool SignInForm::showingErrors(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const db::Error& error) {
        ui::showErrorBox(error.message());
    } catch (const std::exception& error) {
        ui::showErrorBox(QString::fromUtf8(error.what()));
    }
    return false;
}

void SignInForm::shapeWindow(QDialog& window, const QString& caption) {
    window.setWindowTitle(caption);
    ui::setWindowKind(window, ui::WindowKind::NoCloseBox);
    // The size hint taken now is frozen, so the layout must already hold every control.
    window.setFixedSize(window.sizeHint());
}

void SignInForm::centreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    // A window that is not yet on a screen is left where it is.
    if (!screen)
        return;
    // The frame includes the title bar, so the whole window is centred within the available area
    // of the screen, which excludes task bars.
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

void SignInForm::requestSignInIfEnabled() {
    // Enter asks to sign in only when a click on the button could too.
    if (m_okButton->isEnabled())
        emit signInRequested();
}

bool SignInForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto& key = *static_cast<QKeyEvent*>(event);
    // A key with any modifier other than the keypad flag passes untouched, so Shift+Enter or
    // Ctrl+Up keep their default meaning.
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;

    if (watched == m_companyChoice || watched == m_companyChoice->lineEdit()) {
        if (!isEnter(key))
            return false;
        // When the user name is disabled, Enter on the company asks to sign in at once.
        if (m_userName->isEnabled())
            m_userName->setFocus(Qt::TabFocusReason);
        else
            emit signInRequested();
        return true;
    }
    if (watched == m_userName) {
        // Down and Up act like Tab and Shift+Tab between the three fields. Up on the company and
        // Down on the password are left to the controls.
        if (isEnter(key) || key.key() == Qt::Key_Down) {
            m_password->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (key.key() == Qt::Key_Up) {
            m_companyChoice->setFocus(Qt::BacktabFocusReason);
            return true;
        }
        return false;
    }
    if (watched == m_password) {
        if (key.key() == Qt::Key_Up) {
            m_userName->setFocus(Qt::BacktabFocusReason);
            return true;
        }
        if (isEnter(key)) {
            requestSignInIfEnabled();
            return true;
        }
        return false;
    }
    if (watched == m_okButton && isEnter(key)) {
        requestSignInIfEnabled();
        return true;
    }
    // As on any button of the desktop, Enter presses the focused "İptal".
    if (watched == m_cancelButton && isEnter(key)) {
        m_cancelButton->click();
        return true;
    }
    // Any other key, including Enter on an unlisted control, goes on to the control.
    return false;
}

} // namespace signin
