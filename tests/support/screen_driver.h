#pragma once

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

class QAbstractButton;
class QAction;
class QMenu;
class QPushButton;

// Driving screens in tests as a user does: real key and mouse events on Qt's offscreen
// platform, delivered where the keyboard focus is.
namespace test {

// Shows a window and makes it the active one, so that key events go where the focus is.
void showActive(QWidget& window);

// The widget that has the keyboard focus; an editable combo box counts as itself.
QWidget* focusedControl();

// A key pressed and released where the focus is, as the user types it.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Types `text` key by key into `target`, or where the focus is. Letters outside ASCII (the
// Turkish ş, ı, ğ...) have no key code of their own in QTest: they arrive as the text of a
// key event, as from a Turkish keyboard.
void typeText(QWidget* target, const QString& text);
void typeText(const QString& text);

// Clicks into a field, clears it and types `text` with real key events.
void typeInto(QWidget& field, const QString& text);

// The push button of `window` with the object name, or the one whose caption is the text;
// a missing one fails the test and gives nullptr.
QPushButton* buttonNamed(const QWidget& window, const QString& objectName);
QPushButton* buttonNamed(const QWidget& window, const char* objectName);
QPushButton* buttonCaptioned(const QWidget& window, const QString& caption);

// A left click on the button as the mouse gives it (a check box on its box); a missing
// button fails the test.
void click(QAbstractButton* button);
// The same on the push button of `window` with the object name.
void clickNamed(const QWidget& window, const char* objectName);
// A click on a button that the screen must offer: a missing or disabled one fails the test.
void clickEnabled(QAbstractButton* button);

// Focuses `editor` as Tab does, types `text` and presses Enter there: a search from a
// filter of a list.
void typeAndEnter(QWidget* editor, const QString& text);

// Moves a closed drop-down with the arrow keys, from its first entry, until it shows `text`.
void chooseByKeys(QComboBox* combo, const QString& text);

// Clicks `action` in an open pop-up menu.
void clickInMenu(QMenu& menu, QAction* action);

// Writes a picture of the shown window into $DEPO_SCREENSHOT_DIR, when it is set, so the
// look of a screen can be checked by eye.
void saveScreenshot(QWidget& window, const QString& name);

} // namespace test
