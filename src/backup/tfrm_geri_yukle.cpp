/*
 * Runs the restore dialog: a chosen .fbk file has its header shown when the data lies on this
 * machine, and Geri Yükle asks for confirmation, asks again if the backup is of another database,
 * then calls restoreCompany() with one callback that feeds the progress panel and one that closes
 * the company's database. On success the company is reopened on the new DATA_YOL and the counts
 * are reported; on failure it is reopened on the old one if it had been closed. Both buttons stay
 * disabled while the restore runs.
 */
#include "backup/tfrm_geri_yukle.h"

#include "backup/backup_header.h"
#include "backup/backup_progress_panel.h"
#include "backup/company_restore.h"
#include "data/messages.h"
#include "data/paths.h"
#include "data/process_formats.h"
#include "data/settings_files.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "db/engine_messages.h"
#include "db/error.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The database folder and the company code are read once here, so a company change while the
// dialog is open is not seen by it.
TFrm_Geri_Yukle::TFrm_Geri_Yukle(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                                 QWidget* parent)
    : QDialog(parent)
    , m_master(master)
    , m_company(company)
    , m_databaseFolder(data::readDatabaseFolder(data::settingsFolder()))
    , m_code(backup::activeCompanyText(master, u"FIRMA_KODU"_s))
    , m_file(new QLineEdit(this))
    , m_header(new QLabel(this))
    , m_restore(new QPushButton(u"Geri Yükle"_s, this))
    , m_close(new QPushButton(u"Kapat"_s, this))
    , m_progress(new backup::BackupProgressPanel(this)) {
    setObjectName(u"TFrm_Geri_Yukle"_s);
    setWindowTitle(u"Geri Yükle"_s);
    setMinimumWidth(560);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(backup::activeCompanyLabel(master, this));

    auto* form = new QFormLayout;
    m_file->setObjectName(u"yedekDosyasi"_s);
    auto* choose = new QToolButton(this);
    choose->setObjectName(u"dosyaSec"_s);
    choose->setText(u"..."_s);
    auto* row = new QHBoxLayout;
    row->addWidget(m_file);
    row->addWidget(choose);
    form->addRow(u"Yedek Dosyası"_s, row);
    m_header->setObjectName(u"yedekBilgisi"_s);
    m_header->setWordWrap(true);
    layout->addLayout(form);
    // Room for the header's three lines from the start, so choosing a file moves nothing.
    m_header->setMinimumHeight(m_header->fontMetrics().lineSpacing() * 3 + 4);
    m_header->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_header);

    auto* note = new QLabel(
        u"Yedek, şimdiki veri dosyasının yanında yeni bir dosyaya geri yüklenir ve bütün "
        u"tabloları okunup bakiyeleri toplanarak denetlenir. Ancak bundan sonra firma yeni "
        u"dosyaya geçer; şimdiki veri dosyası tarihli bir adla saklanır. Bir hata olursa "
        u"firma olduğu gibi kalır."_s,
        this);
    note->setWordWrap(true);
    layout->addWidget(note);
    // For a server folder this note explains that the server reads the file, and showHeader()
    // reads nothing.
    if (data::isServerPath(m_databaseFolder)) {
        auto* server = new QLabel(u"Veri tabanı sunucuda: yedek dosyasını sunucu okur; dosya "
                                  u"sunucunun bilgisayarında olmalı."_s,
                                  this);
        server->setWordWrap(true);
        server->setObjectName(u"sunucuNotu"_s);
        layout->addWidget(server);
    }
    layout->addWidget(m_progress);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_restore->setObjectName(u"btGeriYukle"_s);
    // Enter in the file field shows the backup's header; it never starts a restore.
    m_restore->setAutoDefault(false);
    m_close->setAutoDefault(false);
    m_close->setObjectName(u"btKapat"_s);
    buttons->addWidget(m_restore);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);

    connect(choose, &QToolButton::clicked, this, &TFrm_Geri_Yukle::chooseFile);
    // editingFinished fires on Enter or loss of focus, not on setText(), so chooseFile() calls
    // showHeader() itself.
    connect(m_file, &QLineEdit::editingFinished, this, &TFrm_Geri_Yukle::showHeader);
    connect(m_restore, &QPushButton::clicked, this, &TFrm_Geri_Yukle::geriYukle);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrm_Geri_Yukle::chooseFile() {
    const QString file = QFileDialog::getOpenFileName(
        this, u"Yedek Dosyası Seçin"_s, m_file->text(), u"Firebird yedekleri (*.fbk)"_s);
    if (file.isEmpty())
        return;
    m_file->setText(QDir::toNativeSeparators(file));
    showHeader();
}

namespace {

// The engine writes the moment of the backup in C's English form ("Sun Dec 13 10:00:58
// 2026"); the screen shows it as every date and time of the program.
QString shownBackupTime(const QString& engineText) {
    // simplified() folds the double space the C form puts before a one-digit day, so the "d" field
    // still matches; text that does not parse is shown as the engine wrote it.
    const QDateTime taken =
        QLocale::c().toDateTime(engineText.simplified(), u"ddd MMM d HH:mm:ss yyyy"_s);
    return taken.isValid() ? taken.toString(data::dateFormat() + u' ' + data::timeFormat())
                           : engineText;
}

} // namespace

