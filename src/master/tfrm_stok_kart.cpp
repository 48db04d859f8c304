#include "master/tfrm_stok_kart.h"

#include "data/ean13_generator.h"
#include "data/messages.h"
#include "data/open_lists.h"
#include "data/rights.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "master/tfrm_depo_durum.h"
#include "ui/data_grid.h"
#include "ui/db_image_edit.h"
#include "ui/db_number_edit.h"
#include "ui/db_rich_edit.h"
#include "ui/enter_as_tab.h"
#include "ui/window_kind.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString barkodField = QStringLiteral("BARKOD");

} // namespace

TFrm_Stok_Kart::TFrm_Stok_Kart(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                               master::CardMode mode, QWidget* parent)
    : QDialog(parent)
    , m_master(master)
    , m_company(company)
    , m_mode(mode) {
    setObjectName(QStringLiteral("TFrm_Stok_Kart"));
    setWindowTitle(QStringLiteral("Ürün Kartı"));
    // A fixed border with a title but no title-bar buttons: the card is left through
    // "Kaydet" or "İptal".
    ui::setWindowKind(*this, ui::WindowKind::FixedNoCloseBox);

    // The look-up lists and the extra barcodes; an open dataset keeps its rows.
    for (db::Dataset* list :
         {&company.Tbl_Uretici, &company.Tbl_Stok_Tipi, &company.Tbl_Marka, &company.Tbl_Birim,
          &company.Tbl_Raf, &company.Tbl_Stok_Barkod, &company.Tbl_Stok_Grup})
        list->open();

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("cxPageControl1"));
    m_pages->addTab(buildGeneralPage(), QStringLiteral("Genel Bilgiler"));
    m_pages->addTab(buildOtherPage(), QStringLiteral("Diğer Bilgiler"));
    m_pages->addTab(buildBarcodePage(), QStringLiteral("Barkod Bilgileri"));
    m_pages->addTab(buildPicturePage(), QStringLiteral("Ürün Resmi"));
    m_pages->addTab(buildNotesPage(), QStringLiteral("Notlar"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addWidget(buildButtonBar());
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab and Enter go through the fields in the order of the pages, then to the buttons.
    std::vector<QWidget*> chain = m_fieldOrder;
    chain.insert(chain.end(), m_trackingSwitches.begin(), m_trackingSwitches.end());
    chain.insert(chain.end(), {m_barcodeGrid, m_picture, m_notes, m_yeni,
                               findChild<QPushButton*>(QStringLiteral("depoDurum")), m_kaydet,
                               findChild<QPushButton*>(QStringLiteral("iptal"))});
    for (std::size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);

    if (m_mode == master::CardMode::Inspect) {
        m_yeni->setEnabled(false);
        m_kaydet->setEnabled(false);
    }
    ui::EnterAsTab::install(*this);
}

TFrm_Stok_Kart::~TFrm_Stok_Kart() = default;

db::Dataset& TFrm_Stok_Kart::card() const {
    return m_company.Tbl_Stok_Kart;
}

db::Dataset& TFrm_Stok_Kart::barcodes() const {
    return m_company.Tbl_Stok_Barkod;
}

void TFrm_Stok_Kart::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous() || m_shownOnce)
        return;
    m_shownOnce = true;
    m_pages->setCurrentIndex(0);
    if (m_mode != master::CardMode::Inspect)
        m_stokKodu->setFocus(Qt::OtherFocusReason);
}

void TFrm_Stok_Kart::done(int result) {
    // Closed before the window hides, so that an editor losing the focus writes nothing.
    for (db::Dataset* dataset :
         {&m_company.Tbl_Uretici, &m_company.Tbl_Stok_Tipi, &m_company.Tbl_Marka,
          &m_company.Tbl_Birim, &m_company.Tbl_Raf, &barcodes(), &card()})
        dataset->close();
    if (m_mode == master::CardMode::Inspect) {
        card().setCanModify(true);
        barcodes().setCanModify(true);
    }
    QDialog::done(result);
}

