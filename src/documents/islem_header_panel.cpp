/*
 * Builds the header block of the entry screen's first page: every editor is bound to a field of
 * Tbl_Islem, and the lookup editors take their choices from the company's definition tables. The
 * small "+" buttons are only created here and handed out through accessors. The user's choices
 * come out as two signals, operationTypeChosen and lineFieldChosen, the latter carrying the field
 * name. applyTransferLayout switches between the ordinary and the transfer arrangement by showing
 * and hiding widgets and retitling the warehouse caption; the constructor leaves the ordinary one.
 */
#include "documents/islem_header_panel.h"

#include "data/tfrm_datamodule.h"
#include "documents/direction_banner.h"
#include "documents/direction_combo.h"
#include "ui/db_date_edit.h"
#include "ui/db_lookup_combo.h"
#include "ui/db_text_edit.h"
#include "ui/db_time_edit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace documents {

namespace {

// Right-aligned so the captions line up against the editors in the next grid column.
QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// An editor with its small button to the right.
QHBoxLayout* withButton(QWidget* editor, QPushButton* button) {
    // The editor takes all spare width of the row; a null button leaves the editor alone in it.
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    row->addWidget(editor, 1);
    if (button)
        row->addWidget(button);
    return row;
}

} // namespace

IslemHeaderPanel::IslemHeaderPanel(TFrm_DataModule& company, QWidget* parent)
    : QWidget(parent)
    , m_company(company) {
    // The plain editors bind to this reference; lookup() binds to the same table through
    // m_company.
    db::Dataset& header = company.Tbl_Islem;

    // Created in the order the Tab key (and Enter) goes through them.
    m_tarih = new ui::DbDateEdit(this);
    m_tarih->setObjectName(QStringLiteral("ed_tarih"));
    m_tarih->bind(header, QStringLiteral("TARIH"));
    m_saat = new ui::DbTimeEdit(QStringLiteral("HH:mm"), this);
    m_saat->setObjectName(QStringLiteral("ed_saat"));
    m_saat->bind(header, QStringLiteral("SAAT"));
    m_evrakNo = new ui::DbTextEdit(this);
    m_evrakNo->setObjectName(QStringLiteral("ed_evrak_no"));
    m_evrakNo->bind(header, QStringLiteral("EVRAK_NO"));

    // lookup() creates and binds the editor; the choice table is set afterwards, ID being the
    // stored key and the other column the shown text.
    m_cari = lookup("lk_cari", QStringLiteral("CARI_ID"));
    m_cari->setLookup(&company.Tbl_Cari_Lkp, QStringLiteral("ID"), QStringLiteral("UNVANI"));
    m_islemTipi = lookup("lk_islem_tipi", QStringLiteral("ISLEM_TIPI_ID"));
    m_islemTipi->setLookup(&company.Tbl_Islem_Tipi, QStringLiteral("ID"),
                           QStringLiteral("ISLEM_TIPI"));
    m_sarfYeri = lookup("lk_sarf_yeri", QStringLiteral("SARF_ID"));
    m_sarfYeri->setLookup(&company.Tbl_SarfYeri, QStringLiteral("ID"), QStringLiteral("SARFYERI"));
    // A document needs no account, operation type or place of use: each can be emptied.
    for (ui::DbLookupCombo* optional : {m_cari, m_islemTipi, m_sarfYeri})
        optional->setOptional(true);
    m_girisCikis = new DirectionCombo(this);
    m_girisCikis->setObjectName(QStringLiteral("cb_giris_cikis"));
    m_girisCikis->bind(header, QStringLiteral("GIRIS_CIKIS"));
    m_depo = lookup("lk_depo", QStringLiteral("DEPO_ID"));
    m_depo->setLookup(&company.Tbl_Depo, QStringLiteral("ID"), QStringLiteral("DEPO_ADI"));
    // The destination is stored in TRANSFER_DEPO and draws on the same warehouse table as DEPO_ID.
    m_girisDepo = lookup("lk_giris_depo", QStringLiteral("TRANSFER_DEPO"));
    m_girisDepo->setLookup(&company.Tbl_Depo, QStringLiteral("ID"), QStringLiteral("DEPO_ADI"));

    // Only the buttons are made here; whatever they open is connected through the accessors.
    m_cariEkle = smallButton("bt_cari_ekle", QStringLiteral("Yeni Cari Hesap"));
    m_islemTipiEkle = smallButton("bt_islem_tipi_ekle", QStringLiteral("İşlem Tipi Tanımları"));
    m_sarfYeriEkle = smallButton("bt_sarf_yeri_ekle", QStringLiteral("Sarf Yeri Tanımları"));
    m_depoEkle = smallButton("bt_depo_ekle", QStringLiteral("Depo Tanımları"));

    // QComboBox emits activated on a user's choice, not when the current item is changed in code.
    connect(m_islemTipi, &QComboBox::activated, this, [this] { emit operationTypeChosen(); });
    // Each connection captures its field name by value, so one slot serves all three lookups.
    const auto chosen = [this](ui::DbLookupCombo* editor, const QString& field) {
        connect(editor, &QComboBox::activated, this,
                [this, field] { emit lineFieldChosen(field); });
    };
    chosen(m_sarfYeri, QStringLiteral("SARF_ID"));
    chosen(m_depo, QStringLiteral("DEPO_ID"));
    chosen(m_girisDepo, QStringLiteral("TRANSFER_DEPO"));
    // The direction combo reports the user's choice through its own signal; it goes out under
    // GIRIS_CIKIS like the lookups.
    connect(m_girisCikis, &DirectionCombo::directionChosen, this,
            [this] { emit lineFieldChosen(QStringLiteral("GIRIS_CIKIS")); });

    // Kept as members because applyTransferLayout hides or retitles these three captions.
    m_girisCikisLabel = caption(QStringLiteral("Giriş/Çıkış :"), this);
    m_depoLabel = caption(QStringLiteral("Depo :"), this);
    m_girisDepoLabel = caption(QStringLiteral("Giriş Depo :"), this);

    auto* dateAndTime = new QHBoxLayout;
    dateAndTime->setSpacing(4);
    // The date takes three parts of the row's spare width to the time's two.
    dateAndTime->addWidget(m_tarih, 3);
    dateAndTime->addWidget(m_saat, 2);

    // Captions sit in columns 0 and 2, editors in 1 and 3.
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    fields->setVerticalSpacing(4);
    fields->addWidget(caption(QStringLiteral("Evrak Tarihi :"), this), 0, 0);
    fields->addLayout(dateAndTime, 0, 1);
    fields->addWidget(caption(QStringLiteral("Evrak No :"), this), 1, 0);
    fields->addWidget(m_evrakNo, 1, 1);
    fields->addWidget(m_girisCikisLabel, 2, 0);
    fields->addWidget(m_girisCikis, 2, 1);
    fields->addWidget(m_depoLabel, 3, 0);
    fields->addLayout(withButton(m_depo, m_depoEkle), 3, 1);
    fields->addWidget(caption(QStringLiteral("Cari Hesap :"), this), 0, 2);
    fields->addLayout(withButton(m_cari, m_cariEkle), 0, 3);
    fields->addWidget(caption(QStringLiteral("İşlem Tipi :"), this), 1, 2);
    fields->addLayout(withButton(m_islemTipi, m_islemTipiEkle), 1, 3);
    fields->addWidget(caption(QStringLiteral("Sarf Yeri :"), this), 2, 2);
    fields->addLayout(withButton(m_sarfYeri, m_sarfYeriEkle), 2, 3);
    fields->addWidget(m_girisDepoLabel, 3, 2);
    // The destination has no "+" button of its own.
    fields->addWidget(m_girisDepo, 3, 3);
    // The right-hand editors get twice the stretch of the left: 300 spare pixels give about 100 to
    // column 1 and 200 to column 3.
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 2);

    m_banner = new DirectionBanner(this);
    m_banner->setObjectName(QStringLiteral("lb_giris_cikis"));
    // Bound to the same GIRIS_CIKIS field as the direction combo.
    m_banner->bind(header, QStringLiteral("GIRIS_CIKIS"));
    m_transferPanel = new QLabel(QStringLiteral("DEPO TRANSFER"), this);
    m_transferPanel->setObjectName(QStringLiteral("pn_transfer"));
    m_transferPanel->setAlignment(Qt::AlignCenter);
    m_transferPanel->setFrameShape(QFrame::Panel);
    m_transferPanel->setFrameShadow(QFrame::Raised);
    QFont bold = m_transferPanel->font();
    bold.setBold(true);
    m_transferPanel->setFont(bold);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(fields);
    layout->addWidget(m_banner);
    layout->addWidget(m_transferPanel);
    // Starts in the ordinary layout; for a transfer it has to be called again with true.
    applyTransferLayout(false);
}

