/*
 * Sets a dialog's title-bar buttons and border from a WindowKind and, for the kinds without a
 * close box, gives the dialog a child event filter that swallows close requests and plain Esc. The
 * filter is a direct child found again by its object name, so calling setWindowKind repeatedly
 * leaves at most one filter, and a later switch to a close-box kind deletes it.
 */
#include "ui/window_kind.h"

#include <QDialog>
#include <QKeyEvent>

namespace ui {

namespace {

// Swallows what would close a window that has no close box: the window manager's close
// request and an Esc that no control of the window used.
class CloseRequestBlocker : public QObject {
public:
    using QObject::QObject;

protected:
    // A close event is marked ignored and consumed here, so the dialog's own close handling never
    // sees it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            // Only Esc with no modifier is swallowed; Shift+Esc or Ctrl+Esc pass through.
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier)
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void setWindowKind(QDialog& window, WindowKind kind) {
    const bool closeBox = kind == WindowKind::CloseBox || kind == WindowKind::FixedCloseBox;
    const bool fixed = kind == WindowKind::FixedCloseBox || kind == WindowKind::FixedNoCloseBox;
    // CustomizeWindowHint drops the platform's default title-bar buttons, so only the hints added
    // below appear.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox)
        flags |= Qt::WindowCloseButtonHint;
    if (fixed)
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    window.setWindowFlags(flags);
    const QString blockerName = QStringLiteral("closeRequestBlocker");
    // Deleting a null pointer does nothing, so a close-box kind works whether or not a filter
    // exists; an existing filter is kept for no-close-box kinds rather than doubled.
    QObject* existing = window.findChild<QObject*>(blockerName, Qt::FindDirectChildrenOnly);
    if (closeBox)
        delete existing;
    if (closeBox || existing)
        return;
    auto* blocker = new CloseRequestBlocker(&window);
    blocker->setObjectName(blockerName);
    window.installEventFilter(blocker);
}

} // namespace ui
