/*
 * Runs the sign-in dialog. On each show requested by the program it reads the database folder,
 * opens the master database, fills the company choice, and then restores either the values given
 * to fillIn or the remembered sign-in. "Tamam" (signInRequested) checks the entries with
 * checkSignIn, opens the company's data file and calls the openMainWindow callback, and only then
 * writes the remembered sign-in. Each of these steps runs inside showingErrors, so a failure shows
 * its error and leaves the dialog open. While the master database is closed, both signIn and the
 * server-connection screen retry listCompanies.
 */
#include "signin/tfrm_giris.h"

#include "data/paths.h"
#include "data/secret_box.h"
#include "data/session_identity.h"
#include "data/settings_files.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "signin/sign_in_check.h"
#include "signin/sign_in_form.h"
#include "signin/tfrm_sunucu_baglantisi.h"
#include "ui/contact_info.h"
#include "ui/modal_runner.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>

namespace {

// The window title passed to shapeWindow.
QString caption() {
    return QStringLiteral("Depo Stok - Vizo Ruva Zaziviz 1.0.4");
}

// The mail subject, which contactMailUrl percent-encodes.
QString mailSubject() {
    return QStringLiteral("Vizo Ruva Zaziviz Programı 1.0.4");
}

} // namespace

TFrm_Giris::TFrm_Giris(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                       std::function<void()> openMainWindow, QWidget* parent)
    : QDialog(parent)
    , m_master(master)
    , m_company(company)
    , m_openMainWindow(std::move(openMainWindow))
    , m_form(new signin::SignInForm(*this, QStringLiteral("Kullanıcı Adı:")))
    , m_remember(new QCheckBox(QStringLiteral("Kullanıcı Bilgilerini Anımsa "), this)) {
    setObjectName(QStringLiteral("TFrm_Giris"));
    m_remember->setObjectName(QStringLiteral("cb1"));
    m_remember->setChecked(false);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    m_form->addFields(*fields, 0);
    // Goes in column 1, the column that stretches, under the form's own rows.
    fields->addWidget(m_remember, 3, 1);
    fields->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    auto* serverButton = new QPushButton(QStringLiteral("&Sunucu Bağlantısı"), this);
    serverButton->setObjectName(QStringLiteral("btSunucuBaglantisi"));
    // Without auto-default the button never becomes the dialog's default, so Enter does not open
    // the server screen.
    serverButton->setAutoDefault(false);
    buttons->addWidget(serverButton);
    m_form->addButtons(*buttons);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(12, 12, 12, 12);
    page->setSpacing(12);
    // The contact panel sits above the sign-in fields.
    page->addWidget(buildContactPanel());
    page->addLayout(fields);
    page->addLayout(buttons);

    setTabOrder(&m_form->companyChoice(), &m_form->userName());
    setTabOrder(&m_form->userName(), &m_form->password());
    // The remember box sits in the tab order between the password and "Tamam".
    setTabOrder(&m_form->password(), m_remember);
    setTabOrder(m_remember, &m_form->okButton());
    setTabOrder(&m_form->okButton(), &m_form->cancelButton());
    m_form->companyChoice().setFocus();

    connect(m_form, &signin::SignInForm::signInRequested, this, &TFrm_Giris::signIn);
    connect(&m_form->cancelButton(), &QPushButton::clicked, this, &TFrm_Giris::cancel);
    connect(serverButton, &QPushButton::clicked, this, &TFrm_Giris::editServerConnection);

    signin::SignInForm::shapeWindow(*this, caption());
}

TFrm_Giris::~TFrm_Giris() = default;

QUrl TFrm_Giris::webAddressUrl() {
    return QUrl(ui::contactWebAddress());
}

QUrl TFrm_Giris::contactMailUrl() {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(ui::contactMailAddress());
    // Written out, so the empty body stays "body=": QUrlQuery would drop the "=".
    const QString subject = QString::fromLatin1(QUrl::toPercentEncoding(mailSubject()));
    url.setQuery(QStringLiteral("subject=%1&body=").arg(subject), QUrl::StrictMode);
    return url;
}

QWidget* TFrm_Giris::buildContactPanel() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("contactPanel"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    // Needed for the Window colour set below to be painted behind the panel.
    panel->setAutoFillBackground(true);
    QPalette colours = panel->palette();
    colours.setColor(QPalette::Window, QColor(0xF4, 0xF7, 0xFB));
    panel->setPalette(colours);

    auto* lines = new QVBoxLayout(panel);
    lines->setSpacing(2);

    auto* name = new QLabel(QStringLiteral("DEPO STOK"), panel);
    name->setObjectName(QStringLiteral("companyNameLabel"));
    QFont nameFont = name->font();
    nameFont.setBold(true);
    // The program name is drawn bold at 1.6 times the inherited point size.
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.6);
    name->setFont(nameFont);
    QPalette nameColours = name->palette();
    nameColours.setColor(QPalette::WindowText, QColor(0x1F, 0x3A, 0x68));
    name->setPalette(nameColours);
    lines->addWidget(name);
    lines->addSpacing(4);

    int phone = 0;
    for (const QString& line : ui::contactPhoneLines()) {
        auto* label = new QLabel(line, panel);
        // Names are numbered from 1 in list order: phoneLabel1, phoneLabel2 and so on.
        label->setObjectName(QStringLiteral("phoneLabel%1").arg(++phone));
        lines->addWidget(label);
    }
    m_webLink = linkLabel(*panel, ui::contactWebAddress(), QStringLiteral("webAddressLabel"));
    m_mailLink = linkLabel(*panel, ui::contactMailAddress(), QStringLiteral("mailAddressLabel"));
    lines->addWidget(m_webLink);
    lines->addWidget(m_mailLink);
    return panel;
}

