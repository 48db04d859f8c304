/*
 * Turns a plain Enter, pressed in any widget of one window, into a Tab key press sent to that
 * widget, so the focus moves on. The filter is owned by the window and watches key presses
 * application-wide.
 */
#include "ui/enter_as_tab.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace ui {

EnterAsTab::EnterAsTab(QWidget& window)
    : QObject(&window)
    , m_window(window) {}

EnterAsTab* EnterAsTab::install(QWidget& window) {
    auto* filter = new EnterAsTab(window); // owned by the window
    // Installed on the application, not the window, so widgets added to the window later are
    // filtered without further setup.
    qApp->installEventFilter(filter);
    return filter;
}

bool EnterAsTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &m_window)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
        qobject_cast<QTextEdit*>(widget))
        return false;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &m_window)
        return false;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(widget, &tab);
    return true;
}

} // namespace ui
