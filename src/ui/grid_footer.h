#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QHeaderView;

namespace ui {

// The footer of one band of a data grid: each column's summary (row count, total) drawn
// under its column, following the column as it is resized, moved or scrolled sideways.
class GridFooter : public QWidget {
    Q_OBJECT
public:
    using TextOf = std::function<QString(int logical)>;
    using AlignmentOf = std::function<Qt::Alignment(int logical)>;

    GridFooter(QHeaderView& header, TextOf textOf, AlignmentOf alignmentOf,
               QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QHeaderView> m_header;
    TextOf m_textOf;
    AlignmentOf m_alignmentOf;
};

} // namespace ui
