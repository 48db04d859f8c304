/*
 * A graphics view lets the user edit a DesignerDocument on a scene measured in millimetres. Each
 * document change or selection change runs rebuild, which throws the scene away and redraws the
 * paper and every object from the document. A left press picks one drag mode: placing with a tool,
 * resizing a selected object, moving a band edge, moving the selection, or a rubber band. While
 * the drag lasts, mouse moves only update preview items, and rebuild refuses to run. The release
 * makes a single document call, or rebuilds to clear the previews when nothing changed. Text
 * objects are edited in place, arrow keys nudge the selection, and fields dropped from elsewhere
 * become text objects.
 */
#include "reports/designer/designer_view.h"

#include "reports/model/report_kinds.h"

#include "reports/designer/designer_items.h"

#include <QApplication>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <cmath>

using namespace Qt::StringLiterals;

namespace reports::designer {

namespace {

// The size an object gets when it is placed by a click rather than drawn by a drag.
QSizeF defaultSize(ObjectKind kind) {
    // A Line gets zero height, so a click places a horizontal line. A CheckBox falls through to
    // the 5 by 5 default.
    switch (kind) {
    case ObjectKind::Text:
        return {40, 6};
    case ObjectKind::Line:
        return {40, 0};
    case ObjectKind::Rectangle:
        return {30, 15};
    case ObjectKind::Picture:
        return {30, 30};
    case ObjectKind::Barcode:
        return {40, 20};
    case ObjectKind::CheckBox:
        break;
    }
    return {5, 5};
}

// Header bands take a field's caption; the others its value.
bool takesCaption(BandKind kind) {
    // dropEvent uses this to choose between a dropped field's caption and its expression.
    return kind == BandKind::ReportTitle || kind == BandKind::PageHeader ||
           kind == BandKind::ColumnHeader || kind == BandKind::GroupHeader;
}

// Grab tolerance is set in screen pixels and turned into millimetres through pixelMm, so handles
// are equally easy to hit at any zoom.
constexpr double handlePixels = 5;

} // namespace

DesignerView::DesignerView(DesignerDocument& document, QWidget* parent)
    : QGraphicsView(parent)
    , m_document(document)
    , m_scene(new QGraphicsScene(this))
    , m_layout(document.report()) {
    setObjectName(u"tasarimAlani"_s);
    setScene(m_scene);
    setAcceptDrops(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setDragMode(QGraphicsView::NoDrag);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    setBackgroundBrush(QColor(0x8c, 0x94, 0xa0));
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    // Every document change, selection changes included, goes through rebuild; there are no
    // partial updates.
    connect(&m_document, &DesignerDocument::changed, this, &DesignerView::rebuild);
    connect(&m_document, &DesignerDocument::selectionChanged, this, &DesignerView::rebuild);
    // setZoom sets the millimetre scale before the first rebuild lays out the scene.
    setZoom(1);
    rebuild();
}

void DesignerView::setTool(std::optional<ObjectKind> tool) {
    m_tool = tool;
    viewport()->setCursor(tool ? Qt::CrossCursor : Qt::ArrowCursor);
}

void DesignerView::setZoom(double zoom) {
    m_zoom = std::clamp(zoom, 0.25, 4.0);
    // At 96 dpi and zoom 1 this gives about 3.78 pixels per millimetre, so scene units are
    // millimetres. The zoom is clamped to the range 0.25 to 4.
    const double pixelsPerMm = logicalDpiX() / 25.4 * m_zoom;
    setTransform(QTransform::fromScale(pixelsPerMm, pixelsPerMm));
    emit viewChanged();
}

void DesignerView::setGridVisible(bool visible) {
    m_gridVisible = visible;
    rebuild();
}

QPoint DesignerView::viewportPoint(const QPointF& scene) const {
    return mapFromScene(scene);
}

double DesignerView::pixelMm() const {
    // Only the x scale is read. At 3.78 pixels per millimetre one pixel is about 0.26 mm.
    return 1 / transform().m11();
}

void DesignerView::rebuild() {
    // During a drag, the previews, the rubber rectangle and the edge line must survive.
    // mouseReleaseEvent resets m_drag first, so its document call or its own rebuild still takes
    // effect.
    if (m_drag != Drag::None)
        return;
    // These pointers are dropped before clearing, since clearing the scene deletes the items they
    // point to.
    m_items.clear();
    m_rubber = nullptr;
    m_edgeLine = nullptr;
    m_scene->clear();
    m_layout = DesignerLayout(m_document.report());
    m_scene->addItem(new PaperItem(m_document.report(), m_layout, m_gridVisible, gridStep,
                                   m_document.currentBand()));
    for (int b = 0; b < m_document.bandCount(); ++b) {
        const auto& objects = m_document.band(b).objects;
        for (int i = 0; i < int(objects.size()); ++i) {
            const ObjectRef ref{b, i};
            auto* item = new ObjectItem(objects[std::size_t(i)], ref, m_document.isSelected(ref));
            item->setPos(m_layout.objectRect(m_document.report(), ref).topLeft());
            m_scene->addItem(item);
            m_items[ref] = item;
        }
    }
    // The 12 mm of room around the page lets its edges scroll clear of the viewport border.
    m_scene->setSceneRect(m_layout.page().adjusted(-12, -12, 12, 12));
    // mouseReleaseEvent compares this counter to learn whether a document change has already
    // rebuilt the scene.
    ++m_rebuilds;
    emit viewChanged();
    emit sceneRebuilt();
}

ObjectItem* DesignerView::objectAt(const QPointF& scene) const {
    // A little room around the point, so flat lines can be picked too.
    const double room = 2 * pixelMm();
    // The probe reaches two pixels around the point, and each box is grown by the same amount, so
    // a zero-height line can still be hit. Among the overlapping items the one with the highest
    // zValue wins; on a tie, the one iterated later wins.
    const QRectF probe(scene.x() - room, scene.y() - room, 2 * room, 2 * room);
    ObjectItem* best = nullptr;
    for (const auto& [ref, item] : m_items) {
        const QRectF box = m_layout.objectRect(m_document.report(), ref).normalized();
        if (box.adjusted(-room, -room, room, room).intersects(probe) &&
            (!best || item->zValue() >= best->zValue())) {
            best = item;
        }
    }
    return best;
}

double DesignerView::snap(double mm) const {
    // With snapping on, the value rounds to the nearest multiple of gridStep; otherwise it rounds
    // to 0.1 mm, so 12.64 becomes 12.6.
    return m_snap ? std::round(mm / gridStep) * gridStep : std::round(mm * 10) / 10;
}

QPointF DesignerView::snap(const QPointF& mm) const {
    return {snap(mm.x()), snap(mm.y())};
}

void DesignerView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QGraphicsView::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // A pending in-place edit is saved before the press can change the selection or the document.
    commitEditor();
    const QPointF p = mapToScene(event->position().toPoint());
    m_pressScene = p;
    // The move and resize modes refill this map. Other modes leave it empty, which moveDelta
    // treats as an unsnapped delta.
    m_dragStart.clear();
    const double tolerance = handlePixels * pixelMm();
    if (m_tool) {
        // The band is fixed at the press. If the press is outside every band, the value is -1, and
        // finishPlacing then places nothing, whatever the release point.
        m_dragBand = m_layout.bandAt(p);
        m_drag = Drag::Place;
        m_rubber = m_scene->addRect(QRectF(p, p), QPen(QColor(0x1f, 0x6f, 0xd0), 0));
        return;
    }
    // Only the handles of selected objects are checked, in selection order, and the first one hit
    // starts the resize. Handles win over band edges and over objects.
    for (ObjectRef ref : m_document.selection()) {
        const int edges = m_items.at(ref)->handleAt(p, tolerance);
        if (edges) {
            m_resizeRef = ref;
            m_resizeEdges = edges;
            // The start box is kept in scene coordinates; each move re-applies the whole delta to
            // it, so errors don't build up.
            m_dragStart[ref] = m_layout.objectRect(m_document.report(), ref);
            m_drag = Drag::Resize;
            return;
        }
    }
    ObjectItem* hit = objectAt(p);
    const int edge = m_layout.bandEdgeAt(p, tolerance);
    // Objects often reach down to their band's edge; the edge wins over an unselected one.
    if (edge >= 0 && (!hit || !m_document.isSelected(hit->ref()))) {
        m_dragBand = edge;
        m_drag = Drag::BandEdge;
        const QRectF area = m_layout.bandArea(edge);
        m_edgeLine = m_scene->addLine(QLineF(area.bottomLeft(), area.bottomRight()),
                                      QPen(QColor(0x1f, 0x6f, 0xd0), 0, Qt::DashLine));
        return;
    }
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    if (hit) {
        const ObjectRef ref = hit->ref();
        std::vector<ObjectRef> selection = m_document.selection();
        // Shift toggles the clicked object. Without Shift, clicking an unselected object selects
        // it alone, while clicking a selected one keeps the whole selection so a group can be
        // dragged.
        if (shift) {
            if (m_document.isSelected(ref))
                std::erase(selection, ref);
            else
                selection.push_back(ref);
        } else if (!m_document.isSelected(ref)) {
            selection = {ref};
        }
        m_document.setSelection(selection);
        // A Shift-click that just removed the object from the selection starts no move.
        if (!m_document.isSelected(ref))
            return;
        // Every selected object is recorded, including those in other bands, so they all move by
        // the same delta.
        for (ObjectRef each : m_document.selection())
            m_dragStart[each] = m_layout.objectRect(m_document.report(), each);
        m_drag = Drag::Move;
        return;
    }
    // On empty space, the selection is cleared unless Shift is held. The band under the point
    // becomes current, or -1 outside every band.
    if (!shift)
        m_document.setSelection({});
    m_document.setCurrentBand(m_layout.bandAt(p));
    m_drag = Drag::Rubber;
    m_rubber = m_scene->addRect(QRectF(p, p), QPen(QColor(0x1f, 0x6f, 0xd0), 0, Qt::DashLine),
                                QColor(0x1f, 0x6f, 0xd0, 30));
}

QPointF DesignerView::moveDelta(const QPointF& scene) const {
    // Suppose the band area starts at (10,15) and the first box at (20,25), band position (10,10).
    // A raw delta of (3.04,1.97) gives (13.04,11.97). With snapping off, that snaps to
    // (13.0,12.0), so the returned delta is (3.0,2.0). The snap is taken in band coordinates
    // because the grid starts at each band's origin.
    const QPointF raw = scene - m_pressScene;
    if (m_dragStart.empty())
        return raw;
    // The first object's corner lands on the grid; the others keep their distance to it.
    const QRectF first = m_dragStart.begin()->second;
    const int band = m_dragStart.begin()->first.band;
    const QPointF origin = m_layout.bandArea(band).topLeft();
    const QPointF corner = snap(first.topLeft() + raw - origin) + origin;
    return corner - first.topLeft();
}

void DesignerView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF p = mapToScene(event->position().toPoint());
    // The cursor position is reported on every move, whatever the drag mode.
    emit cursorMoved(p);
    switch (m_drag) {
    case Drag::None: {
        if (!m_tool) {
            const double tolerance = handlePixels * pixelMm();
            int edges = 0;
            for (ObjectRef ref : m_document.selection())
                edges = edges ? edges : m_items.at(ref)->handleAt(p, tolerance);
            Qt::CursorShape shape = Qt::ArrowCursor;
            if (edges == (ObjectItem::Left | ObjectItem::Top) ||
                edges == (ObjectItem::Right | ObjectItem::Bottom))
                shape = Qt::SizeFDiagCursor;
            else if (edges == (ObjectItem::Right | ObjectItem::Top) ||
                     edges == (ObjectItem::Left | ObjectItem::Bottom))
                shape = Qt::SizeBDiagCursor;
            else if (edges == ObjectItem::Left || edges == ObjectItem::Right)
                shape = Qt::SizeHorCursor;
            else if (edges || m_layout.bandEdgeAt(p, tolerance) >= 0)
                shape = Qt::SizeVerCursor;
            else if (objectAt(p))
                shape = Qt::SizeAllCursor;
            viewport()->setCursor(shape);
        }
        break;
    }
    case Drag::Move: {
        const QPointF delta = moveDelta(p);
        // Only the previews move; the document is untouched until release.
        for (const auto& [ref, box] : m_dragStart)
            m_items.at(ref)->setPreviewBox(box.translated(delta));
        break;
    }
    case Drag::Resize: {
        const QRectF start = m_dragStart.at(m_resizeRef);
        const QPointF origin = m_layout.bandArea(m_resizeRef.band).topLeft();
        // The start box is resized by the raw mouse delta, and then both corners are snapped in
        // band coordinates, the same way the release computes its result.
        QRectF box = ObjectItem::resized(start, m_resizeEdges, p - m_pressScene);
        box = QRectF(snap(box.topLeft() - origin) + origin,
                     snap(box.bottomRight() - origin) + origin);
        m_items.at(m_resizeRef)->setPreviewBox(box);
        break;
    }
    case Drag::BandEdge: {
        const QRectF area = m_layout.bandArea(m_dragBand);
        // A band can't be dragged shorter than one grid step.
        const double bottom = area.top() + std::max(gridStep, snap(p.y() - area.top()));
        m_edgeLine->setLine(QLineF(area.left(), bottom, area.right(), bottom));
        break;
    }
    case Drag::Rubber:
    case Drag::Place:
        // Normalizing lets the rectangle be drawn up or to the left of the press point.
        m_rubber->setRect(QRectF(m_pressScene, p).normalized());
        break;
    }
}

