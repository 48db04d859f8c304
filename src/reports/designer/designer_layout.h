#pragma once

#include "reports/designer/designer_document.h"

#include <QPointF>
#include <QRectF>

#include <vector>

namespace reports::designer {

// Where the designer draws the page and its bands, in millimetres of the scene: the page's
// top left corner at the origin, the bands stacked from the top margin in the order of the
// template, each below a caption strip with its kind and name. A long template makes the
// drawn page longer than the paper.
class DesignerLayout {
public:
    static constexpr double captionHeight = 5;

    explicit DesignerLayout(const ReportTemplate& report);

    QRectF page() const { return m_page; }
    QRectF caption(int band) const { return m_captions.at(std::size_t(band)); }
    QRectF bandArea(int band) const { return m_areas.at(std::size_t(band)); }
    int bandCount() const { return int(m_areas.size()); }
    // The band whose area or caption holds the point; -1 for none.
    int bandAt(const QPointF& scene) const;
    // The band whose lower edge lies within `tolerance` of the point; -1 for none.
    int bandEdgeAt(const QPointF& scene, double tolerance) const;
    QRectF objectRect(const ReportTemplate& report, ObjectRef ref) const;
    // A scene point as a position within a band.
    QPointF toBand(int band, const QPointF& scene) const;

private:
    QRectF m_page;
    std::vector<QRectF> m_captions;
    std::vector<QRectF> m_areas;
};

} // namespace reports::designer
