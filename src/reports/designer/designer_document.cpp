/*
 * Holds the template being designed and turns each edit into a full before/after snapshot on a
 * QUndoStack. Each editing method copies the template, changes the copy and passes it with the
 * wanted selection to apply, which pushes a SnapshotCommand. QUndoStack runs that command's redo
 * at once, so the edit, like any undo or redo, takes effect through restore and one changed
 * signal. Selections are kept sorted and free of repeats and stale refs, which the binary
 * searches, restacking and back-to-front deletion rely on. Band edits are checked with
 * orderIsValid before anything is pushed.
 */
#include "reports/designer/designer_document.h"

#include "reports/model/report_kinds.h"

#include <QUndoCommand>

#include <algorithm>
#include <set>

using namespace Qt::StringLiterals;

namespace reports::designer {

namespace {

// Arrow-key moves of one selection merge into one undo step.
constexpr int moveMergeId = 1;
// Resizes by the keys always merge; like the move id, this id must differ from -1, which
// QUndoStack treats as never merging.
constexpr int resizeMergeId = 2;
// No object shrinks below this by the keys or the mouse.
constexpr double minimumSize = 1;

// Scans the bands in order: a detail band before any master data band fails, and so does a group
// footer with no open header before it. For example, GroupHeader, GroupFooter, GroupFooter drops
// openGroups to -1 and fails, while headers still open at the end pass.
bool orderIsValid(const std::vector<Band>& bands) {
    bool dataSeen = false;
    int openGroups = 0;
    for (const Band& band : bands) {
        switch (band.kind) {
        case BandKind::MasterData:
            dataSeen = true;
            break;
        case BandKind::DetailData:
            if (!dataSeen)
                return false;
            break;
        case BandKind::GroupHeader:
            ++openGroups;
            break;
        case BandKind::GroupFooter:
            if (--openGroups < 0)
                return false;
            break;
        default:
            break;
        }
    }
    return true;
}

} // namespace

// One edit: the template before and after it, with the selection of each moment.
class SnapshotCommand : public QUndoCommand {
public:
    // Keeps a whole copy of the template, so undo and redo need no knowledge of what the edit did.
    struct State {
        ReportTemplate report;
        std::vector<ObjectRef> selection;
        int currentBand = -1;
    };

    SnapshotCommand(DesignerDocument& document, const QString& name, State before, State after,
                    int mergeId)
        : QUndoCommand(name)
        , m_document(document)
        , m_before(std::move(before))
        , m_after(std::move(after))
        , m_mergeId(mergeId) {}

    void undo() override {
        m_document.restore(m_before.report, m_before.selection, m_before.currentBand);
    }
    void redo() override {
        m_document.restore(m_after.report, m_after.selection, m_after.currentBand);
    }
    int id() const override { return m_mergeId; }
    // QUndoStack calls this only when the id matches the previous command's. The steps merge only
    // if the new step starts from the selection this one ended with; this step keeps its own
    // before state and takes the new after state, so three arrow presses on one selection undo
    // back to where the first began.
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const SnapshotCommand*>(other);
        if (next->m_before.selection != m_after.selection)
            return false;
        m_after = next->m_after;
        return true;
    }

private:
    DesignerDocument& m_document;
    State m_before;
    State m_after;
    int m_mergeId;
};

DesignerDocument::DesignerDocument(ReportTemplate report, QString fileName, QObject* parent)
    : QObject(parent)
    , m_report(std::move(report))
    , m_fileName(std::move(fileName)) {
    // Beyond 500 steps the oldest steps are dropped from the stack.
    m_undo.setUndoLimit(500);
}

ReportTemplate DesignerDocument::newReport() {
    ReportTemplate report;
    for (BandKind kind : {BandKind::PageHeader, BandKind::MasterData, BandKind::PageFooter}) {
        Band band;
        band.kind = kind;
        band.name = bandNamePrefix(kind) + u'1';
        // The data band is 8 high and the header and footer are 15; each name is the kind's prefix
        // followed by 1.
        band.height = kind == BandKind::MasterData ? 8 : 15;
        report.bands.push_back(band);
    }
    return report;
}

