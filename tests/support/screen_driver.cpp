/*
 * Drives widgets through QTest key and mouse events rather than by setting their values, so a
 * screen's own key handling and focus moves take part. Keys go to the widget that holds the focus
 * at that moment. Button lookups record a missing button as a failure and return nullptr, which
 * click and clickEnabled then turn into a fatal assertion. saveScreenshot writes pictures only
 * when DEPO_SCREENSHOT_DIR is set.
 */
#include "support/screen_driver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace test {

void showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    // A window that never becomes active fails the test; the fatal assertion leaves only this
    // function, not its caller.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

QWidget* focusedControl() {
    QWidget* widget = QApplication::focusWidget();
    // An editable combo box hands the focus to its inner line edit. That child is mapped back to
    // the combo box, so callers can compare with the control they hold.
    if (widget && qobject_cast<QComboBox*>(widget->parentWidget()) &&
        qobject_cast<QLineEdit*>(widget))
        return widget->parentWidget();
    return widget;
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // The focus is taken at call time, so a key pressed after a focus change lands in the newly
    // focused field.
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key, modifiers);
}

void typeText(QWidget* target, const QString& text) {
    ASSERT_NE(target, nullptr);
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(target, static_cast<char>(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void typeText(const QString& text) {
    // The focus may move while typing (a field that is full, Enter as Tab): each key goes
    // where the focus is at that moment.
    for (const QChar c : text)
        typeText(QApplication::focusWidget(), QString(c));
}

void typeInto(QWidget& field, const QString& text) {
    QWidget* target = &field;
    // An editable combo box takes typed text in its line edit, so the keys are sent there.
    if (auto* combo = qobject_cast<QComboBox*>(&field))
        target = combo->lineEdit();
    target->setFocus(Qt::MouseFocusReason);
    // Ctrl+A then Delete empties the field the way a user would, so the screen sees the clearing
    // as key events. With empty text, nothing follows the clearing.
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Delete);
    if (!text.isEmpty())
        typeText(target, text);
}

QPushButton* buttonNamed(const QWidget& window, const QString& objectName) {
    auto* found = window.findChild<QPushButton*>(objectName);
    EXPECT_NE(found, nullptr) << "no button " << objectName.toStdString();
    return found;
}

QPushButton* buttonNamed(const QWidget& window, const char* objectName) {
    return buttonNamed(window, QString::fromLatin1(objectName));
}

QPushButton* buttonCaptioned(const QWidget& window, const QString& caption) {
    // The first button whose caption matches the text exactly is returned.
    for (QPushButton* each : window.findChildren<QPushButton*>())
        if (each->text() == caption)
            return each;
    ADD_FAILURE() << "no button " << caption.toStdString();
    return nullptr;
}

void click(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    // A check box takes clicks on its box and text only, at its left.
    if (qobject_cast<QCheckBox*>(button))
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    else
        QTest::mouseClick(button, Qt::LeftButton);
}

void clickNamed(const QWidget& window, const char* objectName) {
    click(buttonNamed(window, objectName));
}

void clickEnabled(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    click(button);
}

void typeAndEnter(QWidget* editor, const QString& text) {
    ASSERT_NE(editor, nullptr);
    editor->setFocus(Qt::TabFocusReason);
    // The keys go through the focus, so they land in editor only if it took the focus.
    typeText(text);
    press(Qt::Key_Return);
}

void chooseByKeys(QComboBox* combo, const QString& text) {
    ASSERT_NE(combo, nullptr);
    combo->setFocus(Qt::TabFocusReason);
    // Home starts from the first entry, then Down presses step on; count() bounds the loop.
    // Example: the third of three entries needs Home, Down, Down. A text that is never reached
    // fails the assertion.
    press(Qt::Key_Home);
    for (int i = 0; i < combo->count() && combo->currentText() != text; ++i)
        press(Qt::Key_Down);
    ASSERT_EQ(combo->currentText(), text);
}

void clickInMenu(QMenu& menu, QAction* action) {
    // The menu must be exposed first, or actionGeometry has no shown window to click into.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    ASSERT_NE(action, nullptr);
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
}

void saveScreenshot(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("DEPO_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    // Pending events are processed first, so the grab shows the latest layout and painting.
    QApplication::processEvents();
    ASSERT_TRUE(window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))));
    // On a real display (DEPO_TEST_PLATFORM=xcb under Xvfb with a window manager) the
    // whole desktop as well: it shows the window manager's frame and the screen's edges.
    if (QGuiApplication::platformName() != QStringLiteral("offscreen") && window.screen())
        window.screen()->grabWindow(0).save(
            QDir(folder).filePath(name + QStringLiteral("_masaustu.png")));
}

} // namespace test
