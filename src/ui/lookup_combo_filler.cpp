/*
 * Refills a combo from a look-up dataset, keeping the former choice by its key. The afresh variant
 * reopens the dataset around the fill and closes it again afterwards, also when filling throws.
 */
#include "ui/lookup_combo_filler.h"

#include "db/dataset.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QSignalBlocker>

namespace ui {

void fillLookupCombo(QComboBox& combo, db::Dataset& rows, const QString& keyField,
                     const QString& nameField, EmptyChoice empty) {
    const QSignalBlocker quiet(&combo);
    // Read before clear(), which drops every entry's data.
    const QVariant chosen = combo.currentData();
    combo.clear();
    if (empty == EmptyChoice::Offered)
        combo.addItem(QString(), QVariant());
    if (rows.isOpen()) {
        // A look-up list is short (groups, warehouses): all of it is offered.
        rows.fetchAll();
        const int key = rows.fieldIndex(keyField);
        const int name = rows.fieldIndex(nameField);
        // An unknown key or name field leaves the combo with only the empty entry, if offered.
        if (key >= 0 && name >= 0) {
            for (int row = 0; row < rows.recordCount(); ++row)
                combo.addItem(rows.value(row, name).toString(), rows.value(row, key));
        }
    }
    // E.g. a former key 7 still listed is chosen again. If it is gone, or nothing was chosen, the
    // empty entry (index 0) is chosen when offered, else no entry (-1).
    const int found = chosen.isValid() ? combo.findData(chosen) : -1;
    combo.setCurrentIndex(found >= 0 ? found : (empty == EmptyChoice::Offered ? 0 : -1));
}

void fillLookupComboAfresh(QComboBox& combo, db::Dataset& rows, const QString& keyField,
                           const QString& nameField, EmptyChoice empty) {
    rows.close();
    rows.open();
    // Set up after the open, so a throwing fill still closes the look-up.
    const auto closeAgain = qScopeGuard([&rows] { rows.close(); });
    fillLookupCombo(combo, rows, keyField, nameField, empty);
}

} // namespace ui