const ReportObject& DesignerDocument::object(ObjectRef ref) const {
    // at() throws on an index out of range instead of reading past the band; calling contains
    // first avoids the throw.
    return band(ref.band).objects.at(std::size_t(ref.index));
}

bool DesignerDocument::contains(ObjectRef ref) const {
    return ref.band >= 0 && ref.band < bandCount() && ref.index >= 0 &&
           ref.index < int(band(ref.band).objects.size());
}

void DesignerDocument::setSelection(std::vector<ObjectRef> selection) {
    // Filtering, sorting and removing repeats matter because isSelected, restack and
    // removeSelected all need refs in (band, index) order with no repeats or stale entries.
    std::erase_if(selection, [this](ObjectRef ref) { return !contains(ref); });
    std::sort(selection.begin(), selection.end());
    selection.erase(std::unique(selection.begin(), selection.end()), selection.end());
    // The current band follows the first selected object, which is in the lowest band after
    // sorting.
    if (!selection.empty())
        m_currentBand = selection.front().band;
    if (selection == m_selection)
        return;
    m_selection = std::move(selection);
    emit selectionChanged();
}

bool DesignerDocument::isSelected(ObjectRef ref) const {
    return std::binary_search(m_selection.begin(), m_selection.end(), ref);
}

void DesignerDocument::setCurrentBand(int band) {
    // Any band out of range, negatives included, becomes -1, meaning no current band.
    const int value = band >= 0 && band < bandCount() ? band : -1;
    if (value == m_currentBand)
        return;
    m_currentBand = value;
    emit selectionChanged();
}

void DesignerDocument::apply(const QString& name, ReportTemplate after,
                             std::vector<ObjectRef> selectionAfter, int currentBandAfter,
                             int mergeId) {
    // An edit that changes nothing pushes no command and emits nothing, so it adds no empty undo
    // step.
    if (after == m_report)
        return;
    SnapshotCommand::State before{m_report, m_selection, m_currentBand};
    SnapshotCommand::State next{std::move(after), std::move(selectionAfter), currentBandAfter};
    // push calls the command's redo at once, and redo installs the new state through restore.
    m_undo.push(new SnapshotCommand(*this, name, std::move(before), std::move(next), mergeId));
}

void DesignerDocument::restore(const ReportTemplate& report,
                               const std::vector<ObjectRef>& selection, int currentBand) {
    m_report = report;
    // The stored selection is checked again against the template being restored, because refs are
    // valid only for the template they were taken from.
    std::vector<ObjectRef> kept = selection;
    std::erase_if(kept, [this](ObjectRef ref) { return !contains(ref); });
    std::sort(kept.begin(), kept.end());
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    m_selection = std::move(kept);
    if (!m_selection.empty())
        m_currentBand = m_selection.front().band;
    else
        m_currentBand = currentBand >= 0 && currentBand < bandCount() ? currentBand : -1;
    emit changed(); // the selection with it: the views read both again, once
}

QString DesignerDocument::freeObjectName(const QString& prefix) const {
    return designer::freeObjectName(m_report, prefix);
}

// Names are compared without case and numbering starts at 1; for example, objects "Metin1" and
// "metin2" with prefix "Metin" give "Metin3". The loop ends because only a finite number of names
// are in use.
QString freeObjectName(const ReportTemplate& report, const QString& prefix) {
    std::set<QString> used;
    for (const Band& band : report.bands) {
        for (const ReportObject& object : band.objects)
            used.insert(object.name.toLower());
    }
    for (int number = 1;; ++number) {
        const QString name = prefix + QString::number(number);
        if (!used.contains(name.toLower()))
            return name;
    }
}