ui::DbLookupCombo* IslemHeaderPanel::lookup(const char* objectName, const QString& field) {
    auto* editor = new ui::DbLookupCombo(this);
    editor->setObjectName(QString::fromLatin1(objectName));
    // Binds by pointer to the header that the constructor's editors take by reference.
    editor->bind(&m_company.Tbl_Islem, field);
    editor->setMaxVisibleItems(15);
    return editor;
}

QPushButton* IslemHeaderPanel::smallButton(const char* objectName, const QString& toolTip) {
    auto* button = new QPushButton(QStringLiteral("+"), this);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setToolTip(toolTip);
    // Not auto-default, so Enter does not press it as a dialog's default button.
    button->setAutoDefault(false);
    // Enter goes through the editors as Tab does; it must never land on a button that
    // opens another screen.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedWidth(26);
    return button;
}

// Only visibility and one caption change; no bound value is touched, so on a transfer DEPO_ID is
// the issuing warehouse shown as "Çıkış Depo :".
void IslemHeaderPanel::applyTransferLayout(bool transfer) {
    m_girisCikisLabel->setVisible(!transfer);
    m_girisCikis->setVisible(!transfer);
    m_banner->setVisible(!transfer);
    m_depoLabel->setText(transfer ? QStringLiteral("Çıkış Depo :") : QStringLiteral("Depo :"));
    m_girisDepoLabel->setVisible(transfer);
    m_girisDepo->setVisible(transfer);
    m_transferPanel->setVisible(transfer);
}

void IslemHeaderPanel::setDateAndTimeEnabled(bool enabled) {
    m_tarih->setEnabled(enabled);
    m_saat->setEnabled(enabled);
}

} // namespace documents