void DesignerView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || m_drag == Drag::None) {
        QGraphicsView::mouseReleaseEvent(event);
        return;
    }
    const QPointF p = mapToScene(event->position().toPoint());
    const Drag drag = m_drag;
    // The mode is reset before any document call, so the rebuild that the change triggers isn't
    // skipped by the drag guard.
    m_drag = Drag::None;
    const int rebuilds = m_rebuilds; // a change of the document rebuilds the scene itself
    switch (drag) {
    case Drag::Move: {
        const QPointF delta = moveDelta(p);
        // A move under two pixels, measured as Manhattan length, or one that snaps to a zero
        // delta, counts as a click. The document stays unchanged, and the rebuild puts the
        // previews back.
        if (delta.isNull() || (p - m_pressScene).manhattanLength() < 2 * pixelMm()) {
            rebuild();
            return;
        }
        finishMove(delta);
        break;
    }
    case Drag::Resize: {
        const QRectF start = m_dragStart.at(m_resizeRef);
        const QPointF origin = m_layout.bandArea(m_resizeRef.band).topLeft();
        const QRectF box = ObjectItem::resized(start, m_resizeEdges, p - m_pressScene);
        // The final box is stored in band coordinates, snapped exactly as the preview was.
        const QRectF inBand(snap(box.topLeft() - origin), snap(box.bottomRight() - origin));
        m_document.setObjectBox(m_resizeRef, inBand);
        break;
    }
    case Drag::BandEdge: {
        const QRectF area = m_layout.bandArea(m_dragBand);
        m_document.setBandHeight(m_dragBand, std::max(gridStep, snap(p.y() - area.top())));
        break;
    }
    case Drag::Rubber: {
        const QRectF area = QRectF(m_pressScene, p).normalized();
        std::vector<ObjectRef> selection;
        // With Shift the rubber band adds to the current selection; without it, it replaces it.
        if (event->modifiers().testFlag(Qt::ShiftModifier))
            selection = m_document.selection();
        // A rectangle under two pixels in both directions selects nothing new, so a plain click on
        // empty space leaves the selection empty. The 0.01 mm growth lets zero-height lines
        // intersect.
        if (area.width() > 2 * pixelMm() || area.height() > 2 * pixelMm()) {
            for (const auto& [ref, item] : m_items) {
                if (area.intersects(m_layout.objectRect(m_document.report(), ref)
                                        .normalized()
                                        .adjusted(-0.01, -0.01, 0.01, 0.01)))
                    selection.push_back(ref);
            }
        }
        m_document.setSelection(selection);
        break;
    }
    case Drag::Place:
        finishPlacing(p);
        break;
    case Drag::None:
        break;
    }
    if (m_rebuilds == rebuilds)
        rebuild(); // nothing changed: the scene drops what the drag drew
}