ObjectRef DesignerDocument::addObject(int band, ReportObject object) {
    const QString name = object.kind == ObjectKind::Text ? u"Metin Ekle"_s : u"Nesne Ekle"_s;
    addObjects(band, {std::move(object)}, name);
    // After a successful add the selection is only the new object, so its last entry is the new
    // ref.
    return m_selection.empty() ? ObjectRef{} : m_selection.back();
}

void DesignerDocument::addObjects(int band, std::vector<ReportObject> objects,
                                  const QString& commandName) {
    if (band < 0 || band >= bandCount() || objects.empty())
        return;
    ReportTemplate after = m_report;
    std::vector<ObjectRef> selection;
    auto& target = after.bands[std::size_t(band)].objects;
    for (ReportObject& object : objects) {
        // Names are unique in a template, so each copy gets a new one.
        bool taken = object.name.isEmpty();
        for (const Band& each : after.bands) {
            for (const ReportObject& existing : each.objects)
                taken = taken || existing.name.compare(object.name, Qt::CaseInsensitive) == 0;
        }
        if (taken) {
            object.name = designer::freeObjectName(after, objectNamePrefix(object.kind));
        }
        target.push_back(std::move(object));
        // The new objects go at the end of the band, in front of the others, and become the whole
        // selection.
        selection.push_back({band, int(target.size()) - 1});
    }
    apply(commandName, std::move(after), std::move(selection), band);
}

void DesignerDocument::removeSelected() {
    if (m_selection.empty())
        return;
    ReportTemplate after = m_report;
    // From the back, so the places of the others stay right.
    for (auto it = m_selection.rbegin(); it != m_selection.rend(); ++it) {
        // For example, with {0,1} and {0,3} selected, index 3 is erased first; erasing 1 first
        // would shift the object at 3 down to 2.
        auto& objects = after.bands[std::size_t(it->band)].objects;
        objects.erase(objects.begin() + it->index);
    }
    // The deleted objects leave an empty selection, and the current band stays.
    apply(u"Sil"_s, std::move(after), {}, m_currentBand);
}

void DesignerDocument::moveSelected(double dx, double dy, bool mergeWithLast) {
    if (m_selection.empty() || (dx == 0 && dy == 0))
        return;
    ReportTemplate after = m_report;
    for (ObjectRef ref : m_selection) {
        QRectF& box = after.bands[std::size_t(ref.band)].objects[std::size_t(ref.index)].box;
        box.translate(dx, dy);
    }
    // A merge id of -1 gives the move a step of its own; otherwise consecutive moves of the same
    // selection fold into one step.
    apply(u"Taşı"_s, std::move(after), m_selection, m_currentBand,
          mergeWithLast ? moveMergeId : -1);
}

void DesignerDocument::resizeSelected(double dw, double dh) {
    if (m_selection.empty())
        return;
    ReportTemplate after = m_report;
    for (ObjectRef ref : m_selection) {
        QRectF& box = after.bands[std::size_t(ref.band)].objects[std::size_t(ref.index)].box;
        const bool line = object(ref).kind == ObjectKind::Line;
        // A line may be flat in one direction; boxes keep a least size.
        const double least = line ? 0 : minimumSize;
        // For example, a box 2 wide with dw -3 ends 1 wide, while a line ends 0 wide. The kind is
        // read from the current template, which the copy still matches in kinds.
        box.setWidth(std::max(least, box.width() + dw));
        box.setHeight(std::max(least, box.height() + dh));
    }
    // Each resize through this method carries resizeMergeId, so repeated key resizes of one
    // selection undo as one step.
    apply(u"Boyutlandır"_s, std::move(after), m_selection, m_currentBand, resizeMergeId);
}

