/*
 * Draws the designer scene. PaperItem paints the page sheet behind everything: its shadow, the
 * dashed printable area and, for each band, a coloured caption strip, an optional dot grid,
 * outlines of any further label columns and a bottom rule. ObjectItem paints one template object
 * through the shared page painter, then adds an outline and, when selected, eight resize handles.
 * handleAt tells which handle lies under a scene point, and resized applies a drag to the chosen
 * edges. Captions and handles are scaled by the size of one device pixel, so they keep one screen
 * size at every zoom.
 */
#include "reports/designer/designer_items.h"

#include "reports/model/report_kinds.h"

#include "reports/render/page_model.h"
#include "reports/render/page_painter.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cmath>

using namespace Qt::StringLiterals;

namespace reports::designer {

namespace {

// The caption strip's colour by band kind: headers blue, data green, footers warm.
QColor captionColour(BandKind kind) {
    switch (kind) {
    case BandKind::MasterData:
    case BandKind::DetailData:
        return QColor(0xd8, 0xec, 0xd8);
    case BandKind::GroupHeader:
    case BandKind::GroupFooter:
        return QColor(0xf3, 0xe6, 0xc8);
    case BandKind::PageFooter:
    case BandKind::ReportSummary:
        return QColor(0xea, 0xdc, 0xec);
    default:
        break;
    }
    // Kinds not listed above get this last colour.
    return QColor(0xd6, 0xe4, 0xf4);
}

// A value the symbology accepts, for a barcode whose value comes from the data.
QString sampleBarcode(BarcodeKind kind) {
    switch (kind) {
    case BarcodeKind::Ean13:
        return u"8690000000012"_s;
    case BarcodeKind::Ean8:
        return u"96385074"_s;
    case BarcodeKind::Code128:
    case BarcodeKind::Code39:
        return u"ABC-123"_s;
    case BarcodeKind::Gs1_128:
        return u"(01)08690000000012(17)271231(10)L1"_s;
    default:
        break;
    }
    // Kinds without a sample of their own show plain text.
    return u"Depo Stok"_s;
}

// boundingRect also adds this margin on each side, so handles drawn around the box are repainted.
constexpr double handleSize = 1.6; // millimetres at 100 %

} // namespace

PaperItem::PaperItem(const ReportTemplate& report, const DesignerLayout& layout, bool showGrid,
                     double gridStep, int currentBand)
    : m_report(report)
    , m_layout(layout)
    , m_showGrid(showGrid)
    , m_gridStep(gridStep)
    , m_currentBand(currentBand) {
    // This places the paper below every ObjectItem, whose z starts at 1.
    setZValue(-1);
}

QRectF PaperItem::boundingRect() const {
    // The extra width on the right and bottom covers the shadow drawn 1.2 units off the page.
    return m_layout.page().adjusted(-1, -1, 3, 3);
}

void PaperItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) {
    const QRectF page = m_layout.page();
    // This is the size of one device pixel in scene units at the current zoom; pens of width 0 are
    // cosmetic and draw one pixel wide.
    const double pixel = 1 / option->levelOfDetailFromTransform(painter->worldTransform());
    painter->fillRect(page.translated(1.2, 1.2), QColor(0, 0, 0, 60));
    painter->fillRect(page, Qt::white);
    painter->setPen(QPen(QColor(0x9a, 0x9a, 0x9a), 0));
    painter->drawRect(page);
    const PageSetup& setup = m_report.page;
    // The printable height is taken from the layout's page, not from the page setup.
    const QRectF printable(setup.marginLeft, setup.marginTop,
                           setup.width - setup.marginLeft - setup.marginRight,
                           page.height() - setup.marginTop - setup.marginBottom);
    painter->setPen(QPen(QColor(0xb8, 0xc4, 0xd4), 0, Qt::DashLine));
    painter->drawRect(printable);

    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(11);
    for (int i = 0; i < m_layout.bandCount(); ++i) {
        const Band& band = m_report.bands[std::size_t(i)];
        const QRectF caption = m_layout.caption(i);
        const QRectF area = m_layout.bandArea(i);
        QColor strip = captionColour(band.kind);
        if (i == m_currentBand)
            strip = strip.darker(112);
        painter->fillRect(caption, strip);
        if (m_showGrid) {
            const double zoomedStep = m_gridStep / pixel;
            // When dots would be fewer than 6 pixels apart, only every fifth dot is drawn. For
            // example, a step of 2 at 0.5 units per pixel puts dots 4 pixels apart, so the step
            // becomes 10.
            const double step = zoomedStep >= 6 ? m_gridStep : 5 * m_gridStep;
            painter->setPen(
                QPen(QColor(0xc8, 0xcc, 0xd4), 1.4 * pixel, Qt::SolidLine, Qt::RoundCap));
            // The small tolerance keeps the last row and column, which the summed steps can
            // overshoot by a rounding error.
            for (double y = area.top(); y <= area.bottom() + 1e-6; y += step) {
                for (double x = area.left(); x <= area.right() + 1e-6; x += step)
                    painter->drawPoint(QPointF(x, y));
            }
        }
        if (band.columns > 1) {
            // The further label columns, drawn as outlines of the first.
            const double columnWidth =
                (area.width() - band.columnGap * (band.columns - 1)) / band.columns;
            painter->setPen(QPen(QColor(0x7f, 0xa7, 0xd9), 0, Qt::DashLine));
            // For example, an area 190 wide with 3 columns and a gap of 5 gives columns (190 - 10)
            // / 3 = 60 wide, starting 0, 65 and 130 from the left.
            for (int c = 0; c < band.columns; ++c) {
                painter->drawRect(QRectF(area.left() + c * (columnWidth + band.columnGap),
                                         area.top(), columnWidth, area.height()));
            }
        }
        painter->setPen(QPen(QColor(0x80, 0x8c, 0x9c), 0));
        painter->drawLine(area.bottomLeft(), area.bottomRight());
        QString text = bandKindCaption(band.kind) + u": "_s + band.name;
        if (!band.dataset.isEmpty())
            text += u"  ("_s + band.dataset + u')';
        // The caption keeps one size on the screen whatever the zoom.
        painter->save();
        painter->translate(caption.topLeft());
        // After this scale one unit is one device pixel, so the 11-pixel font and the 6-pixel
        // inset look the same at any zoom.
        painter->scale(pixel, pixel);
        painter->setFont(font);
        painter->setPen(QColor(0x30, 0x3a, 0x48));
        painter->drawText(QRectF(6, 0, caption.width() / pixel - 12, caption.height() / pixel),
                          Qt::AlignVCenter | Qt::AlignLeft, text);
        painter->restore();
    }
}

