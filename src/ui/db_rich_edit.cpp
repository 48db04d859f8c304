/*
 * Binds a rich-text editor to a field that holds HTML. Each user edit writes toHtml, or NULL for
 * an empty document, and m_shown remembers that text so showValue can recognise its echo and leave
 * the cursor alone. keyPressEvent adds Enter-moves-focus and Ctrl+B/I/U formatting.
 */
#include "ui/db_rich_edit.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTextCharFormat>

namespace ui {

DbRichEdit::DbRichEdit(QWidget* parent)
    : QTextEdit(parent) {
    connect(&m_link, &FieldLink::valueChanged, this, &DbRichEdit::showValue);
    connect(&m_link, &FieldLink::writableChanged, this,
            [this](bool writable) { QTextEdit::setReadOnly(!writable); });
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (m_showing)
            return;
        // An empty document becomes NULL rather than the HTML skeleton toHtml still produces.
        // m_shown is set before the write so that a value change caused by the write matches it;
        // on refusal it is cleared so the stored value is drawn again.
        const QString html = document()->isEmpty() ? QString() : toHtml();
        m_shown = html;
        if (!m_link.write(html.isEmpty() ? QVariant() : QVariant(html)))
            m_shown.clear();
    });
    QTextEdit::setReadOnly(!m_link.canWrite());
}

void DbRichEdit::bind(db::Dataset& dataset, const QString& field) {
    m_link.bind(&dataset, field);
}

void DbRichEdit::setEnterMovesFocus(bool on) {
    m_enterMovesFocus = on;
    setTabChangesFocus(on);
}

void DbRichEdit::showValue() {
    const QVariant value = m_link.value();
    const QString text = value.isNull() ? QString() : value.toString();
    // An empty value is always redrawn, so clearing from outside empties the editor even when
    // m_shown is empty too.
    if (text == m_shown && !text.isEmpty())
        return; // the user's own keystroke: keep the cursor where it is
    const QScopedValueRollback showing(m_showing, true);
    m_shown = text;
    // A heuristic: text that looks like markup is parsed as HTML, and anything else is shown
    // literally.
    if (Qt::mightBeRichText(text))
        setHtml(text);
    else
        setPlainText(text);
}

void DbRichEdit::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Only the keypad modifier is ignored, so Shift+Enter fails the test and still starts a new
    // line.
    if (m_enterMovesFocus && enter && (event->modifiers() & ~Qt::KeypadModifier) == 0) {
        focusNextPrevChild(true);
        return;
    }
    // The usual word-processor keys, as the editor has no tool bar.
    if (event->modifiers() == Qt::ControlModifier && !isReadOnly()) {
        QTextCharFormat format;
        switch (event->key()) {
        case Qt::Key_B:
            format.setFontWeight(fontWeight() == QFont::Bold ? QFont::Normal : QFont::Bold);
            break;
        case Qt::Key_I:
            format.setFontItalic(!fontItalic());
            break;
        case Qt::Key_U:
            format.setFontUnderline(!fontUnderline());
            break;
        default:
            QTextEdit::keyPressEvent(event);
            return;
        }
        mergeCurrentCharFormat(format);
        return;
    }
    QTextEdit::keyPressEvent(event);
}

} // namespace ui
