#include "ui/db_mask_edit.h"

#include "db/value_compare.h"
#include "ui/input_mask_text.h"

namespace ui {

DbMaskEdit::DbMaskEdit(QWidget* parent)
    : QLineEdit(parent) {
    connect(&m_link, &FieldLink::valueChanged, this, &DbMaskEdit::showValue);
    connect(&m_link, &FieldLink::writableChanged, this,
            [this](bool writable) { QLineEdit::setReadOnly(!writable); });
    // textEdited carries the text without the mask's blanks; the stored form keeps every
    // position, so it is taken from the display text.
    connect(this, &QLineEdit::textEdited, this, [this] { m_link.write(storedValue()); });
    QLineEdit::setReadOnly(!m_link.canWrite());
}

void DbMaskEdit::bind(db::Dataset& dataset, const QString& field) {
    m_link.bind(&dataset, field);
}

QVariant DbMaskEdit::storedValue() const {
    return maskedStoredValue(displayText(), inputMask());
}

void DbMaskEdit::showValue() {
    const QVariant value = m_link.value();
    // Setting the text the editor already stands for would move the cursor of the user
    // typing in it.
    if (!db::sameValue(storedValue(), value))
        setText(maskedEditorText(value, inputMask()));
}

} // namespace ui
