/*
 * The product entry and issue document screen, built over the company data module's shared header,
 * line and look-up datasets. The constructor picks the line statement by whether the current
 * header is a transfer, opens the datasets and lays out the header, lines and delivery panels with
 * print, label, history, new, save and cancel buttons. A counter shared by every instance tells
 * other screens one is open. The first programmatic show records the current document's ID and
 * locks fields for inspection or non-administrators. The datasets are closed, and the shared
 * statements put back, exactly once, from done() or the destructor.
 */
#include "documents/tfrm_islem.h"

#include "data/rights.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "documents/islem_delivery_panel.h"
#include "documents/islem_detail_page.h"
#include "documents/islem_header_panel.h"
#include "documents/islem_keys.h"
#include "documents/islem_lines_panel.h"
#include "documents/line_query.h"
#include "history/show_history.h"
#include "reports/labels/show_labels.h"
#include "ui/data_grid.h"
#include "ui/db_date_edit.h"
#include "ui/db_lookup_combo.h"
#include "ui/window_kind.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Shared by all instances: raised in the constructor and lowered in the destructor, so isOpen()
// stays true while any screen object exists, shown or not.
int g_openScreens = 0;

// NULL reads as 0, so a header whose TRANSFER is empty counts as no transfer.
qint64 wholeNumber(const QVariant& value) {
    return value.isNull() ? 0 : value.toLongLong();
}

} // namespace

// The document settings are read once here, so changes made while the screen is open are not seen
// by it.
TFrm_Islem::TFrm_Islem(TFrm_DataModule_Firma& master, TFrm_DataModule& company, bool forInspection,
                       QWidget* parent)
    : QDialog(parent)
    , m_master(master)
    , m_company(company)
    , m_forInspection(forInspection)
    , m_settings(data::readDocumentSettings(company.Tbl_Tanimlar)) {
    ++g_openScreens;
    setObjectName(QStringLiteral("TFrm_Islem"));
    setWindowTitle(QStringLiteral("Ürün Giriş/Çıkış"));
    // A title but no title-bar buttons: the screen is left through "Kaydet" or "İptal".
    ui::setWindowKind(*this, ui::WindowKind::NoCloseBox);
    resize(900, 640);

    // The lines of a transfer are its issuing lines; the statement is chosen once, from
    // the document current now.
    documents::setUpLineQuery(company.Tbl_Islem_Satir, isTransfer());
    // The lines are opened only after setUpLineQuery, so they run the statement chosen for this
    // document.
    company.Tbl_Islem_Satir.open();
    company.Tbl_Islem_Tipi.open();
    company.Tbl_Depo.open();
    company.Tbl_Cari_Lkp.open();
    company.Tbl_SarfYeri.open();

    m_header = new documents::IslemHeaderPanel(company, this);
    m_lines = new documents::IslemLinesPanel(master, company, forInspection, this);
    // The lines panel is given the header's destination editor to work with.
    m_lines->setDestinationEditor(m_header->destinationEditor());
    m_delivery = new documents::IslemDeliveryPanel(company, this);

    auto* general = new QWidget;
    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->addWidget(m_header);
    generalLayout->addWidget(m_lines, 1);
    generalLayout->addWidget(m_delivery);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("cxPageControl1"));
    m_pages->addTab(general, QStringLiteral("Genel Bilgiler"));
    m_pages->addTab(new documents::IslemDetailPage(company), QStringLiteral("Detay Bilgiler"));

    auto* buttons = new QHBoxLayout;
    buildPrintButtons(*buttons);
    // Labels for the goods of this document, as it is saved; refused before the first save.
    QPushButton* etiket = button("bt_etiket", QStringLiteral("Etiket"), nullptr);
    connect(etiket, &QPushButton::clicked, this, [this] {
        // The ID is read at click time, so a document saved since opening is labelled under its
        // saved ID.
        reports::showLabelsOfDocument(
            m_company, m_company.Tbl_Islem.value(QStringLiteral("ID")).toLongLong(), this);
    });
    buttons->addWidget(etiket);
    // Who wrote, changed or deleted what of this document and its lines.
    QPushButton* gecmis = button("bt_gecmis", QStringLiteral("Geçmiş"), nullptr);
    connect(gecmis, &QPushButton::clicked, this, [this] {
        // ID and number are read at click time, giving the history of the document current then.
        const db::Dataset& header = m_company.Tbl_Islem;
        history::showRecordHistory(m_master, m_company, QStringLiteral("ISLEM"),
                                   header.value(QStringLiteral("ID")).toLongLong(),
                                   header.text(QStringLiteral("EVRAK_NO")), this);
    });
    buttons->addWidget(gecmis);
    buttons->addStretch(1);
    // These three follow the stretch, so they sit at the right end of the row, after the print,
    // label and history buttons.
    m_yeni = button("bt_yeni", QStringLiteral("Yeni"), &TFrm_Islem::yeni);
    m_kaydet = button("bt_kaydet", QStringLiteral("Kaydet"), &TFrm_Islem::kaydet);
    m_iptal = button("bt_iptal", QStringLiteral("İptal"), &TFrm_Islem::iptal);
    for (QPushButton* each : {m_yeni, m_kaydet, m_iptal})
        buttons->addWidget(each);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);

    connectHeaderEdits();
    documents::IslemKeys::install(*this, *m_lines->grid(), *m_lines->addButton(),
                                  *m_lines->barcodeButton(),
                                  [this] { return m_lines->clearLookupCell(); });
}

