/*
 * Entry points that pass the account description to the shared card openers; rereadAccountRows
 * keeps a list's place across a full refresh.
 */
#include "master/account_card_openers.h"

#include "db/dataset.h"
#include "master/card_description.h"
#include "master/card_openers.h"

#include <algorithm>

namespace master {

void newAccountCard(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent) {
    newCard(CardDescription::account(), master, company, parent);
}

bool changeAccountCard(TFrm_DataModule_Firma& master, TFrm_DataModule& company, qint64 cariId,
                       QWidget* parent) {
    return changeCard(CardDescription::account(), master, company, cariId, parent);
}

bool inspectAccountCard(TFrm_DataModule_Firma& master, TFrm_DataModule& company, qint64 cariId,
                        QWidget* parent) {
    return inspectCard(CardDescription::account(), master, company, cariId, parent);
}

void copyAccountCard(TFrm_DataModule_Firma& master, TFrm_DataModule& company, qint64 sourceCariId,
                     QWidget* parent) {
    copyCard(CardDescription::account(), master, company, sourceCariId, parent);
}

void rereadAccountRows(db::Dataset& list) {
    const QString idField = QStringLiteral("ID");
    // Read before fullRefresh moves the cursor; currentRow is -1 when there is no current row, and
    // then no ID is read.
    const QVariant id = list.currentRow() >= 0 ? list.value(idField) : QVariant();
    const int position = list.currentRow();
    list.fullRefresh();
    // E.g. row 5 of 6 is gone, so the list now holds 5, and min(5, 4) puts the cursor on the last
    // row.
    if (id.isNull() || !list.locate(idField, id))
        list.setCurrentRow(std::min(position, list.recordCount() - 1));
}

} // namespace master
