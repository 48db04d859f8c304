#include "app/tfrm_tanimlar.h"

#include "app/window_placement.h"
#include "data/tfrm_datamodule.h"
#include "ui/db_combo_box.h"
#include "ui/db_lookup_combo.h"
#include "ui/window_kind.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

QStringList digitsUpTo(int last) {
    QStringList items;
    for (int i = 0; i <= last; ++i)
        items.append(QString::number(i));
    return items;
}

} // namespace

TFrm_Tanimlar::TFrm_Tanimlar(TFrm_DataModule_Firma& /*master*/, TFrm_DataModule& company,
                             QWidget* parent)
    : QDialog(parent)
    , m_company(company) {
    setObjectName(QStringLiteral("TFrm_Tanimlar"));
    setWindowTitle(QStringLiteral("Ayarlar"));
    // A title without buttons: the screen is left through "Kaydet" or "İptal".
    ui::setWindowKind(*this, ui::WindowKind::NoCloseBox);

    auto* heading = new QLabel(QStringLiteral("Genel Ayarlar :"), this);
    heading->setObjectName(QStringLiteral("baslik"));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.2);
    heading->setFont(headingFont);

    db::Dataset& settings = company.Tbl_Tanimlar;
    // The row is normally open since the main window was shown; the screen works anyway.
    settings.open();

    m_paraOndalik = new ui::DbComboBox(this);
    m_paraOndalik->setObjectName(QStringLiteral("paraOndalik"));
    m_paraOndalik->setEditable(true);
    m_paraOndalik->setFixedItems(digitsUpTo(data::NumberFormat::moneyMaxDecimals));
    m_paraOndalik->bind(&settings, QStringLiteral("PARA_ONDALIK"));

    m_miktarOndalik = new ui::DbComboBox(this);
    m_miktarOndalik->setObjectName(QStringLiteral("miktarOndalik"));
    m_miktarOndalik->setEditable(true);
    m_miktarOndalik->setFixedItems(digitsUpTo(data::NumberFormat::quantityMaxDecimals));
    m_miktarOndalik->bind(&settings, QStringLiteral("MIKTAR_ONDALIK"));

    company.Tbl_Depo_Lkp.open();
    m_varsayilanDepo = new ui::DbLookupCombo(this);
    m_varsayilanDepo->setObjectName(QStringLiteral("varsayilanDepo"));
    m_varsayilanDepo->setLookup(&company.Tbl_Depo_Lkp, QStringLiteral("ID"),
                                QStringLiteral("DEPO_ADI"));
    m_varsayilanDepo->bind(&settings, QStringLiteral("DEPO_ID"));
    m_varsayilanDepo->setMinimumWidth(220);
    m_paraOndalik->setMinimumWidth(70);
    m_miktarOndalik->setMinimumWidth(70);

    auto* fields = new QGridLayout;
    const struct {
        const char16_t* caption;
        QWidget* editor;
    } rows[] = {
        {u"Fiyat Ondalık Hane :", m_paraOndalik},
        {u"Miktar Ondalık Hane :", m_miktarOndalik},
        {u"Varsayılan Depo :", m_varsayilanDepo},
    };
    int row = 0;
    for (const auto& [caption, editor] : rows) {
        auto* label = new QLabel(QString::fromUtf16(caption), this);
        label->setBuddy(editor);
        fields->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
        // The two decimals boxes stay narrow; the warehouse name takes the width.
        fields->addWidget(editor, row, 1, 1, editor == m_varsayilanDepo ? 2 : 1);
        ++row;
    }
    fields->setColumnStretch(2, 1);

    auto* kaydetButton = new QPushButton(QStringLiteral("Kaydet"), this);
    kaydetButton->setObjectName(QStringLiteral("kaydet"));
    auto* iptalButton = new QPushButton(QStringLiteral("İptal"), this);
    iptalButton->setObjectName(QStringLiteral("iptal"));
    // Enter in a box confirms a typed value there; it must not save or leave the screen.
    kaydetButton->setAutoDefault(false);
    iptalButton->setAutoDefault(false);
    connect(kaydetButton, &QPushButton::clicked, this, &TFrm_Tanimlar::kaydet);
    connect(iptalButton, &QPushButton::clicked, this, &TFrm_Tanimlar::iptal);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(kaydetButton);
    buttons->addWidget(iptalButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addSpacing(6);
    layout->addLayout(fields);
    layout->addSpacing(10);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TFrm_Tanimlar::~TFrm_Tanimlar() = default;

void TFrm_Tanimlar::done(int result) {
    m_company.Tbl_Depo_Lkp.close();
    QDialog::done(result);
}

void TFrm_Tanimlar::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        app::centerOnDesktop(*this);
}

void TFrm_Tanimlar::kaydet() {
    // Typed values reach the row first; one that is no whole number stops here with the
    // data layer's error, and the screen stays open.
    m_paraOndalik->commit();
    m_miktarOndalik->commit();
    db::Dataset& settings = m_company.Tbl_Tanimlar;
    settings.post();
    m_company.Tr_Edit1.commitRetaining();
    settings.fullRefresh();
    m_company.setParaOndalik();
    m_company.setMiktarOndalik();
    done(QDialog::Accepted);
}

void TFrm_Tanimlar::iptal() {
    db::Dataset& settings = m_company.Tbl_Tanimlar;
    settings.cancel();
    // Tr_Edit1 is shared: this also undoes anything else still pending in it, but no other
    // screen using it is open while this modal screen is.
    m_company.Tr_Edit1.rollbackRetaining();
    settings.fullRefresh();
    done(QDialog::Rejected);
}
