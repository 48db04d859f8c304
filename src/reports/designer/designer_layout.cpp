/*
 * Turns a template into rectangles on the scene, in millimetres: the constructor walks the bands
 * in template order and, from the top margin down, stacks for each one a caption strip
 * `captionHeight` tall and then an area as tall as the band. Both strips span the page width less
 * the side margins, never less than 1. For example, with a top margin of 10 and bands 20 and 30
 * tall, the captions run 10–15 and 35–40 and the areas 15–35 and 40–70. The page grows to 70 plus
 * the bottom margin if that exceeds the paper height. The queries only read these stored
 * rectangles, so the object must be rebuilt after the template changes.
 */
#include "reports/designer/designer_layout.h"

#include <algorithm>
#include <cmath>

namespace reports::designer {

DesignerLayout::DesignerLayout(const ReportTemplate& report) {
    const PageSetup& page = report.page;
    const double width = std::max(1.0, page.width - page.marginLeft - page.marginRight);
    double y = page.marginTop;
    for (const Band& band : report.bands) {
        m_captions.emplace_back(page.marginLeft, y, width, captionHeight);
        y += captionHeight;
        m_areas.emplace_back(page.marginLeft, y, width, band.height);
        y += band.height;
    }
    m_page = QRectF(0, 0, page.width, std::max(page.height, y + page.marginBottom));
}

// The hit rectangle spans the whole page width, margins included, from the caption top to the area
// bottom. Where one band's area bottom meets the next band's caption top, both rectangles hold the
// point and the earlier band wins.
int DesignerLayout::bandAt(const QPointF& scene) const {
    for (int i = 0; i < bandCount(); ++i) {
        const QRectF& area = m_areas[std::size_t(i)];
        const QRectF whole(m_page.left(), m_captions[std::size_t(i)].top(), m_page.width(),
                           area.bottom() - m_captions[std::size_t(i)].top());
        if (whole.contains(scene))
            return i;
    }
    return -1;
}

int DesignerLayout::bandEdgeAt(const QPointF& scene, double tolerance) const {
    for (int i = 0; i < bandCount(); ++i) {
        const QRectF& area = m_areas[std::size_t(i)];
        // The point must lie within the area's horizontal span as well. Where two bands qualify,
        // the first in template order is returned.
        if (std::abs(scene.y() - area.bottom()) <= tolerance && scene.x() >= area.left() &&
            scene.x() <= area.right()) {
            return i;
        }
    }
    return -1;
}

QRectF DesignerLayout::objectRect(const ReportTemplate& report, ObjectRef ref) const {
    // Object boxes are stored relative to their band's area; `at` throws for a band or index out
    // of range.
    const QRectF& box =
        report.bands.at(std::size_t(ref.band)).objects.at(std::size_t(ref.index)).box;
    return box.translated(m_areas.at(std::size_t(ref.band)).topLeft());
}

QPointF DesignerLayout::toBand(int band, const QPointF& scene) const {
    // This is the inverse of the translation in objectRect; points above the area, such as in the
    // caption strip, give a negative y.
    return scene - m_areas.at(std::size_t(band)).topLeft();
}

} // namespace reports::designer