ObjectItem::ObjectItem(const ReportObject& object, ObjectRef ref, bool selected)
    : m_object(object)
    , m_ref(ref)
    , m_selected(selected)
    , m_box(QPointF(0, 0), object.box.size()) {
    // Later objects of a band sit in front, as the template orders them; the step is small, so
    // every object stays above the paper.
    setZValue(1 + ref.index * 0.001);
}

void ObjectItem::setPreviewBox(const QRectF& sceneBox) {
    // prepareGeometryChange must come before the bounding rect changes, so the scene repaints both
    // the old and the new area.
    prepareGeometryChange();
    setPos(sceneBox.topLeft());
    m_box = QRectF(QPointF(0, 0), sceneBox.size());
}

QRectF ObjectItem::boundingRect() const {
    return m_box.normalized().adjusted(-handleSize, -handleSize, handleSize, handleSize);
}

void ObjectItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) {
    const double pixel = 1 / option->levelOfDetailFromTransform(painter->worldTransform());
    PageItem item;
    item.object = &m_object;
    // The object is drawn in item coordinates, with its top-left at the origin.
    item.box = QRectF(QPointF(0, 0), m_box.size());
    item.text = m_object.text;
    item.checked = true;
    if (m_object.kind == ObjectKind::Barcode) {
        // A barcode fed by the data shows a sample of its kind.
        item.text = m_object.text.contains(u'[') || m_object.text.isEmpty()
                        ? sampleBarcode(m_object.barcode)
                        : m_object.text;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    // save and restore limit this scale to paintItem, so the placeholder, outline and handles
    // below are drawn in item units.
    painter->scale(1 / unitsPerMm, 1 / unitsPerMm);
    paintItem(*painter, item);
    painter->restore();
    if (m_object.kind == ObjectKind::Picture) {
        // A picture shows a placeholder over whatever the painter drew, labelled "Resim" with its
        // text in a font of screen size.
        painter->fillRect(m_box, QColor(0xee, 0xf1, 0xf5));
        QFont font(u"DejaVu Sans"_s);
        font.setPixelSize(11);
        painter->save();
        painter->translate(m_box.topLeft());
        painter->scale(pixel, pixel);
        painter->setFont(font);
        painter->setPen(QColor(0x60, 0x6c, 0x7c));
        painter->drawText(QRectF(0, 0, m_box.width() / pixel, m_box.height() / pixel),
                          Qt::AlignCenter | Qt::TextWordWrap, u"Resim\n"_s + m_object.text);
        painter->restore();
    }
    // Every object shows its box, so an empty text can still be found and picked.
    painter->setPen(QPen(QColor(0xa0, 0xa8, 0xb4), 0, Qt::DotLine));
    painter->setBrush(Qt::NoBrush);
    // Lines get no box outline.
    if (m_object.kind != ObjectKind::Line)
        painter->drawRect(m_box);
    if (!m_selected)
        return;
    painter->setPen(QPen(QColor(0x1f, 0x6f, 0xd0), 0, Qt::DashLine));
    painter->drawRect(m_box);
    // Handles are 6 device pixels wide at any zoom.
    const double side = 6 * pixel;
    painter->setPen(QPen(QColor(0x1f, 0x6f, 0xd0), 0));
    painter->setBrush(Qt::white);
    const QRectF b = m_box.normalized();
    for (double fx : {0.0, 0.5, 1.0}) {
        for (double fy : {0.0, 0.5, 1.0}) {
            // The centre is skipped, which leaves eight handles: four corners and four edge
            // middles.
            if (fx == 0.5 && fy == 0.5)
                continue;
            const QPointF centre(b.left() + fx * b.width(), b.top() + fy * b.height());
            painter->drawRect(QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side));
        }
    }
}

