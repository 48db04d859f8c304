#pragma once

#include "reports/designer/designer_document.h"
#include "reports/designer/designer_layout.h"

#include <QGraphicsItem>

namespace reports::designer {

// The paper: margins, the bands' caption strips and areas, the grid, and for label bands
// the outlines of the further columns.
class PaperItem : public QGraphicsItem {
public:
    PaperItem(const ReportTemplate& report, const DesignerLayout& layout, bool showGrid,
              double gridStep, int currentBand);
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    const ReportTemplate& m_report;
    DesignerLayout m_layout;
    bool m_showGrid;
    double m_gridStep;
    int m_currentBand;
};

// One object drawn as it prints, its expressions shown as written; a selected one carries
// eight handles.
class ObjectItem : public QGraphicsItem {
public:
    ObjectItem(const ReportObject& object, ObjectRef ref, bool selected);
    ObjectRef ref() const { return m_ref; }
    const ReportObject& object() const { return m_object; }
    // The box in the scene while it is being dragged (the template changes only on release).
    void setPreviewBox(const QRectF& sceneBox);
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The handle under a scene point, as the edges it moves; 0 for none.
    enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8 };
    int handleAt(const QPointF& scene, double tolerance) const;
    static QRectF resized(const QRectF& box, int edges, const QPointF& delta);

private:
    const ReportObject& m_object;
    ObjectRef m_ref;
    bool m_selected;
    QRectF m_box; // in item coordinates: the object's size at the item's position
};

} // namespace reports::designer
