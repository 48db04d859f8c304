#include "master/tfrm_cari_kart.h"

#include "data/rights.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "history/show_history.h"
#include "master/account_card_openers.h"
#include "master/show_definitions.h"
#include "ui/db_lookup_combo.h"
#include "ui/db_memo.h"
#include "ui/db_text_edit.h"
#include "ui/enter_as_tab.h"
#include "ui/window_kind.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The captions right-aligned beside their editors, the rows packed at the top of the page.
QFormLayout* createForm(QWidget* page) {
    auto* column = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    column->addLayout(form);
    column->addStretch(1);
    return form;
}

} // namespace

TFrm_Cari_Kart::TFrm_Cari_Kart(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                               master::CardMode mode, QWidget* parent)
    : QDialog(parent)
    , m_master(master)
    , m_company(company)
    , m_mode(mode) {
    setObjectName(QStringLiteral("TFrm_Cari_Kart"));
    setWindowTitle(QStringLiteral("Cari Hesap Kartı"));
    // A fixed border with a title but no title-bar buttons: the card is left through
    // "Kaydet" or "İptal".
    ui::setWindowKind(*this, ui::WindowKind::FixedNoCloseBox);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("cxPageControl1"));
    m_pages->addTab(createGeneralPage(), QStringLiteral("Genel Bilgiler"));
    m_pages->addTab(createContactPage(), QStringLiteral("İletişim Bilgisi"));
    m_pages->addTab(createNotesPage(), QStringLiteral("Notlar"));

    const auto button = [this](const char* objectName, const QString& caption,
                               void (TFrm_Cari_Kart::*command)()) {
        auto* pushButton = new QPushButton(caption, this);
        pushButton->setObjectName(QString::fromLatin1(objectName));
        // Enter moves on through the fields and presses only the button that has the
        // focus (eventFilter), never one of its own accord.
        pushButton->setAutoDefault(false);
        pushButton->setMinimumWidth(86);
        pushButton->installEventFilter(this);
        connect(pushButton, &QPushButton::clicked, this, command);
        return pushButton;
    };
    m_yeni = button("yeni", QStringLiteral("Yeni"), &TFrm_Cari_Kart::yeni);
    m_kaydet = button("kaydet", QStringLiteral("Kaydet"), &TFrm_Cari_Kart::kaydet);
    m_iptal = button("iptal", QStringLiteral("İptal"), &TFrm_Cari_Kart::iptal);
    // Who changed what of this account; a new account has none yet.
    auto* gecmis = new QPushButton(QStringLiteral("Geçmiş"), this);
    gecmis->setObjectName(QStringLiteral("gecmis"));
    gecmis->setAutoDefault(false);
    gecmis->setMinimumWidth(86);
    gecmis->installEventFilter(this);
    connect(gecmis, &QPushButton::clicked, this, [this] {
        const db::Dataset& card = m_company.Tbl_Cari_Kart;
        history::showRecordHistory(m_master, m_company, QStringLiteral("CARI"),
                                   card.value(QStringLiteral("ID")).toLongLong(),
                                   card.text(QStringLiteral("KODU")), this);
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_yeni);
    buttons->addWidget(gecmis);
    buttons->addStretch(1);
    buttons->addWidget(m_kaydet);
    buttons->addWidget(m_iptal);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);

    m_keyboardOrder.insert(m_keyboardOrder.end(), {m_yeni, m_kaydet, m_iptal});
    for (std::size_t i = 1; i < m_keyboardOrder.size(); ++i)
        setTabOrder(m_keyboardOrder[i - 1], m_keyboardOrder[i]);

    ui::EnterAsTab::install(*this);
    setFixedSize(560, 480);
}

TFrm_Cari_Kart::~TFrm_Cari_Kart() {
    release();
}