void TFrm_Geri_Yukle::showHeader() {
    const QString file = QDir::fromNativeSeparators(m_file->text().trimmed());
    // Through a server the file lies on the server's disk, so its header is not read here and the
    // label is emptied.
    if (file.isEmpty() || data::isServerPath(m_databaseFolder)) {
        m_header->clear();
        return;
    }
    try {
        const backup::BackupHeader header = backup::readBackupHeader(file);
        m_header->setText(u"Yedeklenen veri tabanı: %1\nYedek tarihi: %2\nBoyut: %3 bayt"_s
                              .arg(header.databaseFile, shownBackupTime(header.takenAt))
                              .arg(header.size));
    } catch (const db::Error& error) {
        // A file whose header can't be read shows the error's message in place of the header.
        m_header->setText(error.message());
    }
}

void TFrm_Geri_Yukle::reopenCompany(const QString& dataYol) {
    // Order matters: the settings and formats are applied to the newly opened company, then the
    // list is re-read.
    m_company.openCompany(m_databaseFolder, dataYol);
    m_company.openSettingsAndApplyFormats();
    // The active company's row carries the new DATA_YOL; a full re-read keeps it current.
    m_master.Tbl_Firmalar.fullRefresh();
}

void TFrm_Geri_Yukle::geriYukle() {
    const QString file = QDir::fromNativeSeparators(m_file->text().trimmed());
    if (file.isEmpty()) {
        data::showMessage({u"Uyarı"_s, u"Geri yüklenecek yedek dosyasını seçiniz."_s,
                           data::MessageIcon::Warning, data::MessageButtons::Ok});
        return;
    }
    if (data::showMessage(
            {u"Dikkat"_s,
             u"\"%1\" firmasının verileri seçilen yedekteki haliyle değiştirilecek; yedekten "
             u"sonra yapılan işler yeni veride olmayacak. Şimdiki veri dosyası tarihli bir "
             u"adla saklanır. Firma programın başka bir kopyasında açıksa önce o kopyayı "
             u"kapatın. Devam edilsin mi?"_s.arg(m_code),
             data::MessageIcon::Warning, data::MessageButtons::YesNo}) != data::MessageAnswer::Yes)
        return;

    // Set only once the user has agreed to restore a backup taken of another database;
    // restoreCompany() receives it.
    bool otherDatabase = false;
    try {
        if (const QString other = backup::otherDatabaseOfBackup(m_databaseFolder, m_code, file);
            !other.isEmpty()) {
            // Any answer but Yes stops here, before anything is changed.
            if (data::showMessage({
                    u"Dikkat"_s,
                    backup::otherDatabaseQuestion(other),
                    data::MessageIcon::Warning,
                    data::MessageButtons::YesNo,
                    data::MessageAnswer::No,
                }) != data::MessageAnswer::Yes)
                return;
            otherDatabase = true;
        }
    } catch (const std::exception& failure) {
        // A failure here comes before the restore starts, so the company is untouched and the
        // panel says so.
        m_progress->reset(u"Geri yükleme yapılamadı; firma değiştirilmedi."_s);
        data::showMessage({u"Uyarı"_s, db::describeFailure(failure), data::MessageIcon::Warning,
                           data::MessageButtons::Ok});
        return;
    }

    // Read before the restore so that a failure after the company's database was closed can reopen
    // it on the same file.
    const QString oldDataYol = m_master.Tbl_Firmalar.text(u"DATA_YOL"_s);
    // Set by the close callback; a failure before that callback ran leaves the company open, so
    // nothing needs reopening.
    bool closed = false;
    // Both buttons are off while restoreCompany() runs on this thread, so neither a second restore
    // nor a close can begin from them.
    m_restore->setEnabled(false);
    m_close->setEnabled(false);
    m_progress->reset(u"Geri yükleniyor..."_s);
    try {
        const backup::CompanyRestore done = backup::restoreCompany(
            m_databaseFolder, m_code, file, QDateTime::currentDateTime(), otherDatabase,
            [this](const backup::Stage& stage) { m_progress->show(stage); },
            [this, &closed] {
                // Nothing of the company is pending: no other screen is open over the main
                // window. Closed before the check for other users, which would count it.
                m_company.IBDatabase.close();
                closed = true;
            });
        // The company is opened on the new data file before the report, so the program works on
        // the restored data from here on.
        reopenCompany(done.newDataYol);
        m_progress->finish(u"Geri yükleme tamamlandı."_s);
        QString text = u"Geri yükleme tamamlandı. %1 tablo ve %2 satır okundu, %3 bakiye "
                       u"toplandı.\n\nYeni veri dosyası: %4"_s.arg(done.contents.tables)
                           .arg(done.contents.rows)
                           .arg(done.contents.balances)
                           .arg(QDir::toNativeSeparators(done.newFile));
        // The line about the old file appears only when restoreCompany() reports where it was
        // kept.
        if (!done.oldFileKeptAs.isEmpty())
            text += u"\nEski veri dosyası: %1"_s.arg(QDir::toNativeSeparators(done.oldFileKeptAs));
        data::showMessage(
            {u"Bilgi"_s, text, data::MessageIcon::Information, data::MessageButtons::Ok});
    } catch (const std::exception& failure) {
        m_progress->reset(u"Geri yükleme yapılamadı; firma değiştirilmedi."_s);
        if (closed) {
            try {
                // A failure while reopening is swallowed so that the restore's own failure message
                // below is still shown.
                reopenCompany(oldDataYol);
            } catch (const std::exception&) {
                // The message below is what matters; the sign-in names a file that won't open.
            }
        }
        data::showMessage({u"Uyarı"_s, db::describeFailure(failure), data::MessageIcon::Warning,
                           data::MessageButtons::Ok});
    }
    // Reached after success and after failure alike.
    m_restore->setEnabled(true);
    m_close->setEnabled(true);
}
