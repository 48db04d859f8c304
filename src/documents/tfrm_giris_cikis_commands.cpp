// The commands of the document list: the search and the commands on the current document.
#include "documents/tfrm_giris_cikis.h"

#include "data/messages.h"
#include "data/rights.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "db/transaction.h"
#include "documents/document_openers.h"
#include "reports/print/list_print.h"
#include "reports/print/tfrm_datamodule_rapor.h"

// Builds the list statement from the filter record as the editors hold it now and hands it to the
// frame's search.
void TFrm_Giris_Cikis::sorgula() {
    m_frame.search(documents::documentListSelect(filter()));
}

// False before the first search, on an empty result, and while an entry screen is open; callers
// then do nothing and show no message.
bool TFrm_Giris_Cikis::canOpenCurrent() const {
    return Tbl_Stok_Liste.isOpen() && !Tbl_Stok_Liste.isEmpty() && !documents::entryScreenOpen();
}

// Called only after canOpenCurrent() has passed, so the list is open and has a current row.
qint64 TFrm_Giris_Cikis::currentDocumentId() const {
    return Tbl_Stok_Liste.value(QStringLiteral("ID")).toLongLong();
}

// The right is checked before anything else, then the current row.
void TFrm_Giris_Cikis::kopyala() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::ekle))
        return;
    if (!canOpenCurrent())
        return;
    // A transfer document, TRANSFER 1, is refused with a warning; null counts as no transfer.
    const QVariant transfer = Tbl_Stok_Liste.value(QStringLiteral("TRANSFER"));
    if (!transfer.isNull() && transfer.toInt() == 1) {
        data::showMessage({QStringLiteral("Uyarı"), QStringLiteral("Transfer Fişi Kopyalanamaz !"),
                           data::MessageIcon::Warning, data::MessageButtons::Ok});
        return;
    }
    documents::openDocumentCopy(m_master, m_company, currentDocumentId(), this);
}

void TFrm_Giris_Cikis::duzenle() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::degistir))
        return;
    if (!canOpenCurrent())
        return;
    documents::openDocumentForChange(m_master, m_company, currentDocumentId(), this);
}

void TFrm_Giris_Cikis::incele() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::incele))
        return;
    if (!canOpenCurrent())
        return;
    documents::openDocumentForInspection(m_master, m_company, currentDocumentId(), this);
}

void TFrm_Giris_Cikis::sil() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::sil))
        return;
    // Unlike the other commands, an empty or unsearched list gets a message here.
    if (!Tbl_Stok_Liste.isOpen() || Tbl_Stok_Liste.isEmpty()) {
        data::showMessage({QStringLiteral("Bilgi"), QStringLiteral("Silinecek kayıt bulunumadı !"),
                           data::MessageIcon::Information, data::MessageButtons::Ok});
        return;
    }
    if (!data::confirmDeletingSelected())
        return;
    // The header alone: the database removes its lines, a transfer's receiving lines
    // included. Permanent at once; a refused delete leaves the row where it is.
    Tbl_Stok_Liste.remove();
    // Commits at once while keeping Tr_List open, so the list and the look-ups read through it
    // stay usable.
    m_company.Tr_List.commitRetaining();
}

// Previews the list as it stands, with the filter text held for the length of the call.
void TFrm_Giris_Cikis::yazdir() {
    const reports::PrintedFilter filter(filterText());
    reports::previewList(TFrm_DataModule_Rapor::instance(), m_master, m_company, Tbl_Stok_Liste,
                         reports::ListForm::DocumentList, this);
}
