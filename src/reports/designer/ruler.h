#pragma once

#include <QWidget>

namespace reports::designer {

class DesignerView;

// A ruler in millimetres along one side of the design view, counted from the paper's
// edge; it follows the view's zoom and scrolling and marks the mouse position.
class Ruler : public QWidget {
    Q_OBJECT
public:
    Ruler(Qt::Orientation orientation, DesignerView& view, QWidget* parent = nullptr);
    void setMarker(double mm);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation m_orientation;
    DesignerView& m_view;
    double m_marker = -1;
};

} // namespace reports::designer
