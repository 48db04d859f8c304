/*
 * A dialog that edits the server user name and password kept by data/server_settings. It loads the
 * stored user, but from the stored password it keeps only whether one exists. Kaydet fills in
 * defaults, writes the file, and closes through accept only when the write succeeds; İptal rejects
 * without writing.
 */
#include "signin/tfrm_sunucu_baglantisi.h"

#include "data/server_settings.h"
#include "ui/message_box_sink.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrm_Sunucu_Baglantisi::TFrm_Sunucu_Baglantisi(QWidget* parent)
    : QDialog(parent)
    , m_user(new QLineEdit(this))
    , m_password(new QLineEdit(this)) {
    setObjectName(QStringLiteral("TFrm_Sunucu_Baglantisi"));
    setWindowTitle(QStringLiteral("Sunucu Bağlantısı"));
    m_user->setObjectName(QStringLiteral("edKullanici"));
    m_password->setObjectName(QStringLiteral("edSifre"));
    // The typed password is masked.
    m_password->setEchoMode(QLineEdit::Password);

    const data::ServerCredentials stored = data::readServerCredentials();
    m_user->setText(stored.user);
    // Only this flag survives from the stored password, so the password itself never sits in a
    // widget.
    m_passwordStored = !stored.password.isEmpty();
    m_password->setPlaceholderText(m_passwordStored
                                       ? QStringLiteral("Kayıtlı şifre gösterilmez; değiştirmek "
                                                        "için yazın")
                                       : QStringLiteral("Şifre kayıtlı değil"));

    auto* note = new QLabel(
        QStringLiteral("Bu bilgiler yalnızca veri tabanı klasörü bir veri tabanı sunucusunda "
                       "olduğunda (Db_Ayar.ini'de \"sunucu:/klasör\" biçiminde) gerekir. "
                       "Bu bilgisayarda yalnızca sizin okuyabileceğiniz bir dosyada "
                       "saklanır."),
        this);
    note->setWordWrap(true);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Sunucu Kullanıcısı :"), m_user);
    fields->addRow(QStringLiteral("Sunucu Şifresi :"), m_password);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* saveButton =
        buttons->addButton(QStringLiteral("&Kaydet"), QDialogButtonBox::AcceptRole);
    saveButton->setObjectName(QStringLiteral("btKaydet"));
    // As the default button, Kaydet is pressed by Enter in either field.
    saveButton->setDefault(true);
    QPushButton* cancelButton =
        buttons->addButton(QStringLiteral("İ&ptal"), QDialogButtonBox::RejectRole);
    cancelButton->setObjectName(QStringLiteral("btIptal"));
    // Connected to save rather than to accept, so a failed write keeps the dialog open.
    connect(saveButton, &QPushButton::clicked, this, &TFrm_Sunucu_Baglantisi::save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* page = new QVBoxLayout(this);
    page->addWidget(note);
    page->addLayout(fields);
    page->addWidget(buttons);
    setMinimumWidth(420);
}

void TFrm_Sunucu_Baglantisi::save() {
    // The user name is trimmed; the password is kept exactly as typed, spaces included.
    data::ServerCredentials credentials{m_user->text().trimmed(), m_password->text()};
    // An empty user name becomes SYSDBA, the Firebird default administrator.
    if (credentials.user.isEmpty())
        credentials.user = QStringLiteral("SYSDBA");
    // An empty field keeps what is stored: the stored password is never put in the field.
    if (credentials.password.isEmpty() && m_passwordStored)
        credentials.password = data::readServerCredentials().password;
    // On failure the message names the settings file path and the dialog stays open for another
    // try.
    if (!data::writeServerCredentials(credentials)) {
        ui::showErrorBox(QStringLiteral("Sunucu bilgileri \"%1\" dosyasına kaydedilemedi. "
                                        "Klasörün yazılabilir olduğunu denetleyin.")
                             .arg(data::serverSettingsPath()));
        return;
    }
    accept();
}
