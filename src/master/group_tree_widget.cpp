#include "master/group_tree_widget.h"

namespace master {

GroupTreeWidget::GroupTreeWidget(QWidget* parent)
    : QTreeWidget(parent) {
    setColumnCount(1);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A name is edited by typing over it, F2 or a double click; a second click on the
    // focused group only selects it.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setUniformRowHeights(true);
}

QWidget* GroupTreeWidget::openEditor() const {
    if (state() != QAbstractItemView::EditingState)
        return nullptr;
    return indexWidget(currentIndex());
}

void GroupTreeWidget::commitPendingEdit() {
    if (QWidget* editor = openEditor()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void GroupTreeWidget::discardPendingEdit() {
    if (QWidget* editor = openEditor())
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

} // namespace master
