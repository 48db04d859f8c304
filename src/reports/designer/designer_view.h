#pragma once

#include "reports/designer/designer_document.h"
#include "reports/designer/designer_layout.h"

#include <QGraphicsView>
#include <QPlainTextEdit>
#include <QPointer>

#include <map>
#include <optional>

class QGraphicsRectItem;
class QGraphicsLineItem;

namespace reports::designer {

class ObjectItem;

// The drag payload of a data field or variable: its expression and its caption.
inline constexpr const char* fieldMimeType = "application/x-depo-report-field";

// The page drawn to scale on a graphics scene. The mouse places, picks, moves and resizes
// objects and band heights; the keys move (arrows; Shift: fine) and resize (Ctrl+arrows)
// the selection. Every change goes to the document as a command; the scene is redrawn from
// the document after each.
class DesignerView : public QGraphicsView {
    Q_OBJECT
public:
    explicit DesignerView(DesignerDocument& document, QWidget* parent = nullptr);

    // The object kind the next click or drag places; none: picking.
    void setTool(std::optional<ObjectKind> tool);
    std::optional<ObjectKind> tool() const { return m_tool; }
    void setZoom(double zoom); // 1 = actual size
    double zoom() const { return m_zoom; }
    void setGridVisible(bool visible);
    bool gridVisible() const { return m_gridVisible; }
    void setSnapToGrid(bool snap) { m_snap = snap; }
    bool snapToGrid() const { return m_snap; }
    static constexpr double gridStep = 1;   // millimetres
    static constexpr double fineStep = 0.1; // Shift with the arrow keys

    const DesignerLayout& layout() const { return m_layout; }
    // A point of the page (millimetres) in viewport pixels.
    QPoint viewportPoint(const QPointF& scene) const;
    // Opens the in-place editor on a text object.
    void editText(ObjectRef ref);
    QPlainTextEdit* textEditor() const { return m_editor; }

signals:
    void toolFinished();
    void viewChanged();
    // The scene was made again from the document: once for each change of it.
    void sceneRebuilt();
    void cursorMoved(const QPointF& pageMm);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Drag { None, Move, Resize, BandEdge, Rubber, Place };

    void rebuild();
    ObjectItem* objectAt(const QPointF& scene) const;
    double snap(double mm) const;
    QPointF snap(const QPointF& mm) const;
    double pixelMm() const; // one viewport pixel in millimetres
    void finishPlacing(const QPointF& scene);
    void finishMove(const QPointF& delta);
    void commitEditor();
    void closeEditor();
    QPointF moveDelta(const QPointF& scene) const;

    DesignerDocument& m_document;
    QGraphicsScene* m_scene;
    DesignerLayout m_layout;
    std::map<ObjectRef, ObjectItem*> m_items;
    std::optional<ObjectKind> m_tool;
    double m_zoom = 1;
    bool m_gridVisible = true;
    bool m_snap = true;

    Drag m_drag = Drag::None;
    int m_rebuilds = 0;
    QPointF m_pressScene;
    std::map<ObjectRef, QRectF> m_dragStart; // scene boxes of the dragged objects
    ObjectRef m_resizeRef;
    int m_resizeEdges = 0;
    int m_dragBand = -1;
    QGraphicsRectItem* m_rubber = nullptr;
    QGraphicsLineItem* m_edgeLine = nullptr;
    QPointer<QPlainTextEdit> m_editor;
    ObjectRef m_editorRef;
};

} // namespace reports::designer
