// The commands of the document entry screen: what a chosen header value sets off, the
// small buttons beside the look-ups, and "Yeni", "Kaydet" and "İptal".

#include "data/messages.h"
#include "data/open_lists.h"
#include "data/rights.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "documents/document_save_rules.h"
#include "documents/document_warehouse_check.h"
#include "documents/header_to_lines.h"
#include "documents/islem_delivery_panel.h"
#include "documents/islem_header_panel.h"
#include "documents/islem_lines_panel.h"
#include "documents/tfrm_islem.h"
#include "master/account_card_openers.h"
#include "master/show_definitions.h"
#include "reports/print/document_print.h"
#include "reports/print/tfrm_datamodule_rapor.h"
#include "ui/db_date_edit.h"
#include "ui/db_lookup_combo.h"

#include <QDate>
#include <QTabWidget>

namespace {

qint64 wholeNumber(const QVariant& value) {
    return value.isNull() ? 0 : value.toLongLong();
}

} // namespace

// --- header edits ---------------------------------------------------------------------

void TFrm_Islem::operationTypeChosen() {
    db::Dataset& header = m_company.Tbl_Islem;
    if (m_forInspection || !headerOpen())
        return;
    header.post();
    header.edit();
}

void TFrm_Islem::headerLineFieldChosen(const QString& field) {
    if (m_forInspection || !headerOpen())
        return;
    if (!m_lines->commitGridEdit())
        return;
    // Without lines the value waits in the header for its next post.
    documents::copyHeaderValueToLines(m_company.Tbl_Islem, m_company.Tbl_Islem_Satir, field);
}

// --- the small buttons beside the look-ups ----------------------------------------------

void TFrm_Islem::newAccount() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::ekle))
        return;
    master::newAccountCard(m_master, m_company, this);
}

void TFrm_Islem::warehouses() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::ekle))
        return;
    master::showDepo(m_master, m_company, this);
}

void TFrm_Islem::operationTypes() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::ekle))
        return;
    master::showIslemTipi(m_master, m_company, this);
}

void TFrm_Islem::placesOfUse() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::ekle))
        return;
    master::showSarfyeri(m_master, m_company, this);
}

// --- Yeni, Kaydet, İptal ----------------------------------------------------------------

void TFrm_Islem::yeni() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::ekle))
        return;
    db::Dataset& header = m_company.Tbl_Islem;
    db::Dataset& lines = m_company.Tbl_Islem_Satir;
    if (!header.isOpen() || !m_lines->commitGridEdit())
        return;
    // Moving the header re-opens the lines: what is typed in a line is written first.
    lines.post();
    const qint64 direction = wholeNumber(header.value(QStringLiteral("GIRIS_CIKIS")));
    const qint64 warehouse = wholeNumber(header.value(QStringLiteral("DEPO_ID")));
    const bool transfer = isTransfer();
    const QVariant destination = header.value(QStringLiteral("TRANSFER_DEPO"));
    // The current document stays written, uncommitted, beside the new one.
    header.append();
    header.setValue(QStringLiteral("GIRIS_CIKIS"), direction);
    header.setValue(QStringLiteral("DEPO_ID"), warehouse);
    // A transfer goes on as a transfer: the screen keeps its layout and its lines filter.
    if (transfer) {
        header.setValue(QStringLiteral("TRANSFER"), 1);
        header.setValue(QStringLiteral("TRANSFER_DEPO"), destination);
    }
    header.setValue(QStringLiteral("TARIH"), QDate::currentDate());
    header.post();
    header.edit();
    const qint64 islemId = wholeNumber(header.value(QStringLiteral("ID")));
    m_documents.append(islemId);
    m_createdDocuments.append(islemId);
    showNumberPlaceholder();
    m_pages->setCurrentIndex(0);
    if (m_header->dateEditor()->isEnabled())
        m_header->dateEditor()->setFocus(Qt::OtherFocusReason);
}

