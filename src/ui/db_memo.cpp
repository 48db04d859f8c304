/*
 * Keeps a plain-text editor and a field in step. A value change from the link redraws the editor
 * through showValue, and each user edit writes the whole text back, with an empty editor stored as
 * NULL.
 */
#include "ui/db_memo.h"

#include <QScopedValueRollback>

namespace ui {

DbMemo::DbMemo(QWidget* parent)
    : QPlainTextEdit(parent) {
    connect(&m_link, &FieldLink::valueChanged, this, &DbMemo::showValue);
    connect(&m_link, &FieldLink::writableChanged, this,
            [this](bool writable) { QPlainTextEdit::setReadOnly(!writable); });
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_showing)
            return;
        const QString text = toPlainText();
        m_link.write(text.isEmpty() ? QVariant() : QVariant(text));
    });
    QPlainTextEdit::setReadOnly(!m_link.canWrite());
}

void DbMemo::bind(db::Dataset& dataset, const QString& field) {
    m_link.bind(&dataset, field);
}

void DbMemo::showValue() {
    const QVariant value = m_link.value();
    const QString text = value.isNull() ? QString() : value.toString();
    if (toPlainText() == text)
        return; // the user's own keystroke, or nothing new: keep the cursor where it is
    // The flag stops the textChanged signal from this setPlainText being written back, and the
    // rollback restores it when the scope ends.
    const QScopedValueRollback showing(m_showing, true);
    setPlainText(text);
}

} // namespace ui
