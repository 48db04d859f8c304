/*
 * Runs the backup dialog in two parts. Yedekle takes the folder from its field and calls
 * backupCompany(), which backs up the company's database and the master one while feeding the
 * progress panel through a callback, then lists each file with its byte count and whether it was
 * verified. The automatic-backup group shows the stored settings read at construction and writes
 * the widgets' values back only when Ayarları Kaydet is pressed; the backup folder field also
 * starts from those settings.
 */
#include "backup/tfrm_yedekle.h"

#include "backup/automatic_backup.h"
#include "backup/backup_progress_panel.h"
#include "backup/company_backup.h"
#include "data/messages.h"
#include "data/paths.h"
#include "data/settings_files.h"
#include "data/tfrm_datamodule_firma.h"
#include "db/engine_messages.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A folder editor with its "..." chooser.
QWidget* folderRow(QLineEdit* edit, QToolButton* choose, QWidget* parent) {
    // Zero margins keep the row's editor lined up with the other fields of the form.
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit);
    layout->addWidget(choose);
    return row;
}

} // namespace

// The database folder and the company code are read once here and used by every backup this dialog
// takes.
TFrm_Yedekle::TFrm_Yedekle(TFrm_DataModule_Firma& master, QWidget* parent)
    : QDialog(parent)
    , m_master(master)
    , m_databaseFolder(data::readDatabaseFolder(data::settingsFolder()))
    , m_code(backup::activeCompanyText(master, u"FIRMA_KODU"_s))
    , m_folder(new QLineEdit(this))
    , m_backUp(new QPushButton(u"Yedekle"_s, this))
    , m_close(new QPushButton(u"Kapat"_s, this))
    , m_automatic(new QCheckBox(u"Program kapanırken otomatik yedek al (günde bir kez)"_s, this))
    , m_automaticFolder(new QLineEdit(this))
    , m_keep(new QSpinBox(this))
    , m_saveSettings(new QPushButton(u"Ayarları Kaydet"_s, this))
    , m_progress(new backup::BackupProgressPanel(this)) {
    setObjectName(u"TFrm_Yedekle"_s);
    setWindowTitle(u"Yedekle"_s);
    setMinimumWidth(560);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(backup::activeCompanyLabel(master, this));

    auto* now = new QGroupBox(u"Şimdi Yedekle"_s, this);
    auto* nowLayout = new QFormLayout(now);
    m_folder->setObjectName(u"yedekKlasoru"_s);
    auto* chooseFolder = new QToolButton(this);
    chooseFolder->setText(u"..."_s);
    chooseFolder->setObjectName(u"klasorSec"_s);
    nowLayout->addRow(u"Yedek Klasörü"_s, folderRow(m_folder, chooseFolder, now));
    auto* note = new QLabel(
        u"Firmanın veri tabanı ve ana veri tabanı (FIRMA.FDB) ayrı dosyalara yedeklenir; "
        u"dosya adları firma kodunu, tarihi ve saati taşır. Yedek program kullanılırken de "
        u"alınabilir; kaydedilmemiş işler yedeğe girmez."_s,
        now);
    note->setWordWrap(true);
    nowLayout->addRow(note);
    // Shown only for a server folder, where the backup files are written by the server on its own
    // disk rather than by this program.
    if (data::isServerPath(m_databaseFolder)) {
        auto* server = new QLabel(u"Veri tabanı sunucuda: yedek dosyalarını sunucu yazar. Klasör "
                                  u"sunucunun bilgisayarında olmalı ve sunucunun kullanıcısı "
                                  u"oraya yazabilmeli."_s,
                                  now);
        server->setWordWrap(true);
        server->setObjectName(u"sunucuNotu"_s);
        nowLayout->addRow(server);
    }
    layout->addWidget(now);

    const backup::AutomaticBackupSettings settings =
        backup::readAutomaticBackupSettings(data::settingsFolder());
    // The manual folder starts at what automaticBackupFolder() derives from the stored settings
    // and the program folder, while the automatic field below shows settings.folder as stored, so
    // an empty value leaves its placeholder visible.
    m_folder->setText(
        QDir::toNativeSeparators(backup::automaticBackupFolder(settings, data::programFolder())));

    auto* automatic = new QGroupBox(u"Otomatik Yedek"_s, this);
    auto* automaticLayout = new QFormLayout(automatic);
    m_automatic->setObjectName(u"otomatikYedek"_s);
    m_automatic->setChecked(settings.on);
    automaticLayout->addRow(m_automatic);
    m_automaticFolder->setObjectName(u"otomatikKlasor"_s);
    m_automaticFolder->setText(QDir::toNativeSeparators(settings.folder));
    m_automaticFolder->setPlaceholderText(u"Programın yanındaki Yedek klasörü"_s);
    auto* chooseAutomatic = new QToolButton(this);
    chooseAutomatic->setText(u"..."_s);
    chooseAutomatic->setObjectName(u"otomatikKlasorSec"_s);
    automaticLayout->addRow(u"Klasör"_s, folderRow(m_automaticFolder, chooseAutomatic, automatic));
    m_keep->setObjectName(u"saklanacak"_s);
    // setValue() clamps a stored count outside 1..365 to the nearer end, so saving writes a value
    // within the range.
    m_keep->setRange(1, 365);
    m_keep->setValue(settings.keep);
    automaticLayout->addRow(u"Saklanacak yedek sayısı"_s, m_keep);
    m_saveSettings->setObjectName(u"ayarlariKaydet"_s);
    automaticLayout->addRow(m_saveSettings);
    layout->addWidget(automatic);

    layout->addWidget(m_progress);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_backUp->setObjectName(u"btYedekle"_s);
    m_close->setObjectName(u"btKapat"_s);
    buttons->addWidget(m_backUp);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);

    // The lambdas pass the editor to fill, since one chooseFolder() serves both fields.
    connect(chooseFolder, &QToolButton::clicked, this, [this] { this->chooseFolder(*m_folder); });
    connect(chooseAutomatic, &QToolButton::clicked, this,
            [this] { this->chooseFolder(*m_automaticFolder); });
    connect(m_backUp, &QPushButton::clicked, this, &TFrm_Yedekle::yedekle);
    connect(m_saveSettings, &QPushButton::clicked, this, &TFrm_Yedekle::saveSettings);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrm_Yedekle::chooseFolder(QLineEdit& edit) {
    const QString folder = QFileDialog::getExistingDirectory(this, u"Klasör Seçin"_s, edit.text());
    // A cancelled dialog returns an empty string and leaves the field as it was.
    if (!folder.isEmpty())
        edit.setText(QDir::toNativeSeparators(folder));
}