QWidget* TFrm_Cari_Kart::createGeneralPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("cxTabSheet1"));
    QFormLayout* form = createForm(page);
    db::Dataset& card = m_company.Tbl_Cari_Kart;
    const auto text = [&](const QString& caption, const QString& field) {
        return addTextEditor(*form, caption, field);
    };

    m_kodu = text(QStringLiteral("Cari Kodu :"), QStringLiteral("KODU"));
    text(QStringLiteral("Cari Ünvanı :"), QStringLiteral("UNVANI"));

    auto* grup = new ui::DbLookupCombo(page);
    grup->setObjectName(QStringLiteral("CARI_GRUP_ID"));
    grup->bind(&card, QStringLiteral("CARI_GRUP_ID"));
    grup->setLookup(&m_company.Tbl_Cari_Grup, QStringLiteral("PR_ID"), QStringLiteral("PR_NAME"));
    m_grupButton = new QToolButton(page);
    m_grupButton->setObjectName(QStringLiteral("cariGrup"));
    m_grupButton->setIcon(style()->standardIcon(QStyle::SP_DirIcon));
    m_grupButton->setAutoRaise(true);
    // A mouse shortcut to the groups: Tab passes it by.
    m_grupButton->setFocusPolicy(Qt::NoFocus);
    connect(m_grupButton, &QToolButton::clicked, this, &TFrm_Cari_Kart::cariGrup);
    auto* grupRow = new QHBoxLayout;
    grupRow->addWidget(grup, 1);
    grupRow->addWidget(m_grupButton);
    auto* grupLabel = new QLabel(QStringLiteral("Cari Grubu :"), page);
    grupLabel->setBuddy(grup);
    form->addRow(grupLabel, grupRow);
    m_keyboardOrder.push_back(grup);

    QPlainTextEdit* aciklama = createMemo(QStringLiteral("ACIKLAMA"), page);
    aciklama->setFixedHeight(aciklama->fontMetrics().lineSpacing() * 3 + 12);
    form->addRow(QStringLiteral("Açıklama :"), aciklama);
    m_keyboardOrder.push_back(aciklama);

    text(QStringLiteral("Adres :"), QStringLiteral("ADRES"));
    text(QStringLiteral("Adres Devamı :"), QStringLiteral("ADRES_DEVAMI"));
    text(QStringLiteral("Telefon 1 :"), QStringLiteral("TELEFON_1"));
    text(QStringLiteral("Telefon 2 :"), QStringLiteral("TELEFON_2"));
    text(QStringLiteral("Vergi Dairesi :"), QStringLiteral("VERGI_DAIRESI"));
    text(QStringLiteral("Vergi No :"), QStringLiteral("VERGI_NO"));
    return page;
}

ui::DbTextEdit* TFrm_Cari_Kart::addTextEditor(QFormLayout& form, const QString& caption,
                                              const QString& field) {
    auto* editor = new ui::DbTextEdit(form.parentWidget());
    editor->setObjectName(field);
    editor->bind(m_company.Tbl_Cari_Kart, field);
    form.addRow(caption, editor);
    m_keyboardOrder.push_back(editor);
    return editor;
}

QWidget* TFrm_Cari_Kart::createContactPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("cxTabSheet2"));
    QFormLayout* form = createForm(page);
    const auto text = [&](const QString& caption, const QString& field) {
        addTextEditor(*form, caption, field);
    };

    text(QStringLiteral("İsim :"), QStringLiteral("I_ISIM"));
    QPlainTextEdit* adres = createMemo(QStringLiteral("I_ADRES"), page);
    adres->setFixedHeight(adres->fontMetrics().lineSpacing() * 4 + 12);
    form->addRow(QStringLiteral("Adres :"), adres);
    m_keyboardOrder.push_back(adres);
    text(QStringLiteral("Telefon 1 :"), QStringLiteral("I_TELEFON_1"));
    text(QStringLiteral("Telefon 2 :"), QStringLiteral("I_TELEFON_2"));
    text(QStringLiteral("Faks :"), QStringLiteral("I_FAKS"));
    text(QStringLiteral("E-Posta :"), QStringLiteral("I_EPOSTA"));
    text(QStringLiteral("Web Sitesi :"), QStringLiteral("I_WEB"));
    return page;
}

