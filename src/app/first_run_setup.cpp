/*
 * Builds the first-run set-up dialog and turns its fields into a FirstInstallation. The
 * constructor fills the folder field with the proposed folder and the server user with the stored
 * one, and showServerRows shows the two server rows only while the folder has a host prefix.
 * install checks the values with checkFirstInstallation before createFirstInstallation makes
 * anything. Only an install that returns normally records the company code and user name and
 * accepts the dialog; a failed check leaves it open behind a warning.
 */
#include "app/first_run_setup.h"

#include "app/first_installation.h"
#include "app/window_placement.h"
#include "data/messages.h"
#include "data/paths.h"
#include "data/server_settings.h"

#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {

namespace {

// Each field is parented to the dialog, so Qt frees it with the dialog; the object name lets the
// field be looked up by name.
QLineEdit* field(QWidget& parent, const char* objectName) {
    auto* edit = new QLineEdit(&parent);
    edit->setObjectName(QString::fromLatin1(objectName));
    edit->setMinimumWidth(260);
    return edit;
}

} // namespace

// The fields are made in the member initialisers, after the QDialog base exists, so parenting them
// to *this already holds.
FirstRunSetup::FirstRunSetup(const QString& programFolder, const QString& reason, QWidget* parent)
    : QDialog(parent)
    , m_programFolder(programFolder)
    , m_databaseFolder(field(*this, "veriTabaniKlasoru"))
    , m_companyCode(field(*this, "firmaKodu"))
    , m_companyTitle(field(*this, "firmaUnvani"))
    , m_userName(field(*this, "yoneticiAdi"))
    , m_password(field(*this, "sifre"))
    , m_passwordAgain(field(*this, "sifreTekrar"))
    , m_serverUser(field(*this, "sunucuKullanicisi"))
    , m_serverPassword(field(*this, "sunucuSifresi")) {
    setObjectName(QStringLiteral("FirstRunSetup"));
    setWindowTitle(QStringLiteral("İlk Kurulum"));

    auto* heading = new QLabel(QStringLiteral("Kullanılabilir bir kurulum bulunamadı."), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    // The heading grows by 15 percent, e.g. a 9 pt font becomes 10.35 pt.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.15);
    heading->setFont(headingFont);
    // The reason comes first, then a blank line, then the text with the program folder in the
    // platform's separators.
    auto* explanation = new QLabel(
        reason + QStringLiteral("\n\nProgram klasörüne (%1) yeni bir kurulum yapılabilir: veri "
                                "tabanları, ilk firma ve bütün haklara sahip bir yönetici "
                                "oluşturulur. Var olan hiçbir dosyanın üzerine yazılmaz.")
                     .arg(QDir::toNativeSeparators(programFolder)),
        this);
    explanation->setObjectName(QStringLiteral("aciklama"));
    explanation->setWordWrap(true);
    // A fixed width lets the wrapped text take the height it needs in a fixed-size box.
    explanation->setFixedWidth(520);

    m_databaseFolder->setText(proposedDatabaseFolder(programFolder));
    auto* browse = new QToolButton(this);
    browse->setObjectName(QStringLiteral("klasorSec"));
    browse->setText(QStringLiteral("..."));
    connect(browse, &QToolButton::clicked, this, &FirstRunSetup::chooseFolder);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_databaseFolder, 1);
    folderRow->addWidget(browse);

    m_companyCode->setMaxLength(50);
    m_password->setEchoMode(QLineEdit::Password);
    m_passwordAgain->setEchoMode(QLineEdit::Password);

    // As the "Sunucu Bağlantısı" screen: the stored user is offered, a stored password is
    // never put back in a field.
    const data::ServerCredentials stored = data::readServerCredentials();
    m_serverUser->setText(stored.user);
    // The password field stays empty even when a password is stored, so this flag is what tells
    // install to fall back on the stored one.
    m_serverPasswordStored = !stored.password.isEmpty();
    m_serverPassword->setEchoMode(QLineEdit::Password);
    m_serverPassword->setPlaceholderText(m_serverPasswordStored
                                             ? QStringLiteral("Kayıtlı şifre gösterilmez; "
                                                              "değiştirmek için yazın")
                                             : QStringLiteral("Şifre kayıtlı değil"));

    auto* form = new QFormLayout;
    // Kept so that showServerRows can hide or show rows after construction.
    m_form = form;
    form->addRow(QStringLiteral("Veri Tabanı Klasörü :"), folderRow);
    form->addRow(QStringLiteral("Sunucu Kullanıcısı :"), m_serverUser);
    form->addRow(QStringLiteral("Sunucu Şifresi :"), m_serverPassword);
    // setRowVisible finds a row by its field widget, so the first call has to follow the addRow of
    // both server rows. Calling it once here matches the rows to the proposed folder before any
    // edit.
    connect(m_databaseFolder, &QLineEdit::textChanged, this, &FirstRunSetup::showServerRows);
    showServerRows();
    form->addRow(QStringLiteral("Firma Kodu :"), m_companyCode);
    form->addRow(QStringLiteral("Firma Ünvanı :"), m_companyTitle);
    form->addRow(QStringLiteral("Yönetici Adı :"), m_userName);
    form->addRow(QStringLiteral("Şifre :"), m_password);
    form->addRow(QStringLiteral("Şifre (Tekrar) :"), m_passwordAgain);

    auto* kur = new QPushButton(QStringLiteral("Kur"), this);
    kur->setObjectName(QStringLiteral("kur"));
    // Enter in any field presses "Kur".
    kur->setDefault(true);
    auto* vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    connect(kur, &QPushButton::clicked, this, &FirstRunSetup::install);
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(kur);
    buttons->addWidget(vazgec);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(explanation);
    layout->addSpacing(8);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The box takes its layout's size hint, so hiding the server rows shrinks it and showing them
    // grows it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The folder is already filled in, so typing starts at the company code.
    m_companyCode->setFocus();
}