TFrm_Islem::~TFrm_Islem() {
    closeDatasets();
    --g_openScreens;
}

bool TFrm_Islem::isOpen() {
    return g_openScreens > 0;
}

QPushButton* TFrm_Islem::button(const char* objectName, const QString& caption,
                                void (TFrm_Islem::*command)()) {
    auto* pushButton = new QPushButton(caption, this);
    pushButton->setObjectName(QString::fromLatin1(objectName));
    // Enter moves on between the editors; it must never press a button by itself.
    pushButton->setAutoDefault(false);
    // A click leaves the editor being typed in open, so the command itself writes it.
    pushButton->setFocusPolicy(Qt::TabFocus);
    pushButton->setMinimumWidth(86);
    if (command)
        connect(pushButton, &QPushButton::clicked, this, command);
    return pushButton;
}

void TFrm_Islem::buildPrintButtons(QLayout& row) {
    // Each entry becomes a button through button(), sharing its Enter and focus rules; the table's
    // order is the order on the row.
    const struct {
        const char* objectName;
        const char16_t* caption;
        void (TFrm_Islem::*command)();
    } printButtons[] = {
        {"bt_yazdir", u"Yazdır", &TFrm_Islem::yazdir},
        {"bt_tasarla", u"Çıktı Tasarla", &TFrm_Islem::ciktiTasarla},
        {"bt_yazdir_uretim", u"Yazdır (Üretim)", &TFrm_Islem::yazdirUretim},
        {"bt_tasarla_uretim", u"Çıktı Tasarla (Üretim)", &TFrm_Islem::ciktiTasarlaUretim},
    };
    for (const auto& each : printButtons) {
        row.addWidget(button(each.objectName, QString::fromUtf16(each.caption), each.command));
    }
}

void TFrm_Islem::connectHeaderEdits() {
    connect(m_header, &documents::IslemHeaderPanel::operationTypeChosen, this,
            &TFrm_Islem::operationTypeChosen);
    connect(m_header, &documents::IslemHeaderPanel::lineFieldChosen, this,
            &TFrm_Islem::headerLineFieldChosen);
    connect(m_header->accountButton(), &QPushButton::clicked, this, &TFrm_Islem::newAccount);
    connect(m_header->warehouseButton(), &QPushButton::clicked, this, &TFrm_Islem::warehouses);
    connect(m_header->operationTypeButton(), &QPushButton::clicked, this,
            &TFrm_Islem::operationTypes);
    connect(m_header->placeOfUseButton(), &QPushButton::clicked, this, &TFrm_Islem::placesOfUse);
}

