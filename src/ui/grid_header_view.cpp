/*
 * Gives one grid band a horizontal header that can show a row of line edits under its captions,
 * and that turns an upward drag of a caption into group-drag signals. rebuildFilterEditors keeps
 * m_editors at one entry per logical section, creating or deleting editors as the filter row and
 * m_filterable dictate. updateFilterEditors places the editors under their sections whenever
 * sections are resized, moved or re-laid out. Typed text is reported through filterTextEdited,
 * while showFilterText raises m_showing so that its own change goes unreported. Press, move and
 * release share the press state: movement past the top edge switches from the base class's section
 * moving to a group drag, which release ends.
 */
#include "ui/grid_header_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>

namespace ui {

GridHeaderView::GridHeaderView(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    // Sections can be moved, which is why the mouse code must put a section back when a group drag
    // starts.
    setSectionsMovable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextElideMode(Qt::ElideRight);
    // A change in the section count needs editors created or deleted; the other changes only need
    // them repositioned.
    connect(this, &QHeaderView::sectionCountChanged, this, [this] { rebuildFilterEditors(); });
    connect(this, &QHeaderView::sectionResized, this, [this] { updateFilterEditors(); });
    connect(this, &QHeaderView::sectionMoved, this, [this] { updateFilterEditors(); });
    connect(this, &QHeaderView::geometriesChanged, this, [this] { updateFilterEditors(); });
}

int GridHeaderView::captionHeight() const {
    QStyleOptionHeader option;
    initStyleOption(&option);
    // A fixed sample is measured instead of the real captions, so every band's header gets the
    // same height.
    option.text = QStringLiteral("ÇĞİÖŞÜçğıöşüg");
    const QSize size = style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
    // The result is at least the font height plus 8, even when the style reports less.
    return std::max(size.height(), fontMetrics().height() + 8);
}

int GridHeaderView::filterHeight() const {
    // The height is zero while the filter row is hidden. A 16-pixel font gives 26.
    return m_filterRow ? fontMetrics().height() + 10 : 0;
}

QSize GridHeaderView::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    // The height is replaced with caption plus filter; the base class's width is kept.
    size.setHeight(captionHeight() + filterHeight());
    return size;
}

void GridHeaderView::setFilterRowVisible(bool visible) {
    if (m_filterRow == visible)
        return;
    m_filterRow = visible;
    rebuildFilterEditors();
    updateGeometry();
    // The table places its header and viewport when the header says its geometry changed.
    emit geometriesChanged();
}

void GridHeaderView::setFilterable(std::function<bool(int)> filterable) {
    m_filterable = std::move(filterable);
    rebuildFilterEditors();
}

QLineEdit* GridHeaderView::filterEditor(int logical) const {
    // A null result also comes from a column with no editor, or from one already deleted, since
    // the QPointer entry is then null.
    if (logical < 0 || logical >= static_cast<int>(m_editors.size()))
        return nullptr;
    return m_editors[static_cast<std::size_t>(logical)];
}

void GridHeaderView::showFilterText(int logical, const QString& text) {
    QLineEdit* editor = filterEditor(logical);
    if (!editor || editor->text() == text)
        return;
    // setText emits textChanged at once, and the flag makes the editor's handler skip
    // filterTextEdited.
    m_showing = true;
    editor->setText(text);
    m_showing = false;
}

void GridHeaderView::rebuildFilterEditors() {
    // With the filter row hidden, sections is 0, so every editor is deleted.
    const int sections = m_filterRow ? count() : 0;
    for (int logical = 0; logical < static_cast<int>(m_editors.size()); ++logical) {
        QLineEdit* editor = m_editors[static_cast<std::size_t>(logical)];
        const bool wanted = logical < sections && (!m_filterable || m_filterable(logical));
        // Deleting the editor turns its QPointer entry null; editors still wanted are kept with
        // their text.
        if (editor && !wanted)
            delete editor;
    }
    // Resizing drops entries past the section count, whose editors were deleted above, and adds
    // null entries for new sections.
    m_editors.resize(static_cast<std::size_t>(sections));
    for (int logical = 0; logical < sections; ++logical) {
        // Existing editors are skipped; an empty m_filterable makes every column filterable.
        if (m_editors[static_cast<std::size_t>(logical)] ||
            (m_filterable && !m_filterable(logical)))
            continue;
        auto* editor = new QLineEdit(this);
        editor->setObjectName(QStringLiteral("filtre_%1").arg(logical));
        editor->setClearButtonEnabled(true);
        // The header's eventFilter catches Down in each editor.
        editor->installEventFilter(this);
        // The logical index is captured, and since editors are stored by logical index, moving a
        // section does not change what it reports.
        connect(editor, &QLineEdit::textChanged, this, [this, logical](const QString& text) {
            if (!m_showing)
                emit filterTextEdited(logical, text);
        });
        m_editors[static_cast<std::size_t>(logical)] = editor;
    }
    updateFilterEditors();
}