bool TFrm_Islem::warehousesFitForSaving() {
    const db::Dataset& header = m_company.Tbl_Islem;
    if (!header.isOpen() || header.isEmpty())
        return true;
    const documents::WarehouseFault fault =
        documents::warehouseFault(header.value(QStringLiteral("DEPO_ID")), isTransfer(),
                                  header.value(QStringLiteral("TRANSFER_DEPO")));
    if (fault == documents::WarehouseFault::None)
        return true;
    data::showMessage({QStringLiteral("Bilgi"), documents::warehouseFaultText(fault),
                       data::MessageIcon::Information, data::MessageButtons::Ok});
    QWidget* const editor = fault == documents::WarehouseFault::NoWarehouse
                                ? static_cast<QWidget*>(m_header->warehouseEditor())
                                : m_header->destinationEditor();
    m_pages->setCurrentIndex(0);
    editor->setFocus(Qt::OtherFocusReason);
    return false;
}

void TFrm_Islem::kaydet() {
    if (!m_lines->commitGridEdit() || !warehousesFitForSaving())
        return;
    // A list that cannot be written stops the save before anything is committed.
    m_delivery->saveLists();
    db::Dataset& header = m_company.Tbl_Islem;
    db::Dataset& lines = m_company.Tbl_Islem_Satir;
    header.post();
    lines.post();
    if (!documentRulesAllowSaving()) {
        // The screen stays as it was, the header being edited.
        if (headerOpen())
            header.edit();
        return;
    }
    try {
        documents::numberCreatedDocuments(m_company, m_createdDocuments, m_settings);
        // Everything written through Tr_Edit since its last commit or rollback becomes
        // permanent: this document, those started with "Yeni", deleted lines.
        m_company.Tr_Edit.commitRetaining();
    } catch (...) {
        // The numbers given stay written, uncommitted: the editor shows them.
        if (headerOpen())
            header.refreshRow();
        throw;
    }
    data::rereadOpenList(data::OpenList::DocumentList);
    done(QDialog::Accepted);
}

bool TFrm_Islem::documentRulesAllowSaving() {
    return documents::lotsAllowSaving(m_company, m_documents) &&
           documents::negativeStockAllowsSaving(m_company, m_documents, m_settings.negativeStock) &&
           documents::duplicateNumbersAccepted(m_company, m_documents);
}

void TFrm_Islem::yazdir() {
    printDocument(false);
}

void TFrm_Islem::yazdirUretim() {
    printDocument(true);
}

// The standard form is designed on the stored document as "Yazdır" prints it; the
// production form without storing first.
void TFrm_Islem::ciktiTasarla() {
    if (!m_forInspection) {
        if (!m_lines->commitGridEdit())
            return;
        reports::storeAndRereadDocument(m_company);
    }
    reports::designDocument(TFrm_DataModule_Rapor::instance(), m_master, m_company,
                            reports::DocumentForm::Standard, this);
}

void TFrm_Islem::ciktiTasarlaUretim() {
    reports::designDocument(TFrm_DataModule_Rapor::instance(), m_master, m_company,
                            reports::DocumentForm::Production, this);
}

void TFrm_Islem::printDocument(bool production) {
    if (!m_forInspection) {
        // The form shows what is stored, with what the database derived from it.
        if (!m_lines->commitGridEdit())
            return;
        reports::storeAndRereadDocument(m_company);
    }
    reports::previewDocument(
        TFrm_DataModule_Rapor::instance(), m_master, m_company,
        production ? reports::DocumentForm::Production : reports::DocumentForm::Standard, this);
}

void TFrm_Islem::iptal() {
    m_lines->discardGridEdit();
    m_company.Tbl_Islem.cancel();
    m_company.Tbl_Islem_Satir.cancel();
    // Undoes the header rows created on opening and with "Yeni", the lines added, deleted
    // and changed, and the values copied into them.
    m_company.Tr_Edit.rollbackRetaining();
    done(QDialog::Rejected);
}
