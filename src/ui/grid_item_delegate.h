#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

namespace ui {

class DataGridPrivate;

// Draws and edits the cells of a data grid: each column's alignment, the grid lines the
// grid asks for, the typed part of an incremental search, and the in-place editors - a
// text box, or a drop-down of names for a look-up column. A value is written through the
// grid's model, which edits, sets and posts the dataset row; a value the field cannot hold
// is reported in the error box and the row is left as it was.
class GridItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    GridItemDelegate(DataGridPrivate& grid, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

    // The open editor, if any, writes its value and closes.
    void commitOpenEditor();

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    void paintSearchedText(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const;
    void paintLines(QPainter* painter, const QStyleOptionViewItem& option) const;
    // The text a cell's editor starts with, and compares with to see whether anything changed.
    QString cellEditText(const QModelIndex& index) const;

    DataGridPrivate& m_grid;
    mutable QPointer<QWidget> m_openEditor;
};

} // namespace ui