void DesignerView::finishMove(const QPointF& delta) {
    // The band change applies only when exactly one object is moved, judged by where its top-left
    // corner lands. Any larger selection is shifted by the delta, and each object stays in its own
    // band.
    const auto& [firstRef, firstBox] = *m_dragStart.begin();
    const QRectF moved = firstBox.translated(delta);
    const int target = m_layout.bandAt(moved.topLeft());
    if (m_dragStart.size() == 1 && target >= 0 && target != firstRef.band) {
        // Dropped over another band: the object goes into it.
        m_document.moveObjectToBand(firstRef, target,
                                    snap(m_layout.toBand(target, moved.topLeft())));
        return;
    }
    m_document.moveSelected(delta.x(), delta.y(), false); // each drag undoes on its own
}

void DesignerView::finishPlacing(const QPointF& scene) {
    const ObjectKind kind = *m_tool;
    // The tool is given up after a single placement, even when the press was outside every band.
    setTool(std::nullopt);
    emit toolFinished();
    const int band = m_dragBand;
    if (band < 0)
        return;
    const QPointF start = snap(m_layout.toBand(band, m_pressScene));
    const QPointF end = snap(m_layout.toBand(band, scene));
    // A Line keeps its start and end as drawn, unnormalized, so it can run in any direction.
    QRectF box = QRectF(start, end).normalized();
    if (kind == ObjectKind::Line)
        box = QRectF(start, end);
    // A drag under 2 mm in both directions counts as a click. The object then gets its kind's
    // default size at the press point, so a Text clicked at (12.3,4.0) becomes 40 by 6 there.
    if (std::abs(box.width()) < 2 && std::abs(box.height()) < 2)
        box = QRectF(start, defaultSize(kind));
    ReportObject object;
    object.kind = kind;
    object.name = m_document.freeObjectName(objectNamePrefix(kind));
    object.box = box;
    object.font.family = m_document.fontFamily();
    // Only Rectangle and CheckBox start with this frame value; other kinds keep the default.
    if (kind == ObjectKind::Rectangle || kind == ObjectKind::CheckBox)
        object.frame = {true, true, true, true, 0.2, Qt::black};
    const ObjectRef ref = m_document.addObject(band, object);
    // A new text object opens straight into the in-place editor.
    if (kind == ObjectKind::Text)
        editText(ref);
}

