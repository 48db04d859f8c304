#include "ui/db_number_edit.h"

#include "data/number_format.h"
#include "data/process_formats.h"
#include "db/decimal.h"
#include "db/error.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QScopeGuard>

#include <optional>

namespace ui {

DbNumberEdit::DbNumberEdit(QWidget* parent)
    : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(&m_link, &FieldLink::valueChanged, this, &DbNumberEdit::showValue);
    connect(&m_link, &FieldLink::writableChanged, this,
            [this](bool writable) { QLineEdit::setReadOnly(!writable); });
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (m_typed)
            return;
        m_typed = true;
        // A refused change shows the stored value again and clears m_typed.
        m_link.beginEdit();
    });
    QLineEdit::setReadOnly(!m_link.canWrite());
}

void DbNumberEdit::bind(db::Dataset& dataset, const QString& field) {
    m_link.bind(&dataset, field);
}

void DbNumberEdit::setFormat(const data::NumberFormat* format) {
    disconnect(m_formatConnection);
    m_format = format;
    if (format) {
        m_formatConnection = connect(format, &data::NumberFormat::changed, this, [this] {
            // What the user is typing stays; it is drawn in the new format once written.
            if (!m_typed)
                showValue();
        });
    }
    if (!m_typed)
        showValue();
}

QString DbNumberEdit::textFor(const QVariant& value) const {
    if (m_format)
        return hasFocus() ? m_format->formatForEdit(value) : m_format->format(value);
    // Without a format: the value as exact as it is stored, without the zeros its column
    // pads it with (a rate of 18 is "18", not "18,0000").
    if (value.metaType() == QMetaType::fromType<db::Decimal>())
        return data::formatNumber(QVariant::fromValue(value.value<db::Decimal>().normalized()), {});
    return data::formatNumber(value, {});
}

void DbNumberEdit::showValue() {
    m_typed = false;
    const QString text = textFor(m_link.value());
    if (this->text() != text)
        setText(text);
}

QVariant DbNumberEdit::typedValue() const {
    const QString typed = text().trimmed();
    if (typed.isEmpty())
        return {};
    const std::optional<db::Decimal> number = data::parseNumber(typed);
    const std::optional<db::Field> field = m_link.fieldInfo();
    // A whole-number column cannot keep decimals; saying so here names what was typed.
    const bool fits = number && !(field && field->type == db::FieldType::Integer &&
                                  number->normalized().scale() > 0);
    if (!fits)
        throw db::Error(QStringLiteral("'%1' %2 alanı için geçerli bir sayı değil.")
                            .arg(typed, field ? field->name : m_link.field()));
    return QVariant::fromValue(*number);
}

void DbNumberEdit::commit() {
    if (!m_typed)
        return;
    // Whatever happens, the editor ends up showing what the field holds: the new value,
    // or the old one when the text is refused.
    const auto show = qScopeGuard([this] { showValue(); });
    m_link.write(typedValue());
}

void DbNumberEdit::focusInEvent(QFocusEvent* event) {
    // Coming back from a popup or another window, the user's typing is still there.
    if (!m_typed)
        showValue();
    QLineEdit::focusInEvent(event);
}

void DbNumberEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A menu or another window taking the focus for a while is no end of the typing.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (m_typed)
        commit();
    else
        showValue(); // the display format again
}

void DbNumberEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        commit();
    QLineEdit::keyPressEvent(event);
}

} // namespace ui