// True only for an open header with a current record; the fields below are read only after this
// check.
bool TFrm_Islem::headerOpen() const {
    return m_company.Tbl_Islem.isOpen() && !m_company.Tbl_Islem.isEmpty();
}

// Only the value 1 counts: a header with TRANSFER 2 or NULL gives false here.
bool TFrm_Islem::isTransfer() const {
    return headerOpen() && wholeNumber(m_company.Tbl_Islem.value(QStringLiteral("TRANSFER"))) == 1;
}

void TFrm_Islem::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Shows coming from the window system, such as restoring from minimised, are skipped, and the
    // setup below runs on the first programmatic show only.
    if (event->spontaneous() || m_shownOnce)
        return;
    m_shownOnce = true;
    if (headerOpen()) {
        const qint64 islemId = wholeNumber(m_company.Tbl_Islem.value(QStringLiteral("ID")));
        m_documents.append(islemId);
        // A document the screen was opened on as newly created is also kept in m_createdDocuments,
        // which showNumberPlaceholder checks next, so this must come first.
        if (m_openedOnCreated)
            m_createdDocuments.append(islemId);
    }
    showNumberPlaceholder();
    m_delivery->loadLists();
    if (m_forInspection) {
        m_kaydet->setEnabled(false);
        m_yeni->setEnabled(false);
    }
    // With a closed header the layout is left as built; an open but empty header gets the
    // non-transfer layout, since isTransfer() is false then.
    if (m_company.Tbl_Islem.isOpen())
        m_header->applyTransferLayout(isTransfer());
    const db::Dataset& user = m_master.Tbl_Kullanicilar;
    // A closed or empty user table counts as no administrator, so date and time stay locked.
    const bool administrator = user.isOpen() && !user.isEmpty() &&
                               data::rightGranted(user.value(data::rightColumn::yonetici));
    if (!administrator)
        m_header->setDateAndTimeEnabled(false);
    m_pages->setCurrentIndex(0);
    // Focus goes to the date only when it is enabled, that is for administrators; otherwise Qt's
    // default focus stays.
    if (m_header->dateEditor()->isEnabled())
        m_header->dateEditor()->setFocus(Qt::OtherFocusReason);
}

// For example, with automatic numbers on and the current ID in m_createdDocuments, the empty
// number editor shows "Kaydedilince verilecek"; any other case clears the text. Without an editor
// of that object name nothing happens.
void TFrm_Islem::showNumberPlaceholder() {
    auto* number = findChild<QLineEdit*>(QStringLiteral("ed_evrak_no"));
    if (!number)
        return;
    const bool created =
        headerOpen() &&
        m_createdDocuments.contains(wholeNumber(m_company.Tbl_Islem.value(QStringLiteral("ID"))));
    number->setPlaceholderText(m_settings.automaticNumbers && created
                                   ? QStringLiteral("Kaydedilince verilecek")
                                   : QString());
}

// The datasets are closed before the dialog finishes, so they are already closed when exec()
// returns.
void TFrm_Islem::done(int result) {
    closeDatasets();
    QDialog::done(result);
}

void TFrm_Islem::closeDatasets() {
    // The destructor calls this again after done(); the flag makes that second call return at
    // once.
    if (m_closed)
        return;
    m_closed = true;
    m_company.Tbl_Islem.close();
    m_company.Tbl_Islem_Satir.close();
    m_company.Tbl_Islem_Tipi.close();
    m_company.Tbl_Depo.close();
    m_company.Tbl_Cari_Lkp.close();
    // The shared statements are the data module's again: the screen narrowed the header to
    // its own documents and may have limited the lines to a transfer's issuing lines.
    m_company.Tbl_Islem.setSelectSql(TFrm_DataModule::islemSelectSql());
    m_company.Tbl_Islem_Satir.setSelectSql(TFrm_DataModule::islemSatirSelectSql());
    m_company.Tbl_Islem_Satir.setRefreshSql(documents::lineRefreshSql());
    // The header and line datasets are left modifiable for whoever uses the data module next.
    if (m_forInspection) {
        m_company.Tbl_Islem.setCanModify(true);
        m_company.Tbl_Islem_Satir.setCanModify(true);
    }
}