void DesignerDocument::setObjectBox(ObjectRef ref, const QRectF& box) {
    if (!contains(ref))
        return;
    ReportTemplate after = m_report;
    after.bands[std::size_t(ref.band)].objects[std::size_t(ref.index)].box = box;
    // The step's name comes from comparing the new size with the current one: the same size reads
    // as a move, otherwise as a resize. These steps never merge.
    const bool sameSize = box.size() == object(ref).box.size();
    apply(sameSize ? u"Taşı"_s : u"Boyutlandır"_s, std::move(after), m_selection, m_currentBand);
}

void DesignerDocument::setObject(ObjectRef ref, const ReportObject& value) {
    setObjects({{ref, value}}, u"Özellik Değiştir"_s);
}

void DesignerDocument::setObjects(const std::vector<std::pair<ObjectRef, ReportObject>>& changes,
                                  const QString& commandName) {
    ReportTemplate after = m_report;
    // Refs not in the template are skipped; if none apply, apply sees no change and pushes
    // nothing.
    for (const auto& [ref, value] : changes) {
        if (contains(ref))
            after.bands[std::size_t(ref.band)].objects[std::size_t(ref.index)] = value;
    }
    apply(commandName, std::move(after), m_selection, m_currentBand);
}

namespace {

// The selection moved to the end (front) or the start (back) of each band, keeping its
// own order; returns the new places.
std::vector<ObjectRef> restack(ReportTemplate& report, const std::vector<ObjectRef>& selection,
                               bool toFront) {
    std::vector<ObjectRef> placed;
    // The binary_search below requires the selection to be sorted.
    for (int b = 0; b < int(report.bands.size()); ++b) {
        auto& objects = report.bands[std::size_t(b)].objects;
        std::vector<ReportObject> chosen;
        std::vector<ReportObject> others;
        for (int i = 0; i < int(objects.size()); ++i) {
            const bool selected =
                std::binary_search(selection.begin(), selection.end(), ObjectRef{b, i});
            (selected ? chosen : others).push_back(objects[std::size_t(i)]);
        }
        // A band with no selected object keeps its order untouched.
        if (chosen.empty())
            continue;
        const int first = toFront ? int(others.size()) : 0;
        // For example, objects A, B, C, D with B and D selected: to the front gives A, C, B, D at
        // places 2 and 3; to the back gives B, D, A, C at places 0 and 1.
        objects = toFront ? others : chosen;
        objects.insert(objects.end(), toFront ? chosen.begin() : others.begin(),
                       toFront ? chosen.end() : others.end());
        for (int i = 0; i < int(chosen.size()); ++i)
            placed.push_back({b, first + i});
    }
    return placed;
}

} // namespace

void DesignerDocument::bringToFront() {
    ReportTemplate after = m_report;
    // The new places become the selection, so the same objects stay selected after restacking.
    std::vector<ObjectRef> placed = restack(after, m_selection, true);
    apply(u"Öne Getir"_s, std::move(after), std::move(placed), m_currentBand);
}

void DesignerDocument::sendToBack() {
    ReportTemplate after = m_report;
    std::vector<ObjectRef> placed = restack(after, m_selection, false);
    apply(u"Arkaya Gönder"_s, std::move(after), std::move(placed), m_currentBand);
}

void DesignerDocument::moveObjectToBand(ObjectRef ref, int band, const QPointF& topLeft) {
    if (!contains(ref) || band < 0 || band >= bandCount())
        return;
    ReportTemplate after = m_report;
    auto& from = after.bands[std::size_t(ref.band)].objects;
    ReportObject moved = from[std::size_t(ref.index)];
    // The object is erased before being appended, so a move within one band also puts it last, in
    // front. Its size is kept and only its top-left is set.
    from.erase(from.begin() + ref.index);
    moved.box.moveTopLeft(topLeft);
    auto& to = after.bands[std::size_t(band)].objects;
    to.push_back(moved);
    // The moved object alone becomes the selection, and its band becomes current.
    apply(u"Taşı"_s, std::move(after), {{band, int(to.size()) - 1}}, band);
}