int ObjectItem::handleAt(const QPointF& scene, double tolerance) const {
    if (!m_selected)
        return 0;
    // The tolerance is in item units, the same as m_box.
    const QPointF p = mapFromScene(scene);
    const QRectF b = m_box.normalized();
    for (double fx : {0.0, 0.5, 1.0}) {
        for (double fy : {0.0, 0.5, 1.0}) {
            if (fx == 0.5 && fy == 0.5)
                continue;
            const QPointF centre(b.left() + fx * b.width(), b.top() + fy * b.height());
            if (std::abs(p.x() - centre.x()) <= tolerance &&
                std::abs(p.y() - centre.y()) <= tolerance) {
                // A corner gives two edges and an edge middle gives one: for example, the
                // top-right handle gives Right | Top and the middle of the left edge gives Left
                // alone. The left column is tried first, so on a tiny box where handles overlap
                // the leftmost one wins.
                return (fx == 0   ? Left
                        : fx == 1 ? Right
                                  : 0) |
                       (fy == 0   ? Top
                        : fy == 1 ? Bottom
                                  : 0);
            }
        }
    }
    // 0 means no handle: the item is not selected, or no handle is within the tolerance.
    return 0;
}

QRectF ObjectItem::resized(const QRectF& box, int edges, const QPointF& delta) {
    QRectF r = box;
    // Each moved edge stops at the opposite edge, so the box never turns inside out. For example,
    // left 10, right 30 and Left moved by 25 give left 30 and width 0.
    if (edges & Left)
        r.setLeft(std::min(r.left() + delta.x(), r.right()));
    if (edges & Right)
        r.setRight(std::max(r.right() + delta.x(), r.left()));
    if (edges & Top)
        r.setTop(std::min(r.top() + delta.y(), r.bottom()));
    if (edges & Bottom)
        r.setBottom(std::max(r.bottom() + delta.y(), r.top()));
    return r;
}

} // namespace reports::designer
