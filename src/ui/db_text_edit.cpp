#include "ui/db_text_edit.h"

namespace ui {

namespace {

// QLineEdit's own limit, for fields that set none.
constexpr int unlimitedLength = 32767;

} // namespace

DbTextEdit::DbTextEdit(QWidget* parent)
    : QLineEdit(parent) {
    connect(&m_link, &FieldLink::valueChanged, this, &DbTextEdit::showValue);
    connect(&m_link, &FieldLink::writableChanged, this,
            [this](bool writable) { QLineEdit::setReadOnly(!writable); });
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_link.write(text.isEmpty() ? QVariant() : QVariant(text));
    });
    QLineEdit::setReadOnly(!m_link.canWrite());
}

void DbTextEdit::bind(db::Dataset& dataset, const QString& field) {
    m_link.bind(&dataset, field);
}

void DbTextEdit::showValue() {
    // The length is known once the dataset is open, and may change when it is re-opened.
    const int length = m_link.maxTextLength();
    setMaxLength(length > 0 ? length : unlimitedLength);
    const QVariant value = m_link.value();
    const QString text = value.isNull() ? QString() : value.toString();
    // Setting the same text again would move the cursor of the user typing in it.
    if (this->text() != text)
        setText(text);
}

} // namespace ui
