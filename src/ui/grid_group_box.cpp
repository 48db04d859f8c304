/*
 * Shows the grouping columns as a row of chips, each with a caption button that reports
 * orderToggled and a remove button that reports removeRequested by position, plus a hint label
 * shown only while there are no chips. setEntries rebuilds every chip from scratch, and
 * dropPosition maps a drop point to the chip slot it falls in.
 */
#include "ui/grid_group_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace ui {

GridGroupBox::GridGroupBox(QWidget* parent)
    : QFrame(parent)
    , m_layout(new QHBoxLayout(this))
    , m_hint(new QLabel(
          QStringLiteral("Gruplamak istediğiniz kolonun başlığını buraya sürükleyiniz"), this)) {
    setObjectName(QStringLiteral("grupKutusu"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // The Mid background is filled because autoFillBackground is on; setDropHighlighted swaps it
    // for Highlight.
    setBackgroundRole(QPalette::Mid);
    m_hint->setObjectName(QStringLiteral("grupKutusuIpucu"));
    m_hint->setForegroundRole(QPalette::Light);
    m_layout->setContentsMargins(6, 4, 6, 4);
    m_layout->setSpacing(4);
    m_layout->addWidget(m_hint);
    m_layout->addStretch(1);
    setMinimumHeight(fontMetrics().height() + 20);
}

void GridGroupBox::setEntries(const std::vector<Entry>& entries) {
    // A chip's own button may be reporting the click that brought us here.
    for (QWidget* chip : m_chips) {
        chip->hide();
        // deleteLater rather than delete, with hide so the old chip disappears at once though it
        // lives until the event loop runs.
        chip->deleteLater();
    }
    m_chips.clear();
    m_hint->setVisible(entries.empty());
    for (int position = 0; position < static_cast<int>(entries.size()); ++position) {
        const Entry& entry = entries[static_cast<std::size_t>(position)];
        auto* chip = new QFrame(this);
        chip->setObjectName(QStringLiteral("grupKolonu_%1").arg(position));
        chip->setFrameShape(QFrame::StyledPanel);
        chip->setAutoFillBackground(true);
        chip->setBackgroundRole(QPalette::Button);
        auto* row = new QHBoxLayout(chip);
        row->setContentsMargins(2, 0, 2, 0);
        row->setSpacing(0);
        auto* caption = new QToolButton(chip);
        caption->setObjectName(QStringLiteral("grupSirasi_%1").arg(position));
        caption->setAutoRaise(true);
        caption->setText(entry.caption);
        caption->setArrowType(entry.order == Qt::AscendingOrder ? Qt::UpArrow : Qt::DownArrow);
        caption->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        caption->setToolTip(QStringLiteral("Sıralamayı çevirmek için tıklayınız"));
        auto* remove = new QToolButton(chip);
        remove->setObjectName(QStringLiteral("grupKaldir_%1").arg(position));
        remove->setAutoRaise(true);
        remove->setText(QStringLiteral("✕"));
        remove->setToolTip(QStringLiteral("Bu kolona göre gruplamayı kaldır"));
        row->addWidget(caption);
        row->addWidget(remove);
        // Each button captures its position, which holds only until the next setEntries rebuilds
        // the chips.
        connect(caption, &QToolButton::clicked, this,
                [this, position] { emit orderToggled(position); });
        connect(remove, &QToolButton::clicked, this,
                [this, position] { emit removeRequested(position); });
        // After the hint, before the stretch.
        m_layout->insertWidget(1 + position, chip);
        chip->show(); // at once, not when the layout gets round to it
        m_chips.push_back(chip);
    }
}

void GridGroupBox::setDropHighlighted(bool highlighted) {
    setBackgroundRole(highlighted ? QPalette::Highlight : QPalette::Mid);
}

int GridGroupBox::dropPosition(const QPoint& globalPos) const {
    const QPoint local = mapFromGlobal(globalPos);
    int position = 0;
    // The result counts the chips whose centre lies at or left of the point: left of the first
    // centre gives 0, past both centres of two chips gives 2, the end of the list.
    for (QWidget* chip : m_chips) {
        if (local.x() < chip->geometry().center().x())
            break;
        ++position;
    }
    return position;
}

} // namespace ui