// A plain label drawn as a link: clicking anywhere on it opens its address (see
// eventFilter), not only on the letters, as the rich-text links of QLabel would.
QLabel* TFrm_Giris::linkLabel(QWidget& parent, const QString& text, const QString& objectName) {
    auto* label = new QLabel(text, &parent);
    label->setObjectName(objectName);
    label->setCursor(Qt::PointingHandCursor);
    // Maximum keeps the label no wider than its text, so the clickable area ends where the text
    // ends.
    label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, QColor(0x0B, 0x57, 0xD0));
    label->setPalette(colours);
    // The dialog watches the label's events; eventFilter turns a click into opening the address.
    label->installEventFilter(this);
    return label;
}

bool TFrm_Giris::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == m_webLink || watched == m_mailLink) &&
        event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* label = static_cast<QLabel*>(watched);
        if (mouse->button() == Qt::LeftButton &&
            label->rect().contains(mouse->position().toPoint())) {
            QDesktopServices::openUrl(watched == m_webLink ? webAddressUrl() : contactMailUrl());
            // The event is consumed; every other event continues to the QDialog filter.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrm_Giris::fillIn(const QString& companyCode, const QString& userName) {
    // Only stored here; prepareOnShow uses them instead of the remembered sign-in when the company
    // code is not empty.
    m_fillCompanyCode = companyCode;
    m_fillUserName = userName;
}

void TFrm_Giris::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Shows that come from the window system, such as restoring from minimised, keep what was
    // typed; only shows requested by the program refill the fields.
    if (event->spontaneous())
        return;
    signin::SignInForm::centreOnScreen(*this);
    prepareOnShow();
}

bool TFrm_Giris::listCompanies() {
    QComboBox& companies = m_form->companyChoice();
    m_databaseFolder = data::readDatabaseFolder(data::settingsFolder());
    // Cleared first, so on failure the choice is left empty rather than holding a stale list.
    companies.clear();
    return signin::SignInForm::showingErrors([&] {
        m_master.openMaster(m_databaseFolder);
        // Closing first makes open re-read the companies when the table was already open.
        m_master.Tbl_Firmalar.close();
        m_master.Tbl_Firmalar.open();
        companies.addItems(signin::companyCodes(m_master.Tbl_Firmalar));
    });
}

void TFrm_Giris::prepareOnShow() {
    // Without the master database nothing can be signed in to: the error is shown and the
    // company choice stays empty; "Tamam" tries the connection again (signIn()).
    if (!listCompanies())
        return;

    // This path skips the remembered values entirely, the remember box included, which keeps its
    // constructor state.
    if (!m_fillCompanyCode.isEmpty()) {
        m_form->companyChoice().setEditText(m_fillCompanyCode);
        m_form->userName().setText(m_fillUserName);
        m_form->password().clear();
        m_form->password().setFocus(Qt::OtherFocusReason);
        return;
    }
    const data::RememberedSignIn remembered = data::readAcilis(data::settingsFolder());
    // The box changes only when the stored value gives a state; otherwise it stays unchecked.
    if (const std::optional<bool> ticked = data::rememberBoxState(remembered.animsa))
        m_remember->setChecked(*ticked);
    m_form->companyChoice().setEditText(remembered.firma);
    m_form->userName().setText(remembered.kullanici);
    m_form->password().setText(data::openRememberedPassword(remembered.sifre));
    // Everything is filled in: a single Enter signs in.
    if (m_remember->isChecked() && m_form->okButton().isEnabled())
        m_form->okButton().setFocus();
}

void TFrm_Giris::signIn() {
    // The master database could not be opened when the window was shown (in use by
    // another copy, server not running): it is tried again now, keeping what was typed.
    if (!m_master.IBDatabase.isOpen()) {
        // Saved because listCompanies clears the choice.
        const QString typed = m_form->companyChoice().currentText();
        if (!listCompanies())
            return;
        m_form->companyChoice().setEditText(typed);
    }
    const QString code = m_form->companyChoice().currentText();
    const QString user = m_form->userName().text();
    const QString password = m_form->password().text();

    signin::SignInOutcome outcome = signin::SignInOutcome::UnknownCompany;
    // settle decides from the outcome whether to continue; if the check throws or settle says no,
    // nothing is opened and the dialog stays.
    if (!signin::SignInForm::showingErrors(
            [&] { outcome = signin::checkSignIn(m_master, code, user, password); }) ||
        !m_form->settle(outcome))
        return;
    // A data file that cannot be opened leaves the company connection closed, this window
    // open and no main window.
    // The company's attachment records this user as the author of its changes.
    data::setProgramSession(user);
    if (!signin::SignInForm::showingErrors([&] {
            m_company.openCompany(m_databaseFolder,
                                  m_master.Tbl_Firmalar.text(QStringLiteral("DATA_YOL")));
        }))
        return;
    // An empty callback is skipped; a callback that throws shows its error, leaves the company
    // connection open and writes no remembered sign-in.
    if (m_openMainWindow && !signin::SignInForm::showingErrors(m_openMainWindow))
        return;
    // Remembering is a convenience: a settings folder that cannot be written must not
    // undo a sign-in that has already opened the main window.
    data::rememberSignIn(data::settingsFolder(), m_remember->isChecked(), code, user, password);
    QDialog::accept();
}

void TFrm_Giris::editServerConnection() {
    // A local modal screen; a rejected screen changes nothing here.
    TFrm_Sunucu_Baglantisi screen(this);
    if (ui::runModal(screen) != QDialog::Accepted)
        return;
    // New credentials may be what the master database was waiting for.
    if (!m_master.IBDatabase.isOpen())
        listCompanies();
}

void TFrm_Giris::cancel() {
    // Only rejects: no connection opened on the master or the company data module is closed here.
    QDialog::reject();
}