void FirstRunSetup::showServerRows() {
    // Trimmed so that leading blanks do not hide the prefix; "localhost:/srv/depo" shows the rows,
    // a plain local path hides them.
    const bool onServer = data::isServerPath(m_databaseFolder->text().trimmed());
    m_form->setRowVisible(m_serverUser, onServer);
    m_form->setRowVisible(m_serverPassword, onServer);
}

void FirstRunSetup::chooseFolder() {
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Veri Tabanı Klasörü"), m_databaseFolder->text());
    // An empty result means the dialog was cancelled, and the field keeps its text.
    if (!folder.isEmpty())
        m_databaseFolder->setText(QDir::toNativeSeparators(folder));
}

void FirstRunSetup::install() {
    FirstInstallation values;
    // The folder, code and title are trimmed; the user name and password are taken as typed, so
    // blanks in them count.
    values.databaseFolder = m_databaseFolder->text().trimmed();
    values.companyCode = m_companyCode->text().trimmed();
    values.companyTitle = m_companyTitle->text().trimmed();
    values.userName = m_userName->text();
    values.password = m_password->text();
    // The server user is trimmed but its password is not.
    data::ServerCredentials server{m_serverUser->text().trimmed(), m_serverPassword->text()};
    // An empty field keeps what is stored.
    if (server.password.isEmpty() && m_serverPasswordStored)
        server.password = data::readServerCredentials().password;
    // Nothing is made until the values pass; only the first problem is shown.
    if (const QString problem = checkFirstInstallation(values, m_passwordAgain->text(), server);
        !problem.isEmpty()) {
        data::showMessage({QStringLiteral("Uyarı"), problem, data::MessageIcon::Warning,
                           data::MessageButtons::Ok});
        return;
    }
    // A failure is shown in the error box and the set-up stays open.
    createFirstInstallation(m_programFolder, values, server);
    // Reached only if createFirstInstallation did not throw, so after a failure these stay empty
    // and the dialog is not accepted.
    m_installedCompanyCode = values.companyCode;
    m_installedUserName = values.userName;
    // The caller sees Accepted and reads installedCompanyCode and installedUserName.
    accept();
}

} // namespace app
