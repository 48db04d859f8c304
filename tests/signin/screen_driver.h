#pragma once

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace test {

// Shows a window and makes it the active one, so that key events go where the focus is.
inline void showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// The widget that has the keyboard focus; an editable combo box counts as itself.
inline QWidget* focusedControl() {
    QWidget* widget = QApplication::focusWidget();
    if (widget && qobject_cast<QComboBox*>(widget->parentWidget()) &&
        qobject_cast<QLineEdit*>(widget))
        return widget->parentWidget();
    return widget;
}

// A key pressed and released where the focus is, as the user types it.
inline void press(Qt::Key key) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key);
}

// Types `text` into `target` key by key. Letters outside ASCII (the Turkish ş, ı, ğ...)
// have no key code of their own in QTest: they arrive as the text of a key event, as from
// a Turkish keyboard.
inline void typeText(QWidget* target, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(target, static_cast<char>(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        }
    }
}

// Clicks into a field, clears it and types `text` with real key events.
inline void typeInto(QWidget& field, const QString& text) {
    QWidget* target = &field;
    if (auto* combo = qobject_cast<QComboBox*>(&field))
        target = combo->lineEdit();
    target->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Delete);
    if (!text.isEmpty())
        typeText(target, text);
}

} // namespace test

namespace test {

// Writes a picture of the shown window into $DEPO_SCREENSHOT_DIR, when it is set, so the
// look of a screen can be checked by eye.
inline void saveScreenshot(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("DEPO_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QApplication::processEvents();
    ASSERT_TRUE(window.grab().save(folder + u'/' + name + QStringLiteral(".png")));
}

} // namespace test
