#include "documents/islem_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace documents {

IslemKeys::IslemKeys(QWidget& window, QWidget& grid, QAbstractButton& addButton,
                     QAbstractButton& barcodeButton, std::function<bool()> deleteInGrid)
    : QObject(&window)
    , m_window(window)
    , m_grid(&grid)
    , m_addButton(&addButton)
    , m_barcodeButton(&barcodeButton)
    , m_deleteInGrid(std::move(deleteInGrid)) {}

IslemKeys* IslemKeys::install(QWidget& window, QWidget& grid, QAbstractButton& addButton,
                              QAbstractButton& barcodeButton, std::function<bool()> deleteInGrid) {
    auto* keys = new IslemKeys(window, grid, addButton, barcodeButton, std::move(deleteInGrid));
    // The application sees a key before the control that has the focus.
    qApp->installEventFilter(keys);
    return keys;
}

bool IslemKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &m_window)
        return false;
    // A screen opened over this one has its own keys.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &m_window)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier)
        return false;
    const bool inGrid = m_grid && (widget == m_grid || m_grid->isAncestorOf(widget));
    switch (key->key()) {
    case Qt::Key_F5:
        if (m_addButton && m_addButton->isEnabled())
            m_addButton->click();
        return true;
    case Qt::Key_F10:
        if (m_barcodeButton && m_barcodeButton->isEnabled())
            m_barcodeButton->click();
        return true;
    case Qt::Key_Delete:
        return inGrid && m_deleteInGrid && m_deleteInGrid();
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        if (inGrid || qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QTextEdit*>(widget))
            return false;
        // A multi-line text passes its keys through its viewport.
        for (QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
            if (qobject_cast<QPlainTextEdit*>(parent) || qobject_cast<QTextEdit*>(parent))
                return false;
        }
        // Given to the window, Tab moves to the next control: the date and time editors
        // would take it to their next section, and a button would do nothing with Enter.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(&m_window, &tab);
        return true;
    }
    default:
        return false;
    }
}

} // namespace documents
