#pragma once

#include "support/screen_driver.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <map>

class QSpinBox;
class QWidget;

namespace importtest {

// Answers every modal screen by its object name (the import screens, the file dialog
// "excelAc", the preview "excelOnizle") with a handler that drives it and returns its
// result; a screen without a handler fails the test.
class ScreenDriver {
public:
    using Handler = std::function<int(QDialog&)>;
    ScreenDriver();
    ~ScreenDriver();
    ScreenDriver(const ScreenDriver&) = delete;
    ScreenDriver& operator=(const ScreenDriver&) = delete;

    void on(const QString& objectName, Handler handler) {
        m_handlers[objectName] = std::move(handler);
    }
    int shown(const QString& objectName) const;

private:
    std::map<QString, Handler> m_handlers;
    std::map<QString, int> m_shown;
    struct Scope;
    std::unique_ptr<Scope> m_scope;
};

// The file dialog's answer: `file` chosen as a user does, after checking the offered formats.
int chooseFile(QDialog& dialog, const QString& file);
// Shows a screen and waits until it is the active window.
void showAndActivate(QDialog& dialog);
// A click on a button as the mouse gives it.
using test::click;
// Types a number into a spin box as a user does: focus, select all, type.
void typeNumber(QSpinBox* editor, int value);

} // namespace importtest
