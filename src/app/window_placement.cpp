/*
 * Places top-level windows on the available area of their screen: centered for dialogs, covering
 * the whole area for the main window.
 */
#include "app/window_placement.h"

#include "ui/work_area_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace app {

namespace {

QRect workArea(const QWidget& window) {
    // A window not yet on a screen falls back to the primary screen. With no screen at all, the
    // area is empty.
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

void centerOnDesktop(QWidget& window) {
    const QRect area = workArea(window);
    if (area.isEmpty())
        return;
    // Uses the frame, title bar included, so that the whole window is centered and not just its
    // contents.
    QRect frame = window.frameGeometry();
    frame.moveCenter(area.center());
    window.move(frame.topLeft());
}

void coverDesktop(QWidget& window) {
    ui::fillWorkArea(window);
}

} // namespace app
