/*
 * Paints a millimetre scale along one side of a DesignerView. Each paint maps paper points 0 mm
 * and 1 mm through the view into its own coordinates, so the scale follows zoom and scrolling
 * without storing either. It repaints on the view's viewChanged signal and on setMarker, which
 * sets the red mouse-position line; a negative marker hides it.
 */
#include "reports/designer/ruler.h"

#include "reports/designer/designer_view.h"

#include <QPainter>

#include <cmath>

using namespace Qt::StringLiterals;

namespace reports::designer {

namespace {
// Fixed depth of the ruler in pixels, used for both the widget size and the tick lengths.
constexpr int thickness = 22;
}

Ruler::Ruler(Qt::Orientation orientation, DesignerView& view, QWidget* parent)
    : QWidget(parent)
    , m_orientation(orientation)
    , m_view(view) {
    setObjectName(orientation == Qt::Horizontal ? u"yatayCetvel"_s : u"dikeyCetvel"_s);
    if (orientation == Qt::Horizontal)
        setFixedHeight(thickness);
    else
        setFixedWidth(thickness);
    // qOverload picks QWidget::update() without arguments from its overloads.
    connect(&view, &DesignerView::viewChanged, this, qOverload<>(&QWidget::update));
}

QSize Ruler::sizeHint() const {
    return {thickness, thickness};
}

void Ruler::setMarker(double mm) {
    m_marker = mm;
    update();
}

void Ruler::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xf4, 0xf5, 0xf7));
    const bool horizontal = m_orientation == Qt::Horizontal;
    // Where millimetre 0 and 1 of the paper fall in this widget.
    const QPoint zero =
        m_view.viewport()->mapTo(this->parentWidget(), m_view.viewportPoint({0, 0}));
    const QPoint one = m_view.viewport()->mapTo(this->parentWidget(), m_view.viewportPoint({1, 1}));
    const QPoint mine = mapFrom(parentWidget(), zero);
    const double origin = horizontal ? mine.x() : mine.y();
    const double perMm = horizontal ? one.x() - zero.x() : one.y() - zero.y();
    // Nothing is drawn when a millimetre does not advance along this axis.
    if (perMm <= 0)
        return;
    const int length = horizontal ? width() : height();
    // Labels keep at least 28 px apart: 3 px per mm gives 30 px, labelled every 10; 2 px gives 20
    // then 40, every 20; 1 px falls back to every 50.
    const int labelEvery = perMm * 10 >= 28 ? 10 : perMm * 20 >= 28 ? 20 : 50;
    QFont font = this->font();
    font.setPixelSize(9);
    painter.setFont(font);
    painter.setPen(QColor(0x5a, 0x64, 0x70));
    // The visible millimetre range; origin -100, 4 px per mm and length 400 give mm 25 to 125.
    const int first = int(std::floor(-origin / perMm));
    const int last = int(std::ceil((length - origin) / perMm));
    for (int mm = first; mm <= last; ++mm) {
        const double at = origin + mm * perMm;
        int tick = 0;
        // Long ticks every 10 mm, medium every 5; single-millimetre ticks only at 3 px per mm or
        // more, otherwise those millimetres are skipped.
        if (mm % 10 == 0)
            tick = thickness - 4;
        else if (mm % 5 == 0)
            tick = 7;
        else if (perMm >= 3)
            tick = 4;
        if (!tick)
            continue;
        if (horizontal)
            painter.drawLine(QPointF(at, thickness - tick), QPointF(at, thickness));
        else
            painter.drawLine(QPointF(thickness - tick, at), QPointF(thickness, at));
        if (mm % labelEvery == 0) {
            const QString label = QString::number(mm);
            if (horizontal) {
                painter.drawText(QPointF(at + 2, 10), label);
            } else {
                painter.save();
                painter.translate(10, at + 2);
                painter.rotate(90);
                painter.drawText(QPointF(0, 0), label);
                painter.restore();
            }
        }
    }
    painter.setPen(QColor(0xb0, 0xb6, 0xbe));
    if (horizontal)
        painter.drawLine(0, height() - 1, width(), height() - 1);
    else
        painter.drawLine(width() - 1, 0, width() - 1, height());
    // A negative marker means no mouse position, so it is not drawn.
    if (m_marker >= 0) {
        const double at = origin + m_marker * perMm;
        painter.setPen(QColor(0xd0, 0x30, 0x30));
        if (horizontal)
            painter.drawLine(QPointF(at, 0), QPointF(at, thickness));
        else
            painter.drawLine(QPointF(0, at), QPointF(thickness, at));
    }
}

} // namespace reports::designer
