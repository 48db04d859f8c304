#pragma once

#include <QHeaderView>
#include <QPointer>

#include <functional>
#include <vector>

class QLineEdit;

namespace ui {

// The column header of one band of a data grid. Below the captions it can carry the filter
// row: one text box per filterable column, kept under its column as columns are resized,
// moved or scrolled. Dragging a caption upwards out of the header, towards the group box,
// asks for grouping by that column instead of moving it.
//
// Every band's header has the same height, whatever captions it shows, so that the rows of
// the bands stay side by side.
class GridHeaderView : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeaderView(QWidget* parent = nullptr);

    void setFilterRowVisible(bool visible);
    bool isFilterRowVisible() const { return m_filterRow; }
    void setFilterable(std::function<bool(int logical)> filterable);
    QLineEdit* filterEditor(int logical) const;
    // Shows a condition without reporting it as typed.
    void showFilterText(int logical, const QString& text);
    void updateFilterEditors();

    void setGroupDragEnabled(bool enabled) { m_groupDragEnabled = enabled; }

    QSize sizeHint() const override;
    int captionHeight() const;

signals:
    void filterTextEdited(int logical, const QString& text);
    void leaveFilterRow(); // Down in a filter box: back to the rows
    void groupDragMoved(int logical, const QPoint& globalPos);
    void groupDragDropped(int logical, const QPoint& globalPos);
    void groupDragCancelled();

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildFilterEditors();
    int filterHeight() const;

    bool m_filterRow = false;
    std::function<bool(int)> m_filterable;
    std::vector<QPointer<QLineEdit>> m_editors; // by logical index
    bool m_showing = false;                     // our own change of an editor's text

    bool m_groupDragEnabled = false;
    int m_pressedSection = -1;
    QPoint m_pressPos;
    bool m_movedSideways = false; // the header has begun moving the section
    bool m_groupDragging = false;
};

} // namespace ui
