#include "ui/grid_table_view.h"

#include "ui/grid_row_model.h"
#include "ui/grid_view_host.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

GridTableView::GridTableView(GridViewHost& host, QWidget* parent)
    : QTableView(parent)
    , m_host(host) {}

bool GridTableView::startEditing(const QModelIndex& index) {
    return edit(index, QAbstractItemView::EditKeyPressed, nullptr);
}

bool GridTableView::event(QEvent* event) {
    // Tab goes to the focus chain before it reaches keyPressEvent; the grid decides first
    // whether it moves to the next cell or out of the grid.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            m_host.viewKeyPress(*this, *key))
            return true;
    }
    return QTableView::event(event);
}

void GridTableView::keyPressEvent(QKeyEvent* event) {
    if (m_host.viewKeyPress(*this, *event))
        return;
    QTableView::keyPressEvent(event);
}

void GridTableView::keyboardSearch(const QString& search) {
    m_host.viewKeyboardSearch(*this, search);
}

void GridTableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (hint == QAbstractItemDelegate::EditNextItem ||
        hint == QAbstractItemDelegate::EditPreviousItem) {
        // The grid decides where the next cell is: it may lie in another band.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        m_host.viewEditorMoved(*this, hint);
        return;
    }
    QTableView::closeEditor(editor, hint);
}

void GridTableView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    m_host.viewFocused(*this, *event);
}

void GridTableView::mousePressEvent(QMouseEvent* event) {
    if (m_host.viewMousePress(*this, *event))
        return;
    QTableView::mousePressEvent(event);
}

void GridTableView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (m_host.viewMouseDoubleClick(*this, *event))
        return;
    QTableView::mouseDoubleClickEvent(event);
}

void GridTableView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    QPainter painter(viewport());
    m_host.paintGroupRows(*this, painter);
}

bool GridTableView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // A group row has nothing to edit.
    if (index.isValid() && index.data(GridRowModel::GroupLevelRole).toInt() >= 0)
        return false;
    return QTableView::edit(index, trigger, event);
}

} // namespace ui
