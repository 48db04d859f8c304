#include "ui/window_beside.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <array>

namespace ui {

namespace {

qint64 areaOf(const QRect& rect) {
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

// Moves `rect` into `area` as far as it fits.
QRect clampedInto(QRect rect, const QRect& area) {
    rect.moveLeft(std::max(area.left(), std::min(rect.left(), area.right() - rect.width() + 1)));
    rect.moveTop(std::max(area.top(), std::min(rect.top(), area.bottom() - rect.height() + 1)));
    return rect;
}

// Where the user left each kind of window in this run.
QHash<QString, QRect>& leftWindows() {
    static QHash<QString, QRect> windows;
    return windows;
}

QRect workAreaOf(const QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

class BesidePlacement : public QObject {
public:
    BesidePlacement(QWidget& window, const QRect& keep, const QString& key)
        : QObject(&window)
        , m_window(&window)
        , m_keep(keep)
        , m_key(key) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_window)
            return false;
        if (event->type() == QEvent::Show) {
            place();
            // The window manager's frame is known only once the window is on the screen, and
            // it may have shifted the window to make room for its title bar: the window is
            // fitted again with it.
            QTimer::singleShot(150, this, &BesidePlacement::place);
        } else if (event->type() == QEvent::Hide) {
            if (m_window && !m_placed.isNull() && m_window->frameGeometry() != m_placed)
                leftWindows().insert(m_key, m_window->frameGeometry());
        }
        return false;
    }

private:
    void place() {
        if (!m_window)
            return;
        const QRect area = workAreaOf(*m_window);
        if (area.isEmpty())
            return;
        const QRect frame = m_window->frameGeometry();
        const QRect client = m_window->geometry();
        const QSize margins(frame.width() - client.width(), frame.height() - client.height());
        QRect spot;
        if (const auto left = leftWindows().constFind(m_key); left != leftWindows().cend())
            spot = clampedInto(*left, area);
        else
            spot =
                spotBeside(m_window->size() + margins,
                           m_window->minimumSizeHint().expandedTo(m_window->size() / 2) + margins,
                           m_keep, area);
        m_window->resize(spot.size() - margins);
        // A window's position is that of its frame.
        m_window->move(spot.topLeft());
        m_placed = m_window->frameGeometry();
    }

    QPointer<QWidget> m_window;
    QRect m_keep;
    QString m_key;
    QRect m_placed;
};

} // namespace

QRect spotBeside(const QSize& wanted, const QSize& minimum, const QRect& keep, const QRect& area) {
    // Never larger than the screen's work area.
    const QSize preferred = wanted.boundedTo(area.size());
    // The four free bands around `keep`, in the order they are preferred when as large:
    // beside, below, above, to the left.
    const std::array<QRect, 4> bands{
        QRect(QPoint(keep.right() + 1, area.top()), area.bottomRight()),
        QRect(QPoint(area.left(), keep.bottom() + 1), area.bottomRight()),
        QRect(area.topLeft(), QPoint(area.right(), keep.top() - 1)),
        QRect(area.topLeft(), QPoint(keep.left() - 1, area.bottom())),
    };
    QRect best;
    for (const QRect& band : bands) {
        const QRect free = band & area;
        const QSize size = preferred.boundedTo(free.size());
        if (free.isEmpty() || size.width() < minimum.width() || size.height() < minimum.height())
            continue;
        // Close to what it adds to: level with it beside it, under its left edge below it.
        const QRect spot = clampedInto(QRect(QPoint(keep.left(), keep.top()), size), free);
        if (areaOf(spot) > areaOf(best))
            best = spot;
    }
    if (!best.isNull())
        return best;

    // No band is large enough: the full size where it covers the least.
    const int w = preferred.width();
    const int h = preferred.height();
    const std::array<int, 4> xs{keep.right() + 1, area.right() - w + 1, keep.left() - w,
                                area.left()};
    const std::array<int, 4> ys{keep.bottom() + 1, area.bottom() - h + 1, keep.top() - h,
                                area.top()};
    QRect least;
    qint64 leastCovered = -1;
    for (const int y : ys) {
        for (const int x : xs) {
            const QRect spot = clampedInto(QRect(x, y, w, h), area);
            const qint64 covered = areaOf(spot & keep);
            if (leastCovered < 0 || covered < leastCovered) {
                least = spot;
                leastCovered = covered;
            }
        }
    }
    return least;
}

void openBeside(QWidget& window, const QRect& keep, const QString& key) {
    new BesidePlacement(window, keep, key);
}

} // namespace ui
