/*
 * Builds the record editor for the current SABLON row. Name and path editors are bound to ACIKLAMA
 * and DOSYA_YOLU, a file picker writes the path, and "Kaydet" and "Vazgeç" end the dialog. The
 * caller puts the row into editing before running it. "Kaydet" checks both fields, posts, commits
 * Tr_Edit1 and re-reads. "Vazgeç" cancels, rolls Tr_Edit1 back and re-reads both the templates and
 * the label queue.
 */
#include "reports/templates/tfrm_sablon_kayit.h"

#include "data/messages.h"
#include "data/paths.h"
#include "data/tfrm_datamodule.h"
#include "ui/db_text_edit.h"
#include "ui/enter_as_tab.h"
#include "ui/modal_runner.h"
#include "ui/window_kind.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrm_Sablon_Kayit::TFrm_Sablon_Kayit(TFrm_DataModule& company, QWidget* parent)
    : QDialog(parent)
    , m_company(company) {
    setObjectName(u"Frm_Sablon_Kayit"_s);
    setWindowTitle(u"Şablon Kayıt"_s);
    ui::setWindowKind(*this, ui::WindowKind::FixedNoCloseBox);
    db::Dataset& templates = m_company.Tbl_Sablon;

    m_ad = new ui::DbTextEdit(this);
    m_ad->setObjectName(u"edAciklama"_s);
    // The bound editors show and change the current row of the shared template dataset.
    m_ad->bind(templates, u"ACIKLAMA"_s);
    m_ad->setMinimumWidth(360);

    m_yol = new ui::DbTextEdit(this);
    m_yol->setObjectName(u"edDosyaYolu"_s);
    m_yol->bind(templates, u"DOSYA_YOLU"_s);
    auto* sec = new QToolButton(this);
    sec->setObjectName(u"btnDosyaSec"_s);
    sec->setText(u"..."_s);
    connect(sec, &QToolButton::clicked, this, &TFrm_Sablon_Kayit::dosyaSec);
    auto* yolRow = new QHBoxLayout;
    yolRow->addWidget(m_yol, 1);
    yolRow->addWidget(sec);

    // Offered, but no column keeps the choice.
    m_sorguGrup = new QComboBox(this);
    m_sorguGrup->setObjectName(u"cbSorguGrup"_s);
    m_sorguGrup->addItems(
        {u"Standart"_s, u"Ürün Grubu"_s, u"Para Birimi"_s, u"Marka"_s, u"Model"_s});

    auto* form = new QFormLayout;
    form->addRow(u"Şablon Adı :"_s, m_ad);
    form->addRow(u"Dosya Yolu :"_s, yolRow);
    form->addRow(u"Sorgu Grup :"_s, m_sorguGrup);

    auto* kaydetButton = new QPushButton(u"Kaydet"_s, this);
    kaydetButton->setObjectName(u"btnKaydet"_s);
    auto* vazgecButton = new QPushButton(u"Vazgeç"_s, this);
    vazgecButton->setObjectName(u"btnVazgec"_s);
    // Neither button is auto-default, so Enter in a field does not press "Kaydet" or "Vazgeç".
    for (QPushButton* button : {kaydetButton, vazgecButton})
        button->setAutoDefault(false);
    connect(kaydetButton, &QPushButton::clicked, this, &TFrm_Sablon_Kayit::kaydet);
    connect(vazgecButton, &QPushButton::clicked, this, &TFrm_Sablon_Kayit::vazgec);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(kaydetButton);
    buttons->addWidget(vazgecButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    ui::EnterAsTab::install(*this);
    m_ad->setFocus();
}

TFrm_Sablon_Kayit::~TFrm_Sablon_Kayit() = default;

// The same "Rapor/Barkod" folder that templateFileOnThisComputer looks in.
QString TFrm_Sablon_Kayit::startFolder() {
    return data::joinPath(data::reportFolder(), u"Barkod"_s);
}

void TFrm_Sablon_Kayit::dosyaSec() {
    QFileDialog dialog(this, u"Eklemek istediğiniz dosyayı seçiniz: "_s, startFolder(),
                       u"Rapor Şablonları (*.dsr)"_s);
    dialog.setObjectName(u"sablonDosyasiSec"_s);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    QString chosen;
    // Only the first selected file is used, written with the platform's native separators.
    if (ui::runModal(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        chosen = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    // Closing the dialog without a choice empties the path, as the browser always did.
    db::Dataset& templates = m_company.Tbl_Sablon;
    // Writing a field needs an editing state, so a row in Browse is put into editing first.
    if (templates.state() == db::Dataset::State::Browse)
        templates.edit();
    // An empty choice writes NULL rather than an empty string, which the check in "Kaydet" treats
    // as an empty path.
    templates.setValue(u"DOSYA_YOLU"_s, chosen.isEmpty() ? QVariant() : QVariant(chosen));
}

void TFrm_Sablon_Kayit::kaydet() {
    db::Dataset& templates = m_company.Tbl_Sablon;
    // Both checks trim the text, so a name or path made only of blanks is refused; the editor
    // stays open with focus on that field.
    if (templates.text(u"ACIKLAMA"_s).trimmed().isEmpty()) {
        data::showMessage({u"Bilgi"_s, u"Şablon adı girişi boş bırakılamaz !"_s,
                           data::MessageIcon::Information, data::MessageButtons::Ok});
        m_ad->setFocus();
        return;
    }
    if (templates.text(u"DOSYA_YOLU"_s).trimmed().isEmpty()) {
        data::showMessage({u"Bilgi"_s, u"Dosya yolu boş bırakılamaz !"_s,
                           data::MessageIcon::Information, data::MessageButtons::Ok});
        m_yol->setFocus();
        return;
    }
    // A row already in Browse skips post(), but the commit below still runs.
    if (templates.state() != db::Dataset::State::Browse)
        templates.post();
    // Commits everything pending in Tr_Edit1, including the record that "Şablon Ekle" or "Kopyala"
    // posted before the editor opened.
    m_company.Tr_Edit1.commitRetaining();
    templates.fullRefresh();
    accept();
}

void TFrm_Sablon_Kayit::vazgec() {
    db::Dataset& templates = m_company.Tbl_Sablon;
    if (templates.state() != db::Dataset::State::Browse)
        templates.cancel();
    // Takes back the record "Şablon Ekle" or "Kopyala" posted, and every other change not
    // yet committed in the shared transaction, the label queue's edits among them.
    m_company.Tr_Edit1.rollbackRetaining();
    templates.fullRefresh();
    // The queue shows what the database holds again, not the edits just taken back.
    db::Dataset& queue = m_company.Tbl_Barkod;
    if (queue.isOpen()) {
        // cancel() drops the queue's unposted row change before the re-read.
        if (queue.state() != db::Dataset::State::Browse)
            queue.cancel();
        queue.fullRefresh();
    }
    reject();
}
