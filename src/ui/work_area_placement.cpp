#include "ui/work_area_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace ui {

namespace {

QRect workAreaOf(const QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// What the window manager adds around the client area; nothing before the window is shown.
QMargins frameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

class WorkAreaFill : public QObject {
public:
    explicit WorkAreaFill(QWidget& window)
        : QObject(&window)
        , m_window(&window) {
        window.installEventFilter(this);
        place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_window)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            place();
            // Some window managers tell the frame only a moment after mapping the window.
            QTimer::singleShot(100, this, &WorkAreaFill::place);
            QTimer::singleShot(500, this, &WorkAreaFill::place);
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ScreenChangeInternal:
            // Not from inside the event: the new geometry is fully known afterwards.
            QTimer::singleShot(0, this, &WorkAreaFill::place);
            break;
        default:
            break;
        }
        return false;
    }

private:
    void place() {
        if (!m_window || m_placing)
            return;
        const QRect area = workAreaOf(*m_window);
        if (area.isEmpty())
            return;
        const QMargins margins = m_window->isVisible() ? frameMargins(*m_window) : QMargins();
        // Placed again only when what it is placed by changed: the work area, or the frame
        // the window manager reported. A size given on purpose afterwards stays.
        if (m_placedOnce && area == m_area && margins == m_margins)
            return;
        m_placedOnce = true;
        m_area = area;
        m_margins = margins;
        m_placing = true;
        const QSize client = area.size().shrunkBy(margins);
        if (m_window->size() != client || m_window->minimumSize() != client ||
            m_window->maximumSize() != client)
            m_window->setFixedSize(client);
        // A window's position is that of its frame.
        if (m_window->pos() != area.topLeft())
            m_window->move(area.topLeft());
        m_placing = false;
    }

    QPointer<QWidget> m_window;
    bool m_placing = false;
    bool m_placedOnce = false;
    QRect m_area;
    QMargins m_margins;
};

} // namespace

void fillWorkArea(QWidget& window) {
    new WorkAreaFill(window);
}

} // namespace ui
