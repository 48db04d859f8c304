#include "documents/tfrm_barkod_okut.h"

#include "data/process_formats.h"
#include "data/tfrm_datamodule.h"
#include "db/error.h"
#include "ui/scan_field.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

TFrm_Barkod_Okut::TFrm_Barkod_Okut(TFrm_DataModule& company, QWidget* parent)
    : QDialog(parent)
    , m_company(company)
    , m_lookup(company.Tr_List) {
    setObjectName(QStringLiteral("TFrm_Barkod_Okut"));
    setWindowTitle(QStringLiteral("Barkod Okut"));

    auto* group = new QGroupBox(QStringLiteral(" Barkod Girişi "), this);
    m_code = new QLineEdit(group);
    m_code->setObjectName(QStringLiteral("ed_barkod"));
    ui::acceptScannerSeparators(*m_code);
    // No length limit: a longer scan cut to the width of the stored codes could name
    // another stock; whole, it is simply not found.
    m_quantity = new QLineEdit(group);
    m_quantity->setObjectName(QStringLiteral("ed_miktar"));
    m_quantity->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_quantity->setText(company.miktar_ondalik_format.format(1).trimmed());
    m_readButton = new QPushButton(group);
    m_readButton->setObjectName(QStringLiteral("bt_oku"));
    m_readButton->setFixedWidth(24);
    m_readButton->setAutoDefault(false);
    m_readButton->setFocusPolicy(Qt::NoFocus);
    connect(m_readButton, &QPushButton::clicked, this, &TFrm_Barkod_Okut::oku);

    auto* codeLabel = new QLabel(QStringLiteral("Barkod Kodu :"), group);
    codeLabel->setBuddy(m_code);
    auto* quantityLabel = new QLabel(QStringLiteral("Miktar :"), group);
    quantityLabel->setBuddy(m_quantity);
    auto* fields = new QGridLayout(group);
    fields->addWidget(codeLabel, 0, 0);
    fields->addWidget(m_code, 0, 1);
    fields->addWidget(m_readButton, 0, 2, 2, 1);
    fields->addWidget(quantityLabel, 1, 0);
    fields->addWidget(m_quantity, 1, 1);
    fields->setColumnStretch(1, 1);

    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("lb_not"));
    QPalette notePalette = m_note->palette();
    notePalette.setColor(QPalette::WindowText, Qt::darkRed);
    m_note->setPalette(notePalette);

    auto* close = new QPushButton(QStringLiteral("Kapat"), this);
    close->setObjectName(QStringLiteral("bt_kapat"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_note, 1);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(bottom);
    setMinimumWidth(380);
}

TFrm_Barkod_Okut::~TFrm_Barkod_Okut() = default;

void TFrm_Barkod_Okut::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_code->setFocus(Qt::OtherFocusReason);
}

void TFrm_Barkod_Okut::done(int result) {
    // "Kapat" and Esc alike: the lookup statements kept for the next scan are let go.
    m_lookup.close();
    QDialog::done(result);
}

void TFrm_Barkod_Okut::keyPressEvent(QKeyEvent* event) {
    // Enter reads wherever the focus is: the editors pass it on to the window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        oku();
        return;
    }
    QDialog::keyPressEvent(event); // Esc closes
}

db::Decimal TFrm_Barkod_Okut::typedQuantity() const {
    const QString typed = m_quantity->text().trimmed();
    if (typed.isEmpty())
        return db::Decimal::fromInteger(0);
    const std::optional<db::Decimal> quantity = data::parseNumber(typed);
    if (!quantity)
        throw db::Error(QStringLiteral("'%1' geçerli bir miktar değil.").arg(typed));
    return *quantity;
}

void TFrm_Barkod_Okut::oku() {
    const QString typed = m_code->text();
    // Whatever the read ends in, the focus is back in the code field for the next scan.
    const auto refocus = qScopeGuard([this] { m_code->setFocus(Qt::OtherFocusReason); });
    m_note->clear();
    documents::BarcodeLookupResult result;
    try {
        result = documents::readBarcode(m_company, m_lookup, typed, typedQuantity());
    } catch (...) {
        // The read stops where it failed and the error box tells why. The code stays, to
        // be read again once the cause is mended, selected so that a new scan replaces it.
        m_code->setFocus(Qt::OtherFocusReason);
        m_code->selectAll();
        throw;
    }
    m_code->clear();
    const QString code = documents::shownCode(typed, result);
    switch (result.outcome) {
    case documents::BarcodeOutcome::Empty:
        break;
    case documents::BarcodeOutcome::Found:
        // Fields of a GS1 code the line does not take: the scan counted, a note says so.
        if (result.gs1)
            m_note->setText(result.gs1->notes.join(QLatin1Char(' ')));
        break;
    case documents::BarcodeOutcome::Malformed:
        QApplication::beep();
        m_note->setText(result.gs1->error);
        break;
    case documents::BarcodeOutcome::NotFound:
        QApplication::beep();
        m_note->setText(QStringLiteral("Barkod bulunamadı: %1").arg(code));
        break;
    case documents::BarcodeOutcome::Ambiguous:
        QApplication::beep();
        m_note->setText(QStringLiteral("Barkod birden fazla ürüne ait: %1").arg(code));
        break;
    }
}
