#pragma once

#include "reports/model/report_template.h"

#include <QObject>
#include <QRectF>
#include <QString>
#include <QUndoStack>

#include <compare>
#include <vector>

namespace reports::designer {

// One object of the template: its band and its place among the band's objects (the
// later, the more in front).
struct ObjectRef {
    int band = -1;
    int index = -1;
    bool valid() const { return band >= 0 && index >= 0; }
    friend auto operator<=>(const ObjectRef&, const ObjectRef&) = default;
};

// The template being designed, its undo stack and the selection. Every change of the
// template is a command on the undo stack; the views read the template and ask the
// document for changes, never change it themselves.
class DesignerDocument : public QObject {
    Q_OBJECT
public:
    explicit DesignerDocument(ReportTemplate report = {}, QString fileName = {},
                              QObject* parent = nullptr);

    // A new report: A4 portrait, 10 mm margins, with a page header, a data band and a
    // page footer.
    static ReportTemplate newReport();

    const ReportTemplate& report() const { return m_report; }
    QUndoStack& undoStack() { return m_undo; }
    QString fileName() const { return m_fileName; }
    void setFileName(const QString& fileName) { m_fileName = fileName; }
    bool isModified() const { return !m_undo.isClean(); }
    void markSaved() { m_undo.setClean(); }
    // The font family of new text objects.
    QString fontFamily() const { return m_fontFamily; }
    void setFontFamily(const QString& family) { m_fontFamily = family; }

    const Band& band(int index) const { return m_report.bands.at(std::size_t(index)); }
    int bandCount() const { return int(m_report.bands.size()); }
    const ReportObject& object(ObjectRef ref) const;
    bool contains(ObjectRef ref) const;

    // Selection: objects, and the band new objects and pastes go into.
    const std::vector<ObjectRef>& selection() const { return m_selection; }
    void setSelection(std::vector<ObjectRef> selection);
    bool isSelected(ObjectRef ref) const;
    int currentBand() const { return m_currentBand; }
    void setCurrentBand(int band);

    // Edits; each pushes one command named as the Edit menu shows it.
    ObjectRef addObject(int band, ReportObject object);
    void addObjects(int band, std::vector<ReportObject> objects, const QString& commandName);
    void removeSelected();
    // Moves the selection. Moves of the same selection one after another that merge (the
    // arrow keys') undo as one step; a mouse drag is a step of its own.
    void moveSelected(double dx, double dy, bool mergeWithLast = true);
    void resizeSelected(double dw, double dh);
    void setObjectBox(ObjectRef ref, const QRectF& box);
    void setObject(ObjectRef ref, const ReportObject& object);
    void setObjects(const std::vector<std::pair<ObjectRef, ReportObject>>& changes,
                    const QString& commandName);
    void bringToFront();
    void sendToBack();
    // Moves an object into another band (dragging it across a band border).
    void moveObjectToBand(ObjectRef ref, int band, const QPointF& topLeft);

    void addBand(BandKind kind);
    void removeBand(int band);
    // Whether the band can move to `to` without breaking the order the bands print in: a
    // detail band after a data band, every group footer after its header.
    bool canMoveBand(int from, int to) const;
    void moveBand(int from, int to);
    void setBandHeight(int band, double height);
    void setBand(int band, const Band& value);
    void setPage(const PageSetup& page);
    void setTitle(const QString& title);

    // A name not yet used by an object of the template: prefix + number.
    QString freeObjectName(const QString& prefix) const;

signals:
    // The template changed (an edit, an undo or a redo), and with it perhaps the selection:
    // one signal for each change.
    void changed();
    // Only the selection or the current band changed.
    void selectionChanged();

private:
    friend class SnapshotCommand;
    // Pushes a command taking the template from its present state to `after`.
    void apply(const QString& name, ReportTemplate after, std::vector<ObjectRef> selectionAfter,
               int currentBandAfter, int mergeId = -1);
    void restore(const ReportTemplate& report, const std::vector<ObjectRef>& selection,
                 int currentBand);

    ReportTemplate m_report;
    QUndoStack m_undo;
    QString m_fileName;
    QString m_fontFamily = QStringLiteral("Arial");
    std::vector<ObjectRef> m_selection;
    int m_currentBand = -1;
};

// A name no object of the template has yet: prefix + number.
QString freeObjectName(const ReportTemplate& report, const QString& prefix);

} // namespace reports::designer
