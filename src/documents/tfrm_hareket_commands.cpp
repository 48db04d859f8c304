// The commands of the movement list: the search, clearing the filters, the line's document
// deleting a line and printing the list.
#include "documents/tfrm_hareket.h"

#include "data/messages.h"
#include "data/rights.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "documents/document_openers.h"
#include "documents/filter_date_edit.h"
#include "reports/print/list_print.h"
#include "reports/print/tfrm_datamodule_rapor.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

data::Message information(const QString& text) {
    return {QStringLiteral("Bilgi"), text, data::MessageIcon::Information,
            data::MessageButtons::Ok};
}

} // namespace

void TFrm_Hareket::sorgula() {
    search(filter());
}

void TFrm_Hareket::search(const documents::MovementListFilter& record) {
    m_searched.reset();
    m_frame.search(documents::movementListSelect(
        record, documents::movementListStart(m_company.Tr_List, record)));
    m_searched = record;
}

void TFrm_Hareket::rereadList() {
    // Not by the statement as it stands: a copy saved meanwhile is a document it never
    // started from. The editors may have been cleared since; the list keeps its filter.
    if (!Tbl_Stok_Liste.isOpen() || !m_searched)
        return;
    const QVariant line =
        Tbl_Stok_Liste.isEmpty() ? QVariant() : Tbl_Stok_Liste.value(QStringLiteral("ID"));
    search(*m_searched);
    if (line.isValid())
        Tbl_Stok_Liste.locate(QStringLiteral("ID"), line);
}

void TFrm_Hareket::temizle() {
    // Only the criteria: the result stays as it is until the next search.
    m_evrakNo->clear();
    m_islemTipi->setCurrentIndex(0);
    m_ftarih->setValue(QDate());
    m_etarih->setValue(QDate());
    m_cari->clear();
    m_depo->setCurrentIndex(0);
    m_sarfYeri->setCurrentIndex(0);
    m_girisCikis->setCurrentIndex(m_girisCikis->findData(QVariant()));
    m_urunKodu->clear();
    m_urunAdi->clear();
    m_urunGrup->setCurrentIndex(0);
    m_evrakNo->setFocus(Qt::OtherFocusReason);
}

bool TFrm_Hareket::canOpenDocument() const {
    return Tbl_Stok_Liste.isOpen() && !Tbl_Stok_Liste.isEmpty() && !documents::entryScreenOpen();
}

qint64 TFrm_Hareket::currentDocumentId() const {
    return Tbl_Stok_Liste.value(QStringLiteral("ISLEM_ID")).toLongLong();
}

void TFrm_Hareket::duzenle() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::degistir))
        return;
    if (!canOpenDocument())
        return;
    documents::openDocumentForChange(m_master, m_company, currentDocumentId(), this);
    // What was saved there shows here at once.
    rereadList();
}

void TFrm_Hareket::incele() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::incele))
        return;
    if (!canOpenDocument())
        return;
    documents::openDocumentForInspection(m_master, m_company, currentDocumentId(), this);
}

void TFrm_Hareket::kopyala() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::ekle))
        return;
    if (!canOpenDocument())
        return;
    const QVariant transfer = Tbl_Stok_Liste.value(QStringLiteral("TRANSFER"));
    if (!transfer.isNull() && (transfer.toLongLong() == 1 || transfer.toLongLong() == 2)) {
        data::showMessage({QStringLiteral("Uyarı"), QStringLiteral("Transfer Fişi Kopyalanamaz !"),
                           data::MessageIcon::Warning, data::MessageButtons::Ok});
        return;
    }
    documents::openDocumentCopy(m_master, m_company, currentDocumentId(), this);
    // A copy saved there shows here at once.
    rereadList();
}

void TFrm_Hareket::sil() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::sil))
        return;
    if (!Tbl_Stok_Liste.isOpen() || Tbl_Stok_Liste.isEmpty()) {
        data::showMessage(information(QStringLiteral("Silinecek kayıt bulunumadı !")));
        return;
    }
    if (!data::confirmDeletingSelected())
        return;
    // A receiving line of a transfer belongs to its issuing line: it goes only with it.
    const QVariant transfer = Tbl_Stok_Liste.value(QStringLiteral("TRANSFER"));
    if (!transfer.isNull() && transfer.toLongLong() == 2) {
        data::showMessage(information(QStringLiteral("Transfer işlemi Silinemez !")));
        return;
    }
    // One line; the database takes an issuing line's receiving line with it. Permanent at
    // once: the list's transaction is committed straight away.
    Tbl_Stok_Liste.remove();
    m_company.Tr_List.commitRetaining();
    rereadList();
}

void TFrm_Hareket::yazdir() {
    const reports::PrintedFilter filter(filterText());
    reports::previewList(TFrm_DataModule_Rapor::instance(), m_master, m_company, Tbl_Stok_Liste,
                         reports::ListForm::MovementList, this);
}
