/*
 * Draws the designer's tool icons in code rather than loading image files: one pointer arrow and
 * one picture per object kind. Each icon is painted onto a 24 px transparent pixmap through the
 * shared drawn() helper, which sets antialiasing and a dark pen before the drawing callback runs.
 */
#include "reports/designer/tool_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace reports::designer {

namespace {

constexpr int side = 24;
const QColor ink(0x2c, 0x3e, 0x55);

// The callback may change pen and brush; the pixmap is made into the icon after it returns.
QIcon drawn(const std::function<void(QPainter&)>& draw) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 1.6));
    draw(painter);
    return QIcon(pixmap);
}

} // namespace

QIcon pointerIcon() {
    return drawn([](QPainter& p) {
        QPainterPath arrow;
        arrow.moveTo(7, 3);
        arrow.lineTo(7, 19);
        arrow.lineTo(11, 15);
        arrow.lineTo(14, 21);
        arrow.lineTo(16, 20);
        arrow.lineTo(13, 14);
        arrow.lineTo(18, 14);
        arrow.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(arrow);
    });
}

QIcon objectIcon(ObjectKind kind) {
    return drawn([kind](QPainter& p) {
        // Each case returns after drawing; a kind that is not listed leaves the icon transparent.
        switch (kind) {
        case ObjectKind::Text: {
            QFont font(u"DejaVu Serif"_s);
            font.setPixelSize(19);
            font.setBold(true);
            p.setFont(font);
            p.drawText(QRect(0, 0, side, side), Qt::AlignCenter, u"A"_s);
            return;
        }
        case ObjectKind::Line:
            p.drawLine(4, 20, 20, 4);
            return;
        case ObjectKind::Rectangle:
            p.setBrush(QColor(0xd6, 0xe4, 0xf4));
            p.drawRect(QRectF(3.5, 6.5, 17, 11));
            return;
        case ObjectKind::Picture: {
            p.setBrush(QColor(0xe8, 0xf0, 0xe0));
            p.drawRect(QRectF(3.5, 4.5, 17, 15));
            QPainterPath hill;
            hill.moveTo(4, 19);
            hill.lineTo(10, 11);
            hill.lineTo(14, 16);
            hill.lineTo(16, 13);
            hill.lineTo(20, 19);
            p.setBrush(QColor(0x6a, 0x9a, 0x50));
            p.drawPath(hill);
            p.setBrush(QColor(0xe8, 0xb0, 0x30));
            p.drawEllipse(QPointF(16, 8.5), 1.8, 1.8);
            return;
        }
        case ObjectKind::Barcode: {
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            // Even indexes are bars and odd ones gaps; x grows by width × 0.9 + 0.6, so the first
            // bar at 3 (width 2) moves x to 5.4.
            const int widths[] = {2, 1, 1, 3, 1, 2, 1, 1, 2, 1, 3};
            double x = 3;
            for (int i = 0; i < int(std::size(widths)); ++i) {
                if (i % 2 == 0)
                    p.drawRect(QRectF(x, 4, widths[i], 16));
                x += widths[i] * 0.9 + 0.6;
            }
            return;
        }
        case ObjectKind::CheckBox:
            p.setBrush(Qt::white);
            p.drawRect(QRectF(4.5, 4.5, 15, 15));
            p.setPen(QPen(QColor(0x1f, 0x8f, 0x3f), 2.2));
            p.drawPolyline(QPolygonF({QPointF(7.5, 12), QPointF(11, 16), QPointF(17, 8)}));
            return;
        }
    });
}

} // namespace reports::designer
