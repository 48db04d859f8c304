// The group rows of a data grid, which run across all bands, and dragging a caption into
// the group box.

#include "ui/data_grid.h"
#include "ui/grid_group_box.h"
#include "ui/grid_private.h"
#include "ui/grid_row_model.h"
#include "ui/grid_table_view.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

namespace {

// Horizontal step per group level for the expander box. A level-2 row puts its box at the text
// origin plus 6 + 2 × 18 = 42 pixels.
constexpr int levelIndent = 18;
// Side of the square expander box, which is centred vertically in its row.
constexpr int expanderSize = 9;

// Where the group texts begin, in the coordinates of `view`'s viewport: at the left edge
// of the leftmost band that shows. A text too long for the left band runs on in the middle
// one where it left off, the line between them leaving no letter out.
int textOrigin(const DataGridPrivate& grid, GridTableView& view) {
    // The origin starts at 0 and moves left by the width of each visible band before `view`. With
    // a 200-pixel left band, painting the middle band gives -200, so its text carries on from the
    // left band's edge.
    int origin = 0;
    for (GridTableView* band : grid.views) {
        if (band == &view)
            break;
        // Hidden bands take no room, so they do not shift the origin.
        if (band->isVisible())
            origin -= band->viewport()->width();
    }
    return origin;
}

} // namespace

QRect DataGridPrivate::expanderRect(GridTableView& view, int row) const {
    // A negative level is clamped to 0, so a row that reports no level still gets a box at the
    // first indent.
    const int level = std::max(rows->groupLevel(row), 0);
    const int top = view.rowViewportPosition(row);
    const int height = view.rowHeight(row);
    // Example: a level-1 row at y 40 with height 21 in the first band gives x = 0 + 6 + 18 = 24
    // and y = 40 + (21 - 9) / 2 = 46, a 9 by 9 box.
    return {textOrigin(*this, view) + 6 + level * levelIndent, top + (height - expanderSize) / 2,
            expanderSize, expanderSize};
}

void DataGridPrivate::paintGroupRows(GridTableView& view, QPainter& painter) {
    // Nothing is drawn without grouping, or while the model passes rows straight through.
    if (groupedColumns.empty() || rows->isPassThrough())
        return;
    const int first = view.rowAt(0);
    // Here no row covers the top of the viewport, so there is nothing to paint.
    if (first < 0)
        return;
    int last = view.rowAt(view.viewport()->height() - 1);
    // When the rows end above the bottom edge, rowAt gives -1 and the loop runs to the model's
    // last row.
    if (last < 0)
        last = rows->rowCount() - 1;
    const int current = selection->currentIndex().row();
    const QPalette& palette = view.palette();
    QFont bold = view.font();
    bold.setBold(true);
    for (int row = first; row <= last; ++row) {
        if (!rows->isGroupRow(row))
            continue;
        // The line spans the whole viewport, because group rows run across every column and the
        // delegate leaves these cells unpainted.
        const QRect line(0, view.rowViewportPosition(row), view.viewport()->width(),
                         view.rowHeight(row));
        const bool isCurrent = row == current;
        // The current row uses the active highlight only while the grid has focus, matching how
        // the delegate draws selected cells in every band.
        const bool lit = isCurrent && hasFocus();
        painter.fillRect(line, isCurrent
                                   ? palette.brush(lit ? QPalette::Active : QPalette::Inactive,
                                                   QPalette::Highlight)
                                   : palette.brush(QPalette::Button));
        painter.setPen(palette.color(QPalette::Mid));
        painter.drawLine(line.bottomLeft(), line.bottomRight());

        const QRect box = expanderRect(view, row);
        const QColor ink = isCurrent ? palette.color(lit ? QPalette::Active : QPalette::Inactive,
                                                     QPalette::HighlightedText)
                                     : palette.color(QPalette::ButtonText);
        painter.setPen(ink);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
        const QPoint middle = box.center();
        painter.drawLine(box.left() + 2, middle.y(), box.right() - 2, middle.y());
        // The horizontal stroke is always drawn; a collapsed group adds the vertical one to make a
        // plus.
        if (!rows->isGroupExpanded(row))
            painter.drawLine(middle.x(), box.top() + 2, middle.x(), box.bottom() - 2);

        painter.setFont(bold);
        const QString text = rows->index(row, 0).data(GridRowModel::GroupTextRole).toString();
        // The text starts 8 pixels right of the box. Its wide rectangle keeps the text from being
        // cut at the band edge, so a negative origin lets it continue in the next band.
        painter.drawText(QRect(box.right() + 8, line.top(), 4000, line.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
        // The painter is left with the view's normal font for whatever is drawn after the group
        // rows.
        painter.setFont(view.font());
    }
}

bool DataGridPrivate::viewMousePress(GridTableView& view, QMouseEvent& event) {
    const int row = view.rowAt(event.position().toPoint().y());
    // Returning false leaves ordinary rows to the view's own handling.
    if (row < 0 || !rows->isGroupRow(row))
        return false;
    int column = view.columnAt(event.position().toPoint().x());
    // A click right of the last column keeps the current column, or 0 when there is none.
    if (column < 0)
        column = std::max(selection->currentIndex().column(), 0);
    selection->setCurrentIndex(rows->index(row, column),
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view.setFocus(Qt::MouseFocusReason);
    // The hit area grows by 3 pixels on each side (15 by 15), and only the left button toggles.
    if (event.button() == Qt::LeftButton &&
        expanderRect(view, row).adjusted(-3, -3, 3, 3).contains(event.position().toPoint()))
        rows->setGroupExpanded(row, !rows->isGroupExpanded(row));
    // The press is consumed even when nothing toggled, so the view starts no selection or editing
    // of its own.
    return true;
}

bool DataGridPrivate::viewMouseDoubleClick(GridTableView& view, QMouseEvent& event) {
    const int row = view.rowAt(event.position().toPoint().y());
    if (row < 0 || !rows->isGroupRow(row))
        return false;
    // On the expander the press has turned it already.
    if (!expanderRect(view, row).adjusted(-3, -3, 3, 3).contains(event.position().toPoint()))
        rows->setGroupExpanded(row, !rows->isGroupExpanded(row));
    return true;
}

// --- dragging a caption to the group box -------------------------------------------------

void DataGridPrivate::groupDragMoved(int column, const QPoint& globalPos) {
    // An out-of-range column shows no indicator.
    if (column < 0 || column >= static_cast<int>(columns.size()))
        return;
    dragIndicator->setText(QStringLiteral(" %1 ").arg(q.columnCaption(column)));
    dragIndicator->adjustSize();
    // The indicator sits 12 by 8 pixels off the pointer, in q's coordinates.
    dragIndicator->move(q.mapFromGlobal(globalPos) + QPoint(12, 8));
    dragIndicator->show();
    dragIndicator->raise();
    // The box is lit only when it is visible and the pointer is inside it.
    groupBox->setDropHighlighted(groupBox->isVisible() &&
                                 groupBox->rect().contains(groupBox->mapFromGlobal(globalPos)));
}

void DataGridPrivate::groupDragDropped(int column, const QPoint& globalPos) {
    const bool onBox =
        groupBox->isVisible() && groupBox->rect().contains(groupBox->mapFromGlobal(globalPos));
    groupDragEnded();
    // A drop outside the box, or on a hidden box, only ends the drag.
    if (onBox && column >= 0 && column < static_cast<int>(columns.size()))
        groupBy(column, groupBox->dropPosition(globalPos));
}

void DataGridPrivate::groupDragEnded() {
    dragIndicator->hide();
    groupBox->setDropHighlighted(false);
}

} // namespace ui
