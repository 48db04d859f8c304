/*
 * Draws every icon at run time onto a transparent 64 by 64 antialiased pixmap. A single helper
 * takes a drawing function and wraps the finished pixmap in a QIcon. Small shape helpers share one
 * outline pen style: a box seen from a corner, a thick arrow, a page with a folded corner, rows of
 * lines and a person. One switch combines these helpers for each command. The web and about icons
 * go through the same helper with their own drawings, and all coordinates are in the 64-unit grid.
 */
#include "app/drawn_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <functional>

namespace app {

namespace {

constexpr int side = 64; // drawn on a 64 x 64 grid, scaled by QIcon as needed

// The transparent fill leaves every undrawn pixel see-through. The painter is ended before the
// pixmap is turned into an icon, so the drawing is complete when it is copied.
QIcon drawn(const std::function<void(QPainter&)>& draw) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    return QIcon(pixmap);
}

// Round caps and joins soften the corners. The default is dark grey at 2 units.
QPen outline(const QColor& color = QColor(60, 60, 60), qreal width = 2) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A box seen from above one corner, fitting the rectangle (x, y, w, h).
void box(QPainter& p, qreal x, qreal y, qreal w, qreal h) {
    // The lid takes 30% of the height. For box(8, 6, 48, 52) that is 15.6, so the lid's near
    // corner sits at y 21.6. The left face is lighter than the right face, which gives the corner
    // view.
    const qreal mx = x + w / 2;
    const qreal top = h * 0.3;
    p.setPen(outline(QColor(110, 70, 30), 1.5));
    p.setBrush(QColor(235, 190, 120));
    p.drawPolygon(QPolygonF({{mx, y}, {x + w, y + top / 2}, {mx, y + top}, {x, y + top / 2}}));
    p.setBrush(QColor(210, 150, 80));
    p.drawPolygon(QPolygonF({{x, y + top / 2}, {mx, y + top}, {mx, y + h}, {x, y + h - top / 2}}));
    p.setBrush(QColor(175, 115, 55));
    p.drawPolygon(
        QPolygonF({{mx, y + top}, {x + w, y + top / 2}, {x + w, y + h - top / 2}, {mx, y + h}}));
}

// A thick arrow from `from` to `to`.
void arrow(QPainter& p, QPointF from, QPointF to, const QColor& color) {
    p.setPen(QPen(color, 6, Qt::SolidLine, Qt::FlatCap));
    const QLineF line(from, to);
    QLineF shaft(line);
    // The shaft stops 9 units short, so its flat cap does not show past the tip. The head is a
    // triangle whose back corners lie 13 units from the tip, 35 degrees to either side of the
    // line.
    shaft.setLength(line.length() - 9);
    p.drawLine(shaft);
    QLineF back(to, from);
    back.setLength(13);
    QLineF left = back;
    left.setAngle(back.angle() + 35);
    QLineF right = back;
    right.setAngle(back.angle() - 35);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(QPolygonF({to, left.p2(), right.p2()}));
}

void page(QPainter& p, const QRectF& r) {
    p.setPen(outline());
    p.setBrush(Qt::white);
    // The cut corner is 30% of the width, which is 12 for a 40-wide page. The polyline then draws
    // the inner edges of the fold.
    const qreal fold = r.width() * 0.3;
    p.drawPolygon(QPolygonF({r.topLeft(),
                             {r.right() - fold, r.top()},
                             {r.right(), r.top() + fold},
                             r.bottomRight(),
                             r.bottomLeft()}));
    p.drawPolyline(QPolygonF({{r.right() - fold, r.top()},
                              {r.right() - fold, r.top() + fold},
                              {r.right(), r.top() + fold}}));
}

void lines(QPainter& p, qreal x, qreal y, qreal w, int count, qreal gap) {
    p.setPen(outline(QColor(70, 110, 170), 2.5));
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(x, y + i * gap), QPointF(x + w * (i % 3 == 2 ? 0.6 : 1.0), y + i * gap));
}