void TFrm_Yedekle::yedekle() {
    // The field shows native separators; backupCompany() gets the path trimmed and with forward
    // slashes.
    const QString folder = QDir::fromNativeSeparators(m_folder->text().trimmed());
    if (folder.isEmpty()) {
        data::showMessage({u"Uyarı"_s, u"Yedek klasörünü seçiniz."_s, data::MessageIcon::Warning,
                           data::MessageButtons::Ok});
        return;
    }
    // Both buttons are off while backupCompany() runs on this thread, and are turned back on after
    // success and failure alike.
    m_backUp->setEnabled(false);
    m_close->setEnabled(false);
    m_progress->reset(u"Yedekleniyor..."_s);
    try {
        const backup::CompanyBackup done =
            backup::backupCompany(m_databaseFolder, m_code, folder, QDateTime::currentDateTime(),
                                  [this](const backup::Stage& stage) { m_progress->show(stage); });
        QStringList lines;
        // Two lines, company then master, e.g. a verified file of 4096 bytes gives "path (4096
        // bayt, denetlendi)", while an unverified one on another host's disk omits the suffix.
        for (const backup::DatabaseBackup& file : {done.company, done.master})
            lines << u"%1 (%2 bayt%3)"_s.arg(QDir::toNativeSeparators(file.file))
                         .arg(file.bytes)
                         .arg(file.verified ? u", denetlendi"_s : QString());
        m_progress->finish(u"Yedek alındı."_s);
        data::showMessage({u"Bilgi"_s, u"Yedek alındı:\n\n"_s + lines.join(u'\n'),
                           data::MessageIcon::Information, data::MessageButtons::Ok});
    } catch (const std::exception& failure) {
        // The panel says the backup failed, and the message gives the cause through
        // describeFailure().
        m_progress->reset(u"Yedek alınamadı."_s);
        data::showMessage({u"Uyarı"_s, db::describeFailure(failure), data::MessageIcon::Warning,
                           data::MessageButtons::Ok});
    }
    m_backUp->setEnabled(true);
    m_close->setEnabled(true);
}

void TFrm_Yedekle::saveSettings() {
    // The settings are built from the widgets alone, not from those read at construction.
    backup::AutomaticBackupSettings settings;
    settings.on = m_automatic->isChecked();
    settings.folder = QDir::fromNativeSeparators(m_automaticFolder->text().trimmed());
    settings.keep = m_keep->value();
    // A false result from writeAutomaticBackupSettings() names the settings file that could not be
    // written; nothing is retried.
    if (backup::writeAutomaticBackupSettings(data::settingsFolder(), settings))
        data::showMessage({u"Bilgi"_s, u"Otomatik yedek ayarları kaydedildi."_s,
                           data::MessageIcon::Information, data::MessageButtons::Ok});
    else
        data::showMessage(
            {u"Uyarı"_s,
             u"Otomatik yedek ayarları \"%1\" dosyasına yazılamadı."_s.arg(QDir::toNativeSeparators(
                 backup::automaticBackupSettingsFile(data::settingsFolder()))),
             data::MessageIcon::Warning, data::MessageButtons::Ok});
}