void TFrm_Stok_Kart::commitEditors() {
    for (ui::DbNumberEdit* editor : m_numberEditors)
        editor->commit();
    m_barcodeGrid->commitPendingEdit();
}

void TFrm_Stok_Kart::discardGridEdit() {
    // A cell still open would write its text when the window hides, after the rollback.
    // It is left as a user leaves it, with Esc, which closes it without writing.
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !m_barcodeGrid->isAncestorOf(focus) || qobject_cast<QAbstractItemView*>(focus))
        return;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(focus, &escape);
}

void TFrm_Stok_Kart::otomatikBarkod() {
    commitEditors();
    db::Dataset& stok = card();
    // What was typed so far reaches the database before the code is made.
    stok.edit();
    stok.post();
    stok.edit();
    // An existing main barcode is replaced without a question.
    stok.setValue(barkodField, data::randomEan13());
    stok.post();
    stok.edit();
}

void TFrm_Stok_Kart::ekBarkodOlustur() {
    m_barcodeGrid->commitPendingEdit();
    db::Dataset& rows = barcodes();
    if (!rows.isOpen() || rows.isEmpty()) {
        data::showMessage({QStringLiteral("Bilgi"), QStringLiteral("Kayıt Bulunamadı !"),
                           data::MessageIcon::Information, data::MessageButtons::Ok});
        return;
    }
    rows.edit();
    rows.post();
    rows.edit();
    rows.setValue(barkodField, data::randomEan13());
    rows.post();
    rows.edit();
}

void TFrm_Stok_Kart::barkodEkle() {
    m_barcodeGrid->commitPendingEdit();
    db::Dataset& rows = barcodes();
    // The row is written at once, empty, and filled in place.
    rows.append();
    rows.setValue(QStringLiteral("STOK_ID"), card().value(QStringLiteral("ID")));
    rows.post();
    // An inspected card takes rows but lets none change; the new row stays as it is.
    if (rows.canModify())
        rows.edit();
    m_barcodeGrid->setFocus(Qt::OtherFocusReason);
    m_barcodeGrid->focusCell(rows.currentRow(), barkodField);
}

void TFrm_Stok_Kart::barkodSil() {
    db::Dataset& rows = barcodes();
    if (!rows.isOpen())
        return;
    m_barcodeGrid->commitPendingEdit();
    if (rows.isEmpty()) {
        data::showMessage({QStringLiteral("Bilgi"), QStringLiteral("Silinecek kayıt bulunumadı !"),
                           data::MessageIcon::Information, data::MessageButtons::Ok});
        return;
    }
    if (!data::confirmDeletingSelected())
        return;
    rows.remove();
}

void TFrm_Stok_Kart::yeni() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::ekle))
        return;
    m_pages->setCurrentIndex(0);
    m_stokKodu->setFocus(Qt::OtherFocusReason);
    commitEditors();
    // Moving to the new card re-opens the extra barcodes: what was typed there is kept.
    barcodes().post();
    db::Dataset& stok = card();
    stok.post();
    stok.fullRefresh();
    // The new card is written at once, empty; its extra-barcode grid follows it.
    stok.append();
    stok.post();
}

void TFrm_Stok_Kart::depoDurum() {
    if (TFrm_Depo_Durum::isOpen())
        return;
    const QVariant id = card().isOpen() ? card().value(QStringLiteral("ID")) : QVariant();
    master::showDepoDurum(m_company, id.toLongLong(), this);
}

void TFrm_Stok_Kart::kaydet() {
    commitEditors();
    card().post();
    barcodes().post();
    m_company.Tr_Edit1.commitRetaining();
    data::rereadOpenList(data::OpenList::StockList);
    done(QDialog::Accepted);
}

void TFrm_Stok_Kart::iptal() {
    discardGridEdit();
    card().cancel();
    barcodes().cancel();
    // Removes a new or copied card with its extra barcodes, and undoes every change since
    // the last save of Tr_Edit1.
    m_company.Tr_Edit1.rollbackRetaining();
    done(QDialog::Rejected);
}
