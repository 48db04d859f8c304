/*
 * Paints a strip under one header view with each shown column's summary text, placed at the
 * section's viewport position so it tracks resizing, moving and sideways scrolling. Text and
 * alignment come from callbacks, and the header's own signals trigger the repaints.
 */
#include "ui/grid_footer.h"

#include <QHeaderView>
#include <QPainter>

namespace ui {

GridFooter::GridFooter(QHeaderView& header, TextOf textOf, AlignmentOf alignmentOf, QWidget* parent)
    : QWidget(parent)
    , m_header(&header)
    , m_textOf(std::move(textOf))
    , m_alignmentOf(std::move(alignmentOf)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const auto repaint = [this] { update(); };
    connect(&header, &QHeaderView::sectionResized, this, repaint);
    connect(&header, &QHeaderView::sectionMoved, this, repaint);
    connect(&header, &QHeaderView::geometriesChanged, this, repaint);
    connect(&header, &QHeaderView::sectionCountChanged, this, repaint);
}

QSize GridFooter::sizeHint() const {
    return {100, fontMetrics().height() + 10};
}

void GridFooter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    painter.setPen(palette().mid().color());
    painter.drawLine(rect().topLeft(), rect().topRight());
    if (!m_header)
        return;
    // offset is the header's x within its parent view, so each cell starts where its header
    // section starts.
    const int offset = m_header->geometry().left() - m_header->parentWidget()->rect().left();
    for (int logical = 0; logical < m_header->count(); ++logical) {
        if (m_header->isSectionHidden(logical))
            continue;
        const QString text = m_textOf(logical);
        // A column with empty summary text gets no cell at all.
        if (text.isEmpty())
            continue;
        const QRect cell(m_header->sectionViewportPosition(logical) + offset, 2,
                         m_header->sectionSize(logical), height() - 4);
        // A sunken cell under the column, as the summary of that column.
        painter.setPen(palette().mid().color());
        painter.drawRect(cell.adjusted(1, 0, -2, -1));
        painter.setPen(palette().buttonText().color());
        // Text is elided to the cell width less the 5-pixel margins on both sides.
        painter.drawText(cell.adjusted(5, 0, -5, 0), int(m_alignmentOf(logical) | Qt::AlignVCenter),
                         painter.fontMetrics().elidedText(text, Qt::ElideRight, cell.width() - 10));
    }
}

} // namespace ui