void GridHeaderView::updateFilterEditors() {
    const int top = captionHeight();
    const int height = filterHeight();
    for (int logical = 0; logical < static_cast<int>(m_editors.size()); ++logical) {
        QLineEdit* editor = m_editors[static_cast<std::size_t>(logical)];
        if (!editor)
            continue;
        // Hidden or zero-width sections hide their editor.
        if (isSectionHidden(logical) || sectionSize(logical) <= 0) {
            editor->hide();
            continue;
        }
        // The editor is inset 1 pixel inside the filter band. A section at x 100 and width 80,
        // with caption height 24 and filter height 26, gives (101, 25, 78, 24).
        editor->setGeometry(sectionViewportPosition(logical) + 1, top + 1, sectionSize(logical) - 2,
                            height - 2);
        editor->show();
    }
}

void GridHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!m_filterRow) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    // The base class paints only the top captionHeight pixels. The rest is filled with the base
    // colour and edged on the right and bottom behind the editor.
    const QRect caption(rect.left(), rect.top(), rect.width(), captionHeight());
    QHeaderView::paintSection(painter, caption, logicalIndex);
    const QRect filter(rect.left(), caption.bottom() + 1, rect.width(),
                       rect.height() - caption.height());
    painter->fillRect(filter, palette().base());
    painter->setPen(palette().mid().color());
    painter->drawLine(filter.topRight(), filter.bottomRight());
    painter->drawLine(filter.bottomLeft(), filter.bottomRight());
}

bool GridHeaderView::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses inside the filter editors are examined.
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Down) {
            emit leaveFilterRow();
            // Down is consumed so the editor does not act on it.
            return true;
        }
    }
    return QHeaderView::eventFilter(watched, event);
}

// --- dragging a caption to the group box -------------------------------------------------

void GridHeaderView::mousePressEvent(QMouseEvent* event) {
    // State is reset on every press, so a drag from an earlier press cannot carry over.
    m_pressedSection = -1;
    m_groupDragging = false;
    m_movedSideways = false;
    // Only a left press in the caption area, not in the filter row, can begin a group drag.
    if (event->button() == Qt::LeftButton && event->position().y() < captionHeight()) {
        m_pressPos = event->position().toPoint();
        m_pressedSection = logicalIndexAt(m_pressPos);
    }
    // The base class still gets the press, so its own clicking and moving of sections work.
    QHeaderView::mousePressEvent(event);
}

void GridHeaderView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (m_groupDragging) {
        // Once a group drag runs, the base class sees no more moves.
        emit groupDragMoved(m_pressedSection, event->globalPosition().toPoint());
        return;
    }
    // A group drag needs a pressed section, the feature enabled, the left button held, and the
    // pointer more than the drag distance above the header's top edge.
    if (m_pressedSection >= 0 && m_groupDragEnabled && (event->buttons() & Qt::LeftButton) &&
        pos.y() < -QApplication::startDragDistance()) {
        // Leaving the header upwards: the caption goes to the group box, so the header's
        // own moving of the section ends where it began.
        if (m_movedSideways) {
            // A synthetic move back to the press point, then a release there, makes the base class
            // drop the section where it started.
            QMouseEvent back(QEvent::MouseMove, QPointF(m_pressPos), event->globalPosition(),
                             Qt::NoButton, Qt::LeftButton, event->modifiers());
            QHeaderView::mouseMoveEvent(&back);
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(m_pressPos),
                                event->globalPosition(), Qt::LeftButton, Qt::NoButton,
                                event->modifiers());
            QHeaderView::mouseReleaseEvent(&release);
        }
        m_groupDragging = true;
        setCursor(Qt::DragMoveCursor);
        emit groupDragMoved(m_pressedSection, event->globalPosition().toPoint());
        return;
    }
    if (m_pressedSection >= 0 &&
        std::abs(pos.x() - m_pressPos.x()) >= QApplication::startDragDistance())
        m_movedSideways = true;
    QHeaderView::mouseMoveEvent(event);
}

void GridHeaderView::mouseReleaseEvent(QMouseEvent* event) {
    if (m_groupDragging) {
        m_groupDragging = false;
        unsetCursor();
        const int section = m_pressedSection;
        m_pressedSection = -1;
        // A release above the header drops the caption; a release back on the header cancels.
        if (event->position().y() < 0)
            emit groupDragDropped(section, event->globalPosition().toPoint());
        else
            emit groupDragCancelled();
        // The base class does not see this release.
        return;
    }
    // An ordinary release goes to the base class.
    m_pressedSection = -1;
    QHeaderView::mouseReleaseEvent(event);
}

} // namespace ui