void person(QPainter& p, qreal x, qreal y, qreal size, const QColor& color) {
    p.setPen(outline(color.darker(160), 1.5));
    p.setBrush(color);
    // The head is a circle 40% of size across, centred horizontally. The body is a rounded
    // rectangle 80% wide starting 45% down, so it ends 1.05 times size below y.
    p.drawEllipse(QRectF(x + size * 0.3, y, size * 0.4, size * 0.4));
    QPainterPath body;
    body.addRoundedRect(QRectF(x + size * 0.1, y + size * 0.45, size * 0.8, size * 0.6), size * 0.3,
                        size * 0.3);
    p.drawPath(body);
}

void drawCommand(QPainter& p, CommandIcon icon) {
    switch (icon) {
    case CommandIcon::Products:
        box(p, 8, 6, 48, 52);
        break;
    case CommandIcon::Accounts:
        // The blue figure is drawn first, so the orange one, lower and further left, covers it.
        person(p, 26, 8, 32, QColor(90, 150, 220));
        person(p, 6, 16, 34, QColor(240, 160, 60));
        break;
    case CommandIcon::Barcode: {
        p.setPen(outline());
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 12, 56, 40));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        const int widths[] = {2, 1, 3, 1, 2, 3, 1, 2, 1, 3, 2, 1, 2};
        qreal x = 9;
        // Only even indices draw a bar; odd ones leave a gap. Either way x moves on by twice the
        // width plus 1.5. For example, the first bar is 4 wide at x 9, and the next slot starts at
        // 14.5.
        for (int i = 0; i < 13; ++i) {
            if (i % 2 == 0)
                p.drawRect(QRectF(x, 17, widths[i] * 2, 30));
            x += widths[i] * 2 + 1.5;
        }
        break;
    }
    case CommandIcon::Receipt:
        box(p, 14, 24, 40, 36);
        arrow(p, {34, 2}, {34, 34}, QColor(40, 160, 60));
        break;
    case CommandIcon::Issue:
        box(p, 14, 24, 40, 36);
        arrow(p, {34, 36}, {34, 2}, QColor(210, 50, 40));
        break;
    case CommandIcon::Transfer:
        box(p, 2, 28, 24, 26);
        box(p, 38, 28, 24, 26);
        arrow(p, {10, 18}, {54, 18}, QColor(40, 110, 210));
        break;
    case CommandIcon::DocumentList:
        page(p, QRectF(12, 4, 40, 56));
        lines(p, 19, 22, 26, 5, 7);
        break;
    case CommandIcon::Movements:
        page(p, QRectF(4, 4, 36, 56));
        lines(p, 10, 20, 22, 5, 7);
        arrow(p, {58, 8}, {58, 30}, QColor(40, 160, 60));
        arrow(p, {50, 56}, {50, 34}, QColor(210, 50, 40));
        break;
    case CommandIcon::Expiry: {
        p.setPen(outline());
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(6, 10, 44, 46), 4, 4);
        p.setBrush(QColor(210, 50, 40));
        // A red band is painted over the top of the white page. Then come a 4 by 3 grid of small
        // squares and a clock face overlapping the lower right corner.
        p.drawRect(QRectF(6, 10, 44, 11));
        p.setPen(outline(QColor(120, 120, 120), 1));
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col)
                p.drawRect(QRectF(11 + col * 9, 26 + row * 9, 5, 5));
        p.setPen(outline(QColor(60, 60, 60), 2));
        p.setBrush(QColor(255, 230, 150));
        p.drawEllipse(QPointF(46, 46), 14, 14);
        p.drawLine(QPointF(46, 46), QPointF(46, 37));
        p.drawLine(QPointF(46, 46), QPointF(53, 49));
        break;
    }
    case CommandIcon::Report: {
        p.setPen(outline(QColor(60, 60, 60), 3));
        // The axes are drawn first. Then four bars, each 9 wide and 12 apart, stand on y 56, just
        // above the axis at 58.
        p.drawPolyline(QPolygonF({{6, 6}, {6, 58}, {60, 58}}));
        const struct {
            qreal height;
            QColor color;
        } bars[] = {{22, QColor(90, 150, 220)},
                    {38, QColor(40, 160, 60)},
                    {30, QColor(240, 160, 60)},
                    {46, QColor(210, 50, 40)}};
        qreal x = 12;
        p.setPen(outline(QColor(60, 60, 60), 1));
        for (const auto& bar : bars) {
            p.setBrush(bar.color);
            p.drawRect(QRectF(x, 56 - bar.height, 9, bar.height));
            x += 12;
        }
        break;
    }
    case CommandIcon::Settings: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 130, 145));
        // Moving the origin to the centre lets one tooth shape be drawn eight times with a
        // 45-degree turn after each, a full circle. resetTransform() leaves the painter unshifted
        // afterwards.
        p.translate(32, 32);
        for (int i = 0; i < 8; ++i) {
            p.drawRoundedRect(QRectF(-5, -29, 10, 14), 2, 2);
            p.rotate(45);
        }
        p.drawEllipse(QPointF(0, 0), 20, 20);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(0, 0), 8, 8);
        p.resetTransform();
        break;
    }
    case CommandIcon::Definitions: {
        const QColor colors[] = {QColor(240, 160, 60), QColor(90, 150, 220), Qt::white};
        for (int i = 0; i < 3; ++i) {
            p.setPen(outline());
            p.setBrush(colors[i]);
            // Each card sits 7 right and 9 down from the previous one, so the white card is on top
            // and receives the lines.
            p.drawRoundedRect(QRectF(4 + i * 7, 6 + i * 9, 40, 30), 4, 4);
        }
        lines(p, 24, 34, 22, 3, 7);
        break;
    }
    case CommandIcon::CompanySwitch: {
        p.setPen(outline());
        p.setBrush(QColor(200, 205, 215));
        p.drawRect(QRectF(6, 10, 30, 50));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 110, 170));
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 2; ++column)
                p.drawRect(QRectF(11 + column * 12, 15 + row * 11, 8, 7));
        arrow(p, {40, 24}, {62, 24}, QColor(40, 160, 60));
        arrow(p, {62, 44}, {40, 44}, QColor(40, 110, 210));
        break;
    }
    case CommandIcon::Exit: {
        const QColor red(210, 50, 40);
        p.setPen(QPen(red, 7, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // An open ring with the gap at the top, and the stroke through the gap.
        p.drawArc(QRectF(10, 12, 44, 44), 120 * 16, 300 * 16);
        p.drawLine(QPointF(32, 6), QPointF(32, 32));
        break;
    }
    }
}

} // namespace

