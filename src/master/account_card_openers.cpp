#include "master/account_card_openers.h"

#include "data/messages.h"
#include "data/tfrm_datamodule.h"
#include "master/tfrm_cari_kart.h"
#include "ui/modal_runner.h"

#include <QScopeGuard>

#include <utility>
#include <vector>

namespace master {

namespace {

const QString idField = QStringLiteral("ID");

void showCard(TFrm_DataModule_Firma& master, TFrm_DataModule& company, CardMode mode,
              QWidget* parent) {
    TFrm_Cari_Kart card(master, company, mode, parent);
    ui::runModal(card);
}

// False, after saying so, when the account is no longer there: the dataset is left closed
// so that no editor can append a row to it.
bool openOneAccount(db::Dataset& card, qint64 cariId) {
    card.close();
    card.setSelectSql(QStringLiteral("Select * from CARI where  ID = :ID"));
    card.setParam(idField, cariId);
    card.open();
    if (!card.isEmpty())
        return true;
    card.close();
    data::showMessage({QStringLiteral("Bilgi"), QStringLiteral("Kayıt bulunumadı !"),
                       data::MessageIcon::Information, data::MessageButtons::Ok});
    return false;
}

} // namespace

void newAccountCard(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent) {
    db::Dataset& card = company.Tbl_Cari_Kart;
    card.close();
    card.setSelectSql(QStringLiteral("Select * from CARI"));
    card.open();
    card.append();
    card.post();
    showCard(master, company, CardMode::Editable, parent);
}

bool changeAccountCard(TFrm_DataModule_Firma& master, TFrm_DataModule& company, qint64 cariId,
                       QWidget* parent) {
    if (!openOneAccount(company.Tbl_Cari_Kart, cariId))
        return false;
    showCard(master, company, CardMode::Editable, parent);
    return true;
}

bool inspectAccountCard(TFrm_DataModule_Firma& master, TFrm_DataModule& company, qint64 cariId,
                        QWidget* parent) {
    db::Dataset& card = company.Tbl_Cari_Kart;
    card.close();
    card.setCanModify(false);
    // The card gives the permission back when it closes; when no card is shown, this does.
    auto restore = qScopeGuard([&card] { card.setCanModify(true); });
    if (!openOneAccount(card, cariId))
        return false;
    restore.dismiss();
    showCard(master, company, CardMode::Inspect, parent);
    return true;
}

void copyAccountCard(TFrm_DataModule_Firma& master, TFrm_DataModule& company, qint64 sourceCariId,
                     QWidget* parent) {
    db::Dataset& card = company.Tbl_Cari_Kart;
    card.close();
    card.setSelectSql(QStringLiteral("Select * from CARI"));
    card.open();
    if (!card.locate(idField, sourceCariId)) {
        // Deleted by another copy of the program since the list was read.
        card.close();
        data::showMessage({QStringLiteral("Bilgi"), QStringLiteral("Kayıt bulunamadı !"),
                           data::MessageIcon::Information, data::MessageButtons::Ok});
        return;
    }
    std::vector<std::pair<QString, QVariant>> values;
    for (const db::Field& field : card.fields()) {
        if (field.name.compare(idField, Qt::CaseInsensitive) != 0)
            values.emplace_back(field.name, card.value(field.name));
    }
    // The copy gets its own key from GEN_CARI_ID.
    card.append();
    for (const auto& [field, value] : values)
        card.setValue(field, value);
    card.post();
    card.edit();
    showCard(master, company, CardMode::Editable, parent);
}

void rereadAccountRows(db::Dataset& list) {
    const QVariant id = list.currentRow() >= 0 ? list.value(idField) : QVariant();
    const int position = list.currentRow();
    list.fullRefresh();
    if (id.isNull() || !list.locate(idField, id))
        list.setCurrentRow(std::min(position, list.recordCount() - 1));
}

} // namespace master