void DesignerView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPointF p = mapToScene(event->position().toPoint());
    ObjectItem* hit = objectAt(p);
    // A double-click on a text object edits it; anything else goes to the base view.
    if (hit && hit->object().kind == ObjectKind::Text) {
        editText(hit->ref());
        return;
    }
    QGraphicsView::mouseDoubleClickEvent(event);
}

void DesignerView::editText(ObjectRef ref) {
    // closeEditor discards any editor that is already open without saving it.
    closeEditor();
    if (!m_document.contains(ref))
        return;
    m_document.setSelection({ref});
    // The editor covers the object's rectangle in viewport pixels but is never smaller than 160 by
    // 28 pixels, so tiny objects stay editable.
    const QRect area = mapFromScene(m_layout.objectRect(m_document.report(), ref)).boundingRect();
    m_editorRef = ref;
    m_editor = new QPlainTextEdit(viewport());
    m_editor->setObjectName(u"yerindeMetin"_s);
    m_editor->setPlainText(m_document.object(ref).text);
    m_editor->setGeometry(area.x(), area.y(), std::max(area.width(), 160),
                          std::max(area.height(), 28));
    m_editor->setToolTip(u"Enter: tamam, Shift+Enter: yeni satır, Esc: vazgeç"_s);
    // Keys and focus loss of the editor are handled in eventFilter.
    m_editor->installEventFilter(this);
    m_editor->show();
    m_editor->selectAll();
    m_editor->setFocus(Qt::OtherFocusReason);
}