QIcon commandIcon(CommandIcon icon) {
    // Each call paints a new pixmap; nothing here is cached.
    return drawn([icon](QPainter& p) { drawCommand(p, icon); });
}

QIcon webIcon() {
    return drawn([](QPainter& p) {
        const QRectF globe(4, 4, 56, 56);
        p.setPen(outline(QColor(20, 70, 140), 2.5));
        p.setBrush(QColor(110, 170, 230));
        p.drawEllipse(globe);
        p.setBrush(Qt::NoBrush);
        // The narrow ellipse gives a meridian. The straight lines give the axes and two parallels
        // at y 18 and 46, kept just inside the circle's width at those heights.
        p.drawEllipse(QRectF(20, 4, 24, 56));
        p.drawLine(QPointF(32, 4), QPointF(32, 60));
        p.drawLine(QPointF(4, 32), QPointF(60, 32));
        p.drawLine(QPointF(9, 18), QPointF(55, 18));
        p.drawLine(QPointF(9, 46), QPointF(55, 46));
    });
}

QIcon aboutIcon() {
    return drawn([](QPainter& p) {
        p.setPen(outline(QColor(20, 70, 140), 2.5));
        p.setBrush(QColor(40, 110, 210));
        p.drawEllipse(QRectF(4, 4, 56, 56));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // The white dot and the rounded stem form the letter i on the blue disc.
        p.drawEllipse(QPointF(32, 18), 5, 5);
        p.drawRoundedRect(QRectF(27, 27, 10, 25), 3, 3);
    });
}

} // namespace app