void DesignerDocument::addBand(BandKind kind) {
    ReportTemplate after = m_report;
    auto& bands = after.bands;
    auto at = bands.begin();
    // The new band goes after every band whose print order is not later than its own, so it
    // follows existing bands of the same order.
    while (at != bands.end() && printOrder(at->kind) <= printOrder(kind))
        ++at;
    Band band;
    band.kind = kind;
    std::set<QString> used;
    // Band names are compared without case; the new band takes its kind's prefix with the lowest
    // free number, for example 2 when the name ending in 1 is already used.
    for (const Band& each : bands)
        used.insert(each.name.toLower());
    for (int number = 1;; ++number) {
        band.name = bandNamePrefix(kind) + QString::number(number);
        if (!used.contains(band.name.toLower()))
            break;
    }
    // Data bands start 8 high; other kinds keep the height a new Band starts with.
    if (isDataBand(kind))
        band.height = 8;
    const int index = int(at - bands.begin());
    bands.insert(at, band);
    // If inserting the band breaks the print order, the edit is dropped and no command is pushed.
    if (!orderIsValid(bands))
        return;
    // The selection is cleared and the new band becomes current.
    apply(u"Bant Ekle"_s, std::move(after), {}, index);
}

void DesignerDocument::removeBand(int band) {
    if (band < 0 || band >= bandCount())
        return;
    ReportTemplate after = m_report;
    after.bands.erase(after.bands.begin() + band);
    // For example, removing a group header whose footer follows leaves that footer unmatched, so
    // the removal is refused.
    if (!orderIsValid(after.bands))
        return;
    apply(u"Bandı Sil"_s, std::move(after), {}, -1);
}

bool DesignerDocument::canMoveBand(int from, int to) const {
    if (from < 0 || from >= bandCount() || to < 0 || to >= bandCount() || from == to)
        return false;
    // Tries the move on a copy with the same erase-then-insert that moveBand uses, so a true
    // answer means moveBand will succeed. For example, in PageHeader, MasterData, DetailData,
    // moving the detail band to 0 puts it before any data band, and the check fails.
    std::vector<Band> bands = m_report.bands;
    Band moved = bands[std::size_t(from)];
    bands.erase(bands.begin() + from);
    bands.insert(bands.begin() + to, moved);
    return orderIsValid(bands);
}

void DesignerDocument::moveBand(int from, int to) {
    if (!canMoveBand(from, to))
        return;
    ReportTemplate after = m_report;
    Band moved = after.bands[std::size_t(from)];
    after.bands.erase(after.bands.begin() + from);
    after.bands.insert(after.bands.begin() + to, moved);
    apply(u"Bandı Taşı"_s, std::move(after), {}, to);
}

void DesignerDocument::setBandHeight(int band, double height) {
    if (band < 0 || band >= bandCount())
        return;
    ReportTemplate after = m_report;
    // Heights below 1 are raised to 1; these steps do not merge.
    after.bands[std::size_t(band)].height = std::max(minimumSize, height);
    apply(u"Bant Yüksekliği"_s, std::move(after), m_selection, band);
}

void DesignerDocument::setBand(int band, const Band& value) {
    if (band < 0 || band >= bandCount())
        return;
    ReportTemplate after = m_report;
    after.bands[std::size_t(band)] = value;
    // The new value may change the band's kind, so the order is checked again.
    if (!orderIsValid(after.bands))
        return;
    apply(u"Bant Özelliği"_s, std::move(after), m_selection, band);
}

void DesignerDocument::setPage(const PageSetup& page) {
    ReportTemplate after = m_report;
    after.page = page;
    // Only the page setup changes; the selection and current band carry over into the step.
    apply(u"Sayfa Ayarı"_s, std::move(after), m_selection, m_currentBand);
}

void DesignerDocument::setTitle(const QString& title) {
    ReportTemplate after = m_report;
    after.title = title;
    apply(u"Rapor Adı"_s, std::move(after), m_selection, m_currentBand);
}

} // namespace reports::designer