void DesignerView::commitEditor() {
    if (!m_editor)
        return;
    // The text is read first, because closeEditor schedules the editor for deletion.
    const QString text = m_editor->toPlainText();
    closeEditor();
    // The object may have gone while the editor was open; then the text is dropped.
    if (!m_document.contains(m_editorRef))
        return;
    ReportObject object = m_document.object(m_editorRef);
    // Unchanged text makes no document call, so no empty undo step is added.
    if (object.text == text)
        return;
    object.text = text;
    m_document.setObjects({{m_editorRef, object}}, u"Metni Değiştir"_s);
}

void DesignerView::closeEditor() {
    if (!m_editor)
        return;
    QPlainTextEdit* editor = m_editor;
    // The pointer is cleared and the filter removed before hiding. Focus loss from the hide then
    // can't re-enter commitEditor, and nested calls return early.
    m_editor = nullptr;
    editor->removeEventFilter(this);
    editor->hide();
    // deleteLater is needed because this can run inside the editor's own event filter call.
    editor->deleteLater();
    setFocus(Qt::OtherFocusReason);
}

bool DesignerView::eventFilter(QObject* watched, QEvent* event) {
    if (m_editor && watched == m_editor) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape) {
                closeEditor();
                return true;
            }
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                !key->modifiers().testFlag(Qt::ShiftModifier)) {
                commitEditor();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Losing focus saves the text; the event still goes on to the base class.
            commitEditor();
        }
    }
    return QGraphicsView::eventFilter(watched, event);
}

