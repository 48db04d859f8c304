/*
 * Shows a backup or restore's progress as a label over a bar, and builds the dialogs' company line
 * from the master data module. show() is called once per stage report. reset() and finish() give
 * the bar a fixed range of 0 to 1, at 0 when idle and at 1 when done.
 */
#include "backup/backup_progress_panel.h"

#include "data/tfrm_datamodule_firma.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace backup {

BackupProgressPanel::BackupProgressPanel(QWidget* parent)
    : QWidget(parent)
    , m_bar(new QProgressBar(this))
    , m_label(new QLabel(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    m_bar->setObjectName(u"ilerleme"_s);
    m_label->setObjectName(u"ilerlemeYazisi"_s);
    reset();
}

void BackupProgressPanel::show(const Stage& stage) {
    // With no positive total, done/total would mean nothing, so the bar turns busy instead.
    if (stage.progress.total > 0) {
        m_bar->setRange(0, stage.progress.total);
        m_bar->setValue(stage.progress.done);
    } else {
        m_bar->setRange(0, 0); // busy, without a known end
    }
    // For database "Firma veri tabanı" and table "STOK", the text reads "Firma veri tabanı: STOK
    // tablosu".
    m_label->setText(stage.progress.table.isEmpty()
                         ? stage.database
                         : u"%1: %2 tablosu"_s.arg(stage.database, stage.progress.table));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void BackupProgressPanel::reset(const QString& text) {
    // A range of 0 to 1 at 0 shows an empty, still bar; a range of 0 to 0 would show it as busy.
    m_bar->setRange(0, 1);
    m_bar->setValue(0);
    m_label->setText(text);
}

void BackupProgressPanel::finish(const QString& text) {
    m_bar->setRange(0, 1);
    m_bar->setValue(1);
    m_label->setText(text);
}

QString activeCompanyText(const TFrm_DataModule_Firma& master, const QString& field) {
    const db::Dataset& companies = master.Tbl_Firmalar;
    // The current row is read only when the dataset is open and has rows.
    return companies.isOpen() && !companies.isEmpty() ? companies.text(field) : QString();
}

QLabel* activeCompanyLabel(const TFrm_DataModule_Firma& master, QWidget* parent) {
    auto* label = new QLabel(u"Firma: %1 - %2"_s.arg(activeCompanyText(master, u"FIRMA_KODU"_s),
                                                     activeCompanyText(master, u"UNVANI"_s)),
                             parent);
    label->setObjectName(u"firma"_s);
    return label;
}

} // namespace backup
