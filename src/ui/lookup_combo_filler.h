#pragma once

#include <QString>

class QComboBox;

namespace db {
class Dataset;
}

namespace ui {

// Whether a look-up combo offers an empty first entry (no data) that stands for "any".
enum class EmptyChoice { Offered, NotOffered };

// Refills `combo` with every row of the open look-up `rows` (fetched in full): the row's
// `nameField` shown, its `keyField` as the entry's data. The key chosen before stays
// chosen while it is still offered; otherwise the empty entry is chosen, or none at all.
// The combo's signals are held meanwhile: refilling is no choice of the user.
void fillLookupCombo(QComboBox& combo, db::Dataset& rows, const QString& keyField,
                     const QString& nameField, EmptyChoice empty);

// The same from a look-up read afresh: opened, read, and closed again, so that a row added
// meanwhile is offered too and no cursor stays open.
void fillLookupComboAfresh(QComboBox& combo, db::Dataset& rows, const QString& keyField,
                           const QString& nameField, EmptyChoice empty);

} // namespace ui