void DesignerView::keyPressEvent(QKeyEvent* event) {
    const bool fine = event->modifiers().testFlag(Qt::ShiftModifier);
    const bool resize = event->modifiers().testFlag(Qt::ControlModifier);
    // Arrows move the selection by one grid step, or by fineStep with Shift; with Ctrl they resize
    // it instead.
    const double step = fine ? fineStep : gridStep;
    QPointF delta;
    switch (event->key()) {
    case Qt::Key_Left:
        delta = {-step, 0};
        break;
    case Qt::Key_Right:
        delta = {step, 0};
        break;
    case Qt::Key_Up:
        delta = {0, -step};
        break;
    case Qt::Key_Down:
        delta = {0, step};
        break;
    case Qt::Key_Delete:
        m_document.removeSelected();
        return;
    case Qt::Key_Escape:
        // Esc first drops the tool, then the selection; with neither it closes the window.
        if (m_tool) {
            setTool(std::nullopt);
            emit toolFinished();
        } else if (!m_document.selection().empty()) {
            m_document.setSelection({});
        } else {
            // An ignored event goes on to the parent widget.
            event->ignore();
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_document.selection().size() == 1 &&
            m_document.object(m_document.selection().front()).kind == ObjectKind::Text) {
            editText(m_document.selection().front());
        }
        return;
    default:
        QGraphicsView::keyPressEvent(event);
        return;
    }
    // The nudge is computed first, but it is dropped when nothing is selected.
    if (m_document.selection().empty())
        return;
    if (resize)
        m_document.resizeSelected(delta.x(), delta.y());
    else
        m_document.moveSelected(delta.x(), delta.y());
}

void DesignerView::wheelEvent(QWheelEvent* event) {
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        // Each notch scales the zoom by 1.25 or 0.8, which undo each other, so 1 becomes 1.25 and
        // then 1.5625. setZoom clamps the result.
        setZoom(m_zoom * (event->angleDelta().y() > 0 ? 1.25 : 0.8));
        return;
    }
    QGraphicsView::wheelEvent(event);
}

void DesignerView::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags that carry the field format are accepted. dragMoveEvent further requires a point
    // over a band.
    if (event->mimeData()->hasFormat(QString::fromLatin1(fieldMimeType)))
        event->acceptProposedAction();
}

void DesignerView::dragMoveEvent(QDragMoveEvent* event) {
    const QPointF p = mapToScene(event->position().toPoint());
    if (event->mimeData()->hasFormat(QString::fromLatin1(fieldMimeType)) &&
        m_layout.bandAt(p) >= 0) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void DesignerView::dropEvent(QDropEvent* event) {
    const QPointF p = mapToScene(event->position().toPoint());
    const int band = m_layout.bandAt(p);
    const QByteArray payload = event->mimeData()->data(QString::fromLatin1(fieldMimeType));
    if (band < 0 || payload.isEmpty()) {
        event->ignore();
        return;
    }
    // The payload holds the expression on its first line and the caption on its second. A missing
    // line reads as an empty string, so an absent caption falls back to the expression.
    const QStringList parts = QString::fromUtf8(payload).split(u'\n');
    const QString expression = parts.value(0);
    const QString caption = parts.value(1);
    const BandKind kind = m_document.band(band).kind;
    ReportObject object;
    object.kind = ObjectKind::Text;
    object.font.family = m_document.fontFamily();
    object.text = takesCaption(kind) && !caption.isEmpty() ? caption : expression;
    const QPointF at = snap(m_layout.toBand(band, p));
    // y is clamped to 0, so a drop on the caption strip, which gives a negative band y, lands at
    // the top of the band. The height is 6 mm, or the band height if that is less.
    object.box = QRectF(QPointF(at.x(), std::max(0.0, at.y())),
                        QSizeF(30, std::min(6.0, m_document.band(band).height)));
    object.name = m_document.freeObjectName(objectNamePrefix(ObjectKind::Text));
    m_document.addObjects(band, {object}, u"Alan Ekle"_s);
    event->acceptProposedAction();
    setFocus(Qt::OtherFocusReason);
}

void DesignerView::scrollContentsBy(int dx, int dy) {
    QGraphicsView::scrollContentsBy(dx, dy);
    // viewChanged is also emitted on scrolling, so its listeners stay in step with the visible
    // part of the scene.
    emit viewChanged();
}

} // namespace reports::designer
