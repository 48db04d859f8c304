#pragma once

#include <QFrame>

#include <vector>

class QHBoxLayout;
class QLabel;

namespace ui {

// The box above a data grid that holds the columns the rows are grouped by, in order. A
// caption dragged here from the header groups by its column; each grouped column shows as
// a button that turns its order around and a cross that ends the grouping by it.
class GridGroupBox : public QFrame {
    Q_OBJECT
public:
    struct Entry {
        QString caption;
        Qt::SortOrder order = Qt::AscendingOrder;
    };

    explicit GridGroupBox(QWidget* parent = nullptr);

    void setEntries(const std::vector<Entry>& entries);
    // Lit while a caption is dragged over it.
    void setDropHighlighted(bool highlighted);
    // Where a caption dropped at that point goes among the grouped columns.
    int dropPosition(const QPoint& globalPos) const;

signals:
    void orderToggled(int position);
    void removeRequested(int position);

private:
    QHBoxLayout* m_layout;
    QLabel* m_hint;
    std::vector<QWidget*> m_chips;
};

} // namespace ui