QWidget* TFrm_Cari_Kart::createNotesPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("cxTabSheet3"));
    auto* layout = new QVBoxLayout(page);
    // The description of "Genel Bilgiler" again, with room to read and write it: both
    // boxes edit the same column and each shows what is typed in the other.
    QPlainTextEdit* notlar = createMemo(QStringLiteral("ACIKLAMA"), page);
    notlar->setObjectName(QStringLiteral("NOTLAR"));
    layout->addWidget(notlar);
    m_keyboardOrder.push_back(notlar);
    return page;
}

QPlainTextEdit* TFrm_Cari_Kart::createMemo(const QString& field, QWidget* parent) {
    auto* memo = new ui::DbMemo(parent);
    memo->setObjectName(field);
    memo->bind(m_company.Tbl_Cari_Kart, field);
    // Tab leaves the box instead of typing a tab, and Enter (turned into Tab below) too.
    memo->setTabChangesFocus(true);
    memo->installEventFilter(this);
    return memo;
}

bool TFrm_Cari_Kart::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // A button reached with Enter is pressed with Enter.
            if (auto* pushButton = qobject_cast<QPushButton*>(watched)) {
                pushButton->click();
                return true;
            }
            // The window-wide Enter-as-Tab leaves multi-line boxes alone; on this card Enter
            // moves on from them too, so a line break is never typed with Enter.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(watched, &tab);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrm_Cari_Kart::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous() || m_shownOnce)
        return;
    m_shownOnce = true;
    m_company.Tbl_Cari_Grup.open(); // an open list keeps its rows and pending work
    m_pages->setCurrentIndex(0);
    if (m_mode == master::CardMode::Inspect) {
        m_yeni->setEnabled(false);
        m_kaydet->setEnabled(false);
    } else {
        m_kodu->setFocus(Qt::OtherFocusReason);
    }
}

void TFrm_Cari_Kart::done(int result) {
    release();
    QDialog::done(result);
}

void TFrm_Cari_Kart::release() {
    if (m_released)
        return;
    m_released = true;
    db::Dataset& card = m_company.Tbl_Cari_Kart;
    card.close();
    if (m_mode == master::CardMode::Inspect)
        card.setCanModify(true);
}

void TFrm_Cari_Kart::yeni() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::ekle))
        return;
    m_pages->setCurrentIndex(0);
    m_kodu->setFocus(Qt::OtherFocusReason);
    db::Dataset& card = m_company.Tbl_Cari_Kart;
    card.post();
    card.fullRefresh();
    // The key is drawn now and the empty account written at once, like the list's "Yeni".
    card.append();
    card.post();
}

void TFrm_Cari_Kart::kaydet() {
    m_company.Tbl_Cari_Kart.post();
    // Tr_Edit1 is shared with the stock card, the settings and the imports: everything
    // pending there becomes permanent here.
    m_company.Tr_Edit1.commitRetaining();
    if (m_company.Tbl_Cari_Liste.isOpen())
        master::rereadAccountRows(m_company.Tbl_Cari_Liste);
    // The document entry screen chooses its supplier or customer from this list.
    if (m_company.Tbl_Cari_Lkp.isOpen())
        m_company.Tbl_Cari_Lkp.fullRefresh();
    done(QDialog::Accepted);
}

void TFrm_Cari_Kart::iptal() {
    m_company.Tbl_Cari_Kart.cancel();
    // A new or copied account is removed again and every change since the last save is
    // undone, this card's and whatever else is pending in Tr_Edit1.
    m_company.Tr_Edit1.rollbackRetaining();
    done(QDialog::Rejected);
}

void TFrm_Cari_Kart::cariGrup() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::ekle))
        return;
    master::showCariGrup(m_master, m_company, this);
}
