#pragma once

#include <QTableView>

namespace ui {

class GridViewHost;

// The table of one band of a data grid. The bands share one model and one selection; this
// view draws its band's columns and hands the grid what spans the bands.
class GridTableView : public QTableView {
    Q_OBJECT
public:
    GridTableView(GridViewHost& host, QWidget* parent = nullptr);

    bool isEditing() const { return state() == QAbstractItemView::EditingState; }

    // Open for the grid: starts the editor of the index as F2 would.
    bool startEditing(const QModelIndex& index);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString& search) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    GridViewHost& m_host;
};

} // namespace ui
