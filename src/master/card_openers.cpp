/*
 * Implements the four card openers on top of a CardDescription. Each points the card's dataset, a
 * member pointer into the company data module, at the SQL it needs. It then prepares the row and
 * calls the description's show function, which returns only after the modal card has closed.
 * changeCard, inspectCard and copyCard read the single row through openOneRow and stop before
 * showing anything when it is gone. newCard reads every row instead and has no failure path.
 */
#include "master/card_openers.h"

#include "data/messages.h"
#include "data/tfrm_datamodule.h"
#include "master/card_description.h"

#include <QScopeGuard>

#include <utility>
#include <vector>

namespace master {

namespace {

const QString idField = QStringLiteral("ID");

// False, after saying `notFound`, when the row is no longer there: the dataset is left
// closed so that no editor can append a row to it.
bool openOneRow(db::Dataset& dataset, const CardDescription& card, qint64 id,
                const QString& notFound = QStringLiteral("Kayıt bulunumadı !")) {
    // Closed before the select text and parameter change, so the open below reads with the new ID.
    dataset.close();
    dataset.setSelectSql(card.oneRowSql);
    dataset.setParam(idField, id);
    dataset.open();
    if (!dataset.isEmpty())
        return true;
    dataset.close();
    data::showMessage({QStringLiteral("Bilgi"), notFound, data::MessageIcon::Information,
                       data::MessageButtons::Ok});
    return false;
}

} // namespace

void newCard(const CardDescription& card, TFrm_DataModule_Firma& master, TFrm_DataModule& company,
             QWidget* parent) {
    db::Dataset& dataset = company.*card.card;
    // All rows are read and a blank row is appended and posted at once, so the card edits a row
    // that already exists in the dataset.
    dataset.close();
    dataset.setSelectSql(card.allRowsSql);
    dataset.open();
    dataset.append();
    dataset.post();
    card.show(master, company, CardMode::Editable, parent);
}

bool changeCard(const CardDescription& card, TFrm_DataModule_Firma& master,
                TFrm_DataModule& company, qint64 id, QWidget* parent) {
    if (!openOneRow(company.*card.card, card, id))
        return false;
    card.show(master, company, CardMode::Editable, parent);
    return true;
}

bool inspectCard(const CardDescription& card, TFrm_DataModule_Firma& master,
                 TFrm_DataModule& company, qint64 id, QWidget* parent) {
    // Closed before the switch to read-only; the card's own dataset is reopened below by
    // openOneRow, the others stay closed here.
    for (const auto member : card.inspected)
        (company.*member).close();
    // The card gives the permission back when it closes; this is for a failure before.
    const auto restore = qScopeGuard([&] {
        for (const auto member : card.inspected)
            (company.*member).setCanModify(true);
    });
    for (const auto member : card.inspected)
        (company.*member).setCanModify(false);
    // A vanished row returns false here, and the guard gives every inspected dataset its
    // permission back.
    if (!openOneRow(company.*card.card, card, id))
        return false;
    card.show(master, company, CardMode::Inspect, parent);
    return true;
}

bool copyCard(const CardDescription& card, TFrm_DataModule_Firma& master, TFrm_DataModule& company,
              qint64 sourceId, QWidget* parent) {
    db::Dataset& dataset = company.*card.card;
    if (!openOneRow(dataset, card, sourceId, QStringLiteral("Kayıt bulunamadı !")))
        return false;
    std::vector<std::pair<QString, QVariant>> values;
    // Values are collected before append makes a new row current; the key column is matched
    // without case, so it is skipped however the field name is spelled.
    for (const db::Field& field : dataset.fields())
        if (field.name.compare(idField, Qt::CaseInsensitive) != 0)
            values.emplace_back(field.name, dataset.value(field.name));
    // The copy gets its own key from the table's generator.
    dataset.append();
    for (const auto& [field, value] : values)
        dataset.setValue(field, value);
    dataset.post();
    // The key is read after post, when the new row carries it, and handed to copyDependents as the
    // new card's ID.
    dataset.edit();
    if (card.copyDependents)
        card.copyDependents(company, sourceId, dataset.value(idField));
    card.show(master, company, CardMode::Editable, parent);
    return true;
}

} // namespace master
