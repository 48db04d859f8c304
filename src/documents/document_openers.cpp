#include "documents/document_openers.h"

#include "data/document_settings.h"
#include "data/messages.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "db/error.h"
#include "db/statement.h"
#include "documents/tfrm_islem.h"
#include "ui/modal_runner.h"

#include <QDate>
#include <QScopeGuard>

#include <utility>
#include <vector>

namespace documents {

namespace {

const QString idField = QStringLiteral("ID");

// Opens the header dataset on one document (none for a new one). The lines follow it as
// its detail and are opened by the screen with their own statement.
void openHeaderOn(TFrm_DataModule& company, const QVariant& islemId) {
    db::Dataset& header = company.Tbl_Islem;
    header.close();
    header.setSelectSql(oneDocumentSelectSql());
    header.setParam(idField, islemId);
    header.open();
}

void showScreen(TFrm_DataModule_Firma& master, TFrm_DataModule& company, bool forInspection,
                QWidget* parent, bool createdDocument = false) {
    TFrm_Islem screen(master, company, forInspection, parent);
    screen.setOpenedOnCreatedDocument(createdDocument);
    ui::runModal(screen);
}

qint64 defaultWarehouse(TFrm_DataModule& company) {
    db::Dataset& settings = company.Tbl_Tanimlar;
    if (!settings.isOpen())
        settings.open();
    if (settings.isEmpty())
        return 0;
    const QVariant value = settings.value(QStringLiteral("DEPO_ID"));
    return value.isNull() ? 0 : value.toLongLong();
}

} // namespace

QString oneDocumentSelectSql() {
    return TFrm_DataModule::islemSelectSql() + QStringLiteral("\nWHERE ISLEM.ID = :ID");
}

bool entryScreenOpen() {
    return TFrm_Islem::isOpen();
}

void openNewDocument(TFrm_DataModule_Firma& master, TFrm_DataModule& company, DocumentKind kind,
                     QWidget* parent) {
    if (entryScreenOpen())
        return;
    openHeaderOn(company, QVariant());
    db::Dataset& header = company.Tbl_Islem;
    header.append(); // the key is drawn from GEN_ISLEM_ID now
    switch (kind) {
    case DocumentKind::Receipt:
        header.setValue(QStringLiteral("GIRIS_CIKIS"), 1);
        break;
    case DocumentKind::Issue:
        header.setValue(QStringLiteral("GIRIS_CIKIS"), 2);
        break;
    case DocumentKind::Transfer:
        // An issue from the source warehouse that carries the destination; the
        // destination stays empty until the user chooses it.
        header.setValue(QStringLiteral("TRANSFER"), 1);
        header.setValue(QStringLiteral("GIRIS_CIKIS"), 2);
        break;
    }
    header.setValue(QStringLiteral("TARIH"), QDate::currentDate());
    header.setValue(QStringLiteral("DEPO_ID"), defaultWarehouse(company));
    // Written at once, inside Tr_Edit: "İptal" rolls it back with everything else.
    header.post();
    header.edit();
    showScreen(master, company, false, parent, true);
}

void openDocumentForChange(TFrm_DataModule_Firma& master, TFrm_DataModule& company, qint64 islemId,
                           QWidget* parent) {
    if (entryScreenOpen())
        return;
    openHeaderOn(company, islemId);
    db::Dataset& header = company.Tbl_Islem;
    if (!header.locate(idField, islemId)) {
        header.close();
        return;
    }
    try {
        header.edit();
    } catch (const db::Error& error) {
        // Another copy has the document open for change: this one may only look at it.
        if (!error.isLockConflict())
            throw;
        data::showMessage({QStringLiteral("Bilgi"),
                           QStringLiteral("Bu belge başka bir kullanıcı tarafından değiştirilmek "
                                          "üzere açık. Belge yalnızca incelemek için açılıyor; "
                                          "değiştirmek için o kullanıcının belgeyi kapatmasını "
                                          "bekleyin."),
                           data::MessageIcon::Information, data::MessageButtons::Ok});
        openDocumentForInspection(master, company, islemId, parent);
        return;
    }
    showScreen(master, company, false, parent);
}

void openDocumentForInspection(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                               qint64 islemId, QWidget* parent) {
    if (entryScreenOpen())
        return;
    db::Dataset& header = company.Tbl_Islem;
    db::Dataset& lines = company.Tbl_Islem_Satir;
    // The screen gives the permission back when it closes; this covers the ways out
    // before it exists.
    const auto giveBack = qScopeGuard([&] {
        header.setCanModify(true);
        lines.setCanModify(true);
    });
    header.setCanModify(false);
    lines.setCanModify(false);
    openHeaderOn(company, islemId);
    if (!header.locate(idField, islemId)) {
        header.close();
        return;
    }
    showScreen(master, company, true, parent);
}

void openDocumentCopy(TFrm_DataModule_Firma& master, TFrm_DataModule& company, qint64 islemId,
                      QWidget* parent) {
    if (entryScreenOpen())
        return;
    openHeaderOn(company, islemId);
    db::Dataset& header = company.Tbl_Islem;
    if (!header.locate(idField, islemId)) {
        header.close();
        return;
    }
    // Every column but the key, the joined names included so that the screen shows them
    // before the copy is first posted.
    std::vector<std::pair<QString, QVariant>> values;
    for (const db::Field& field : header.fields())
        if (field.name.compare(idField, Qt::CaseInsensitive) != 0)
            values.emplace_back(field.name, header.value(field.name));
    header.append(); // the key is drawn from GEN_ISLEM_ID now
    for (const auto& [name, value] : values)
        header.setValue(name, value);
    // A company that numbers its documents gives the copy a number of its own on saving.
    if (data::readDocumentSettings(company.Tbl_Tanimlar).automaticNumbers)
        header.setValue(QStringLiteral("EVRAK_NO"), QVariant());
    const QVariant copyId = header.value(idField);

    // The lines go first, in their order, inside Tr_Edit; the header follows when the
    // screen posts it (lines are not tied to a stored header). The database derives
    // GIRIS, CIKIS and TUTAR again as for every line.
    try {
        db::execute(
            company.Tr_Edit,
            QStringLiteral("insert into islem_satir (islem_id, stok_id, miktar, fiyat, tutar, "
                           "giris_cikis, giris, cikis, depo_id, sarf_id) "
                           "select :COPY_ID, stok_id, miktar, fiyat, tutar, giris_cikis, giris, "
                           "cikis, depo_id, sarf_id from islem_satir where islem_id = :ID "
                           "order by id"),
            {{QStringLiteral("COPY_ID"), copyId}, {idField, islemId}});
    } catch (...) {
        header.cancel();
        header.close();
        throw;
    }
    // The lines were opened on the copy before it had any.
    db::Dataset& lines = company.Tbl_Islem_Satir;
    if (lines.isOpen()) {
        lines.close();
        lines.open();
    }
    showScreen(master, company, false, parent, true);
}

} // namespace documents
