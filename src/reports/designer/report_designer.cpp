/*
 * Builds the modal report designer as a dialog holding a QMainWindow, with a DesignerView framed
 * by two Rulers, a data tree dock on the left and a property panel dock on the right. Every
 * command is a QAction kept by object name in m_actions, so buildActions must run before
 * buildMenus and buildToolBars, which look names up with at() and throw on a missing one. Document
 * signals (selection, changes, undo clean state) drive updateCommands and updateTitle, and view
 * signals feed the rulers, the status label and the zoom box. Edits go through DesignerDocument,
 * copy and paste carry objects as a one-band template on the clipboard, and done() offers to save
 * unsaved changes before closing.
 */
#include "reports/designer/report_designer.h"

#include "data/messages.h"
#include "reports/designer/designer_view.h"
#include "reports/designer/property_panel.h"
#include "reports/designer/ruler.h"
#include "reports/designer/tool_icons.h"
#include "reports/model/report_error.h"
#include "reports/model/report_kinds.h"
#include "reports/model/template_file.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace reports::designer {

namespace {

// copy() puts the selected objects on the clipboard under this format, and paste() ignores
// clipboard content that lacks it.
constexpr const char* objectsMimeType = "application/x-depo-report-objects";

// The order matters: align() treats every value from SameWidth onward as a resize when it picks
// the undo caption.
enum Align { Lefts, Rights, Tops, Bottoms, HCentres, VCentres, SameWidth, SameHeight };

// Used for chooseFile when the setup gives none; an empty result on cancel makes saveAs report
// that nothing was saved.
QString askFileName(QWidget* parent, const QString& folder) {
    return QFileDialog::getSaveFileName(parent, u"Farklı Kaydet"_s, folder,
                                        u"Rapor şablonları (*.dsr)"_s);
}

} // namespace

ReportDesigner::ReportDesigner(ReportTemplate report, const QString& fileName, DesignerSetup setup,
                               QWidget* parent)
    : QDialog(parent)
    , m_setup(std::move(setup)) {
    setObjectName(u"ReportDesigner"_s);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // Filling chooseFile here lets saveAs call it without checking for an empty function.
    if (!m_setup.chooseFile)
        m_setup.chooseFile = askFileName;
    // Only a report without a file starts from the new-report bands; an empty file stays empty.
    const bool fresh = report.isEmpty() && fileName.isEmpty();
    // The document is created first because the view, the rulers' view and the property panel all
    // hold references to it.
    m_document = std::make_unique<DesignerDocument>(
        fresh ? DesignerDocument::newReport() : std::move(report), fileName);
    m_document->setFontFamily(fresh ? QApplication::font().family() : u"Arial"_s);

    // A main window inside the dialog gives the menus, tool bars and side panels of a
    // drawing program while the designer stays modal like every other screen.
    auto* window = new QMainWindow(this);
    window->setWindowFlags(Qt::Widget); // its constructor makes it a window of its own
    window->setObjectName(u"tasarimPenceresi"_s);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(window);

    auto* centre = new QWidget(window);
    auto* grid = new QGridLayout(centre);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    m_view = new DesignerView(*m_document, centre);
    m_hRuler = new Ruler(Qt::Horizontal, *m_view, centre);
    m_vRuler = new Ruler(Qt::Vertical, *m_view, centre);
    auto* corner = new QWidget(centre);
    // The corner cell takes the vertical ruler's width and the horizontal ruler's height (22 px
    // each), so both rulers line up with the view in the 2×2 grid.
    corner->setFixedSize(m_vRuler->sizeHint().width(), m_hRuler->sizeHint().height());
    corner->setAutoFillBackground(true);
    grid->addWidget(corner, 0, 0);
    grid->addWidget(m_hRuler, 0, 1);
    grid->addWidget(m_vRuler, 1, 0);
    grid->addWidget(m_view, 1, 1);
    window->setCentralWidget(centre);

    // The property panel only needs the dataset names; the data tree gets the full sources with
    // their fields.
    QStringList datasetNames;
    for (const DataSource& source : m_setup.datasets)
        datasetNames << source.name;
    auto* dataDock = new QDockWidget(u"Veri"_s, window);
    dataDock->setObjectName(u"veriPaneli"_s);
    // Only movable: with no close or float feature the panels cannot be lost.
    dataDock->setFeatures(QDockWidget::DockWidgetMovable);
    m_tree = new DataTree(m_setup.datasets, dataDock);
    dataDock->setWidget(m_tree);
    window->addDockWidget(Qt::LeftDockWidgetArea, dataDock);
    auto* propertyDock = new QDockWidget(u"Özellikler"_s, window);
    propertyDock->setObjectName(u"ozellikPaneliKutusu"_s);
    propertyDock->setFeatures(QDockWidget::DockWidgetMovable);
    m_properties = new PropertyPanel(*m_document, datasetNames, propertyDock);
    propertyDock->setWidget(m_properties);
    window->addDockWidget(Qt::RightDockWidgetArea, propertyDock);
    propertyDock->setMinimumWidth(380);
    window->resizeDocks({dataDock, propertyDock}, {190, 380}, Qt::Horizontal);

    // Actions first: the menus and tool bars look each one up by object name.
    buildActions();
    buildMenus(*window);
    buildToolBars(*window);
    m_position = new QLabel(window);
    window->statusBar()->addWidget(m_position);

    // Checking the pointer unchecks the drawing tool through the exclusive tool group; setChecked
    // does not emit triggered, so this only updates the buttons and does not call setTool.
    connect(m_view, &DesignerView::toolFinished, this,
            [this] { m_actions.at(u"aracSec"_s)->setChecked(true); });
    // The view reports positions in millimetres; for example (12.34, 5) moves both ruler markers
    // and shows "X: 12.3 mm   Y: 5.0 mm".
    connect(m_view, &DesignerView::cursorMoved, this, [this](const QPointF& mm) {
        m_hRuler->setMarker(mm.x());
        m_vRuler->setMarker(mm.y());
        m_position->setText(u"X: %1 mm   Y: %2 mm"_s.arg(mm.x(), 0, 'f', 1).arg(mm.y(), 0, 'f', 1));
    });
    // Keeps the zoom box in step with zooming done in the view, e.g. a zoom of 1.25 shows "125%".
    connect(m_view, &DesignerView::viewChanged, this, [this] {
        if (m_zoom)
            m_zoom->setEditText(u"%1%"_s.arg(qRound(m_view->zoom() * 100)));
    });
    // The undo stack's clean state is the modified flag, so the title's star follows undo and redo
    // too.
    connect(&m_document->undoStack(), &QUndoStack::cleanChanged, this,
            &ReportDesigner::updateTitle);
    connect(m_document.get(), &DesignerDocument::selectionChanged, this,
            &ReportDesigner::updateCommands);
    connect(m_document.get(), &DesignerDocument::changed, this, &ReportDesigner::updateCommands);
    // The signals have not fired yet, so the title and the enabled states are set once by hand.
    updateTitle();
    updateCommands();
    resize(1280, 860);
    m_view->setFocus(Qt::OtherFocusReason);
}

ReportDesigner::~ReportDesigner() = default;

// Gives null for an unknown name, unlike the internal at() lookups, which throw.
QAction* ReportDesigner::action(const QString& objectName) const {
    const auto it = m_actions.find(objectName);
    return it == m_actions.end() ? nullptr : it->second;
}

// Makes an action, registers it on the dialog so its shortcut works even when it sits in no menu,
// and stores it under its object name. A repeated name replaces the map entry, but the earlier
// action stays on the dialog.
QAction* ReportDesigner::addAction(const QString& objectName, const QString& caption,
                                   const QKeySequence& shortcut,
                                   const std::function<void()>& command) {
    auto* action = new QAction(caption, this);
    action->setObjectName(objectName);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    // Shortcuts fire only while focus is inside the designer, not in other windows of the
    // application.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this, command);
    // Qualified because this class's own addAction hides QWidget::addAction.
    QWidget::addAction(action);
    m_actions[objectName] = action;
    return action;
}

void ReportDesigner::buildActions() {
    DesignerDocument& doc = *m_document;
    addAction(u"kaydet"_s, u"Kaydet"_s, QKeySequence::Save, [this] { save(); });
    addAction(u"farkliKaydet"_s, u"Farklı Kaydet..."_s, QKeySequence(), [this] { saveAs(); });
    addAction(u"onizleme"_s, u"Önizleme"_s, QKeySequence(Qt::Key_F9), [this] {
        showPreview();
    })->setEnabled(bool(m_setup.preview));
    // reject() goes through done(), so closing this way also asks about unsaved changes.
    addAction(u"kapat"_s, u"Kapat"_s, QKeySequence(), [this] { reject(); });

    // The undo stack makes these two actions and keeps their text and enabled state in step with
    // itself. They do not go through addAction, so name, context, dialog registration and map
    // entry are set by hand.
    QAction* undo = doc.undoStack().createUndoAction(this, u"Geri Al"_s);
    undo->setObjectName(u"geriAl"_s);
    undo->setShortcut(QKeySequence::Undo);
    undo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QWidget::addAction(undo);
    m_actions[u"geriAl"_s] = undo;
    QAction* redo = doc.undoStack().createRedoAction(this, u"Yinele"_s);
    redo->setObjectName(u"yinele"_s);
    // Both usual keys, whatever the platform's own binding is.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    // For example, if the platform binds Redo only to Ctrl+Y, Ctrl+Shift+Z is appended; the
    // contains check keeps a key from being listed twice.
    for (const QString& key : {u"Ctrl+Shift+Z"_s, u"Ctrl+Y"_s}) {
        if (!redoKeys.contains(QKeySequence(key)))
            redoKeys << QKeySequence(key);
    }
    redo->setShortcuts(redoKeys);
    redo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QWidget::addAction(redo);
    m_actions[u"yinele"_s] = redo;
    // Cut is copy followed by delete of the same selection.
    addAction(u"kes"_s, u"Kes"_s, QKeySequence::Cut, [this] {
        copy();
        m_document->removeSelected();
    });
    addAction(u"kopyala"_s, u"Kopyala"_s, QKeySequence::Copy, [this] { copy(); });
    addAction(u"yapistir"_s, u"Yapıştır"_s, QKeySequence::Paste, [this] { paste(); });
    addAction(u"sil"_s, u"Sil"_s, QKeySequence(), [this] { m_document->removeSelected(); });
    // Lists every object as a (band, index) reference, band by band in document order.
    addAction(u"tumunuSec"_s, u"Tümünü Seç"_s, QKeySequence::SelectAll, [this] {
        std::vector<ObjectRef> all;
        for (int b = 0; b < m_document->bandCount(); ++b) {
            for (int i = 0; i < int(m_document->band(b).objects.size()); ++i)
                all.push_back({b, i});
        }
        m_document->setSelection(all);
    });

    // Each entry becomes one action whose lambda captures its own Align value by copy.
    const struct {
        const char16_t* objectName;
        const char16_t* caption;
        Align how;
    } aligns[] = {
        {u"solaHizala", u"Sola Hizala", Lefts},
        {u"sagaHizala", u"Sağa Hizala", Rights},
        {u"usteHizala", u"Üste Hizala", Tops},
        {u"altaHizala", u"Alta Hizala", Bottoms},
        {u"yatayOrtala", u"Yatay Ortala", HCentres},
        {u"dikeyOrtala", u"Dikey Ortala", VCentres},
        {u"ayniGenislik", u"Aynı Genişlik", SameWidth},
        {u"ayniYukseklik", u"Aynı Yükseklik", SameHeight},
    };
    for (const auto& each : aligns) {
        addAction(QString::fromUtf16(each.objectName), QString::fromUtf16(each.caption),
                  QKeySequence(), [this, how = each.how] { align(how); });
    }
    addAction(u"oneGetir"_s, u"Öne Getir"_s, QKeySequence(),
              [this] { m_document->bringToFront(); });
    addAction(u"arkayaGonder"_s, u"Arkaya Gönder"_s, QKeySequence(),
              [this] { m_document->sendToBack(); });

    // One add-band action per row of the band kind table, named "bantEkle-" plus the kind name;
    // buildMenus builds the same names to find them.
    for (const BandKindInfo& row : bandKindTable) {
        const BandKind kind = row.kind;
        addAction(u"bantEkle-"_s + bandKindName(kind), bandKindCaption(kind), QKeySequence(),
                  [this, kind] { m_document->addBand(kind); });
    }
    // currentBand may be -1; updateCommands disables this action then.
    addAction(u"bandiSil"_s, u"Bandı Sil"_s, QKeySequence(),
              [this] { m_document->removeBand(m_document->currentBand()); });
    // Moves the current band one place up; updateCommands enables this only when canMoveBand
    // accepts the target, which rules out cases such as band 0 to -1.
    addAction(u"bandiYukari"_s, u"Bandı Yukarı Taşı"_s, QKeySequence(), [this] {
        const int band = m_document->currentBand();
        m_document->moveBand(band, band - 1);
    });
    addAction(u"bandiAsagi"_s, u"Bandı Aşağı Taşı"_s, QKeySequence(), [this] {
        const int band = m_document->currentBand();
        m_document->moveBand(band, band + 1);
    });

    // The command is empty because the work is done by the toggled connection to the view; the
    // checked state starts from the view's own setting.
    QAction* gridAction = addAction(u"izgara"_s, u"Izgara"_s, QKeySequence(), [] {});
    gridAction->setCheckable(true);
    gridAction->setChecked(m_view->gridVisible());
    connect(gridAction, &QAction::toggled, m_view, &DesignerView::setGridVisible);
    QAction* snapAction = addAction(u"izgarayaYasla"_s, u"Izgaraya Yasla"_s, QKeySequence(), [] {});
    snapAction->setCheckable(true);
    snapAction->setChecked(m_view->snapToGrid());
    connect(snapAction, &QAction::toggled, m_view, &DesignerView::setSnapToGrid);
    // Zoom steps multiply by 1.25, e.g. 100% to 125% to 156.25%, and zooming out divides by the
    // same factor.
    addAction(u"yakinlastir"_s, u"Yakınlaştır"_s, QKeySequence::ZoomIn,
              [this] { m_view->setZoom(m_view->zoom() * 1.25); });
    addAction(u"uzaklastir"_s, u"Uzaklaştır"_s, QKeySequence::ZoomOut,
              [this] { m_view->setZoom(m_view->zoom() / 1.25); });
    addAction(u"gercekBoyut"_s, u"Gerçek Boyut"_s, QKeySequence(u"Ctrl+0"_s),
              [this] { m_view->setZoom(1); });

    // A QActionGroup is exclusive by default, so checking one tool unchecks the rest.
    auto* tools = new QActionGroup(this);
    QAction* pointer = addAction(u"aracSec"_s, u"Seç"_s, QKeySequence(),
                                 [this] { m_view->setTool(std::nullopt); });
    pointer->setIcon(pointerIcon());
    pointer->setCheckable(true);
    pointer->setChecked(true);
    tools->addAction(pointer);
    m_toolActions.push_back(pointer);
    // The pointer is pushed first, so it leads the toolbox.
    for (const ObjectKindInfo& row : objectKindTable) {
        // the tools are named after the names they give new objects: "aracMetin", ...
        QAction* tool =
            addAction(u"arac"_s + objectNamePrefix(row.kind), objectKindCaption(row.kind),
                      QKeySequence(), [this, kind = row.kind] { m_view->setTool(kind); });
        tool->setIcon(objectIcon(row.kind));
        tool->setCheckable(true);
        tools->addAction(tool);
        m_toolActions.push_back(tool);
    }
}

void ReportDesigner::buildMenus(QMainWindow& window) {
    QMenuBar* bar = window.menuBar();
    // An empty name stands for a separator; any other name must already be in m_actions, or at()
    // throws std::out_of_range.
    auto add = [this](QMenu* menu, std::initializer_list<const char16_t*> names) {
        for (const char16_t* name : names) {
            if (!*name)
                menu->addSeparator();
            else
                menu->addAction(m_actions.at(QString::fromUtf16(name)));
        }
    };
    QMenu* file = bar->addMenu(u"Dosya"_s);
    file->setObjectName(u"menuDosya"_s);
    add(file, {u"kaydet", u"farkliKaydet", u"", u"onizleme", u"", u"kapat"});
    QMenu* edit = bar->addMenu(u"Düzen"_s);
    edit->setObjectName(u"menuDuzen"_s);
    add(edit,
        {u"geriAl", u"yinele", u"", u"kes", u"kopyala", u"yapistir", u"sil", u"", u"tumunuSec"});
    QMenu* arrange = bar->addMenu(u"Nesne"_s);
    arrange->setObjectName(u"menuNesne"_s);
    add(arrange,
        {u"solaHizala", u"sagaHizala", u"usteHizala", u"altaHizala", u"yatayOrtala", u"dikeyOrtala",
         u"", u"ayniGenislik", u"ayniYukseklik", u"", u"oneGetir", u"arkayaGonder"});
    QMenu* bands = bar->addMenu(u"Bant"_s);
    bands->setObjectName(u"menuBant"_s);
    QMenu* addBand = bands->addMenu(u"Bant Ekle"_s);
    // Filled from the same table and with the same names as buildActions, so each band kind has
    // one entry.
    for (const BandKindInfo& row : bandKindTable)
        addBand->addAction(m_actions.at(u"bantEkle-"_s + bandKindName(row.kind)));
    add(bands, {u"bandiSil", u"", u"bandiYukari", u"bandiAsagi"});
    QMenu* view = bar->addMenu(u"Görünüm"_s);
    view->setObjectName(u"menuGorunum"_s);
    add(view, {u"izgara", u"izgarayaYasla", u"", u"yakinlastir", u"uzaklastir", u"gercekBoyut"});
}

void ReportDesigner::buildToolBars(QMainWindow& window) {
    QToolBar* commands = window.addToolBar(u"Komutlar"_s);
    commands->setObjectName(u"komutCubugu"_s);
    commands->setMovable(false);
    commands->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The same naming convention as the menus: an empty name adds a separator.
    for (const char16_t* name : {u"kaydet", u"onizleme", u"", u"geriAl", u"yinele", u"", u"kes",
                                 u"kopyala", u"yapistir", u"sil"}) {
        if (!*name)
            commands->addSeparator();
        else
            commands->addAction(m_actions.at(QString::fromUtf16(name)));
    }
    commands->addSeparator();
    m_zoom = new QComboBox(commands);
    m_zoom->setObjectName(u"yakinlik"_s);
    m_zoom->setEditable(true);
    // Items carry their percent as data, but the handler parses the text, so values typed into the
    // editable box work the same way.
    for (int percent : {50, 75, 100, 125, 150, 200, 300})
        m_zoom->addItem(u"%1%"_s.arg(percent), percent);
    m_zoom->setEditText(u"100%"_s);
    // For example "150%" loses the percent sign, parses to 150 and sets zoom 1.5; text that fails
    // to parse, zero and negative values are ignored.
    connect(m_zoom, &QComboBox::textActivated, this, [this](const QString& text) {
        QString digits = text;
        digits.remove(u'%');
        bool ok = false;
        const double percent = digits.trimmed().toDouble(&ok);
        if (ok && percent > 0)
            m_view->setZoom(percent / 100);
    });
    commands->addWidget(m_zoom);
    commands->addAction(m_actions.at(u"izgara"_s));
    commands->addAction(m_actions.at(u"izgarayaYasla"_s));

    // The toolbox goes after a tool bar break, so it sits on its own row below the command bar.
    QToolBar* toolbox = new QToolBar(u"Araçlar"_s, &window);
    toolbox->setObjectName(u"aracKutusu"_s);
    toolbox->setMovable(false);
    toolbox->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbox->setIconSize(QSize(24, 24));
    for (QAction* tool : m_toolActions)
        toolbox->addAction(tool);
    toolbox->addSeparator();
    for (const char16_t* name : {u"solaHizala", u"sagaHizala", u"usteHizala", u"altaHizala",
                                 u"ayniGenislik", u"ayniYukseklik", u"oneGetir", u"arkayaGonder"})
        toolbox->addAction(m_actions.at(QString::fromUtf16(name)));
    window.addToolBarBreak();
    window.addToolBar(toolbox);
}

// Shows "Adsız" while there is no file, otherwise only the file's name, with " *" added while the
// document is modified.
void ReportDesigner::updateTitle() {
    const QString name = m_document->fileName().isEmpty()
                             ? u"Adsız"_s
                             : QFileInfo(m_document->fileName()).fileName();
    setWindowTitle(u"Rapor Tasarımı - "_s + name + (m_document->isModified() ? u" *"_s : u""_s));
}

// Cut, copy, delete and stacking need one selected object; aligning and sizing need at least two,
// since align() lines the others up with the first. The band commands follow the current band.
void ReportDesigner::updateCommands() {
    const bool any = !m_document->selection().empty();
    const bool several = m_document->selection().size() > 1;
    for (const char16_t* name : {u"kes", u"kopyala", u"sil", u"oneGetir", u"arkayaGonder"})
        m_actions.at(QString::fromUtf16(name))->setEnabled(any);
    for (const char16_t* name : {u"solaHizala", u"sagaHizala", u"usteHizala", u"altaHizala",
                                 u"yatayOrtala", u"dikeyOrtala", u"ayniGenislik", u"ayniYukseklik"})
        m_actions.at(QString::fromUtf16(name))->setEnabled(several);
    const int band = m_document->currentBand();
    m_actions.at(u"bandiSil"_s)->setEnabled(band >= 0);
    m_actions.at(u"bandiYukari"_s)->setEnabled(m_document->canMoveBand(band, band - 1));
    m_actions.at(u"bandiAsagi"_s)->setEnabled(m_document->canMoveBand(band, band + 1));
}

// Builds changed copies of every selected object, including the unchanged anchor, and applies them
// in a single setObjects call. For HCentres with an anchor at left 10 and width 40 (centre 30), a
// 20-wide object moves to left 30 - 10 = 20.
void ReportDesigner::align(int how) {
    const auto& selection = m_document->selection();
    if (selection.size() < 2)
        return;
    // The first picked object is the one the others line up with.
    const QRectF anchor = m_document->object(selection.front()).box;
    std::vector<std::pair<ObjectRef, ReportObject>> changes;
    for (ObjectRef ref : selection) {
        ReportObject object = m_document->object(ref);
        QRectF& box = object.box;
        switch (Align(how)) {
        case Lefts:
            box.moveLeft(anchor.left());
            break;
        case Rights:
            box.moveRight(anchor.right());
            break;
        case Tops:
            box.moveTop(anchor.top());
            break;
        case Bottoms:
            box.moveBottom(anchor.bottom());
            break;
        case HCentres:
            box.moveLeft(anchor.center().x() - box.width() / 2);
            break;
        case VCentres:
            box.moveTop(anchor.center().y() - box.height() / 2);
            break;
        case SameWidth:
            box.setWidth(anchor.width());
            break;
        case SameHeight:
            box.setHeight(anchor.height());
            break;
        }
        changes.emplace_back(ref, object);
    }
    // The caption choice relies on SameWidth and SameHeight being the last two values of Align.
    m_document->setObjects(changes, how >= SameWidth ? u"Aynı Boyut"_s : u"Hizala"_s);
}

// Does nothing without a selection, so the clipboard keeps its previous content.
void ReportDesigner::copy() {
    if (m_document->selection().empty())
        return;
    // The objects travel as a small template of one band, in the file's own form.
    ReportTemplate clip;
    Band band;
    for (ObjectRef ref : m_document->selection())
        band.objects.push_back(m_document->object(ref));
    clip.bands.push_back(band);
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(objectsMimeType), writeTemplate(clip));
    // The clipboard takes ownership of the QMimeData.
    QApplication::clipboard()->setMimeData(data);
}

// Pastes into the current band, or into band 0 when none is current; with no bands at all nothing
// happens.
void ReportDesigner::paste() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(QString::fromLatin1(objectsMimeType)))
        return;
    int band = m_document->currentBand();
    if (band < 0)
        band = m_document->bandCount() > 0 ? 0 : -1;
    if (band < 0)
        return;
    // Only the first band of the clipboard template is used; readTemplate throws ReportError on
    // content it cannot read.
    try {
        ReportTemplate clip =
            readTemplate(data->data(QString::fromLatin1(objectsMimeType)), u"Pano"_s);
        if (clip.bands.empty())
            return;
        std::vector<ReportObject> objects = clip.bands.front().objects;
        for (ReportObject& object : objects)
            object.box.translate(2, 2); // beside the originals, not hiding them
        m_document->addObjects(band, std::move(objects), u"Yapıştır"_s);
    } catch (const ReportError&) {
        // Not ours after all: nothing to paste.
    }
}

// The callback gets the report as it stands now, unsaved edits included.
void ReportDesigner::showPreview() {
    if (m_setup.preview)
        m_setup.preview(m_document->report(), this);
}

// On a ReportError it shows the message and returns false, leaving the file name and modified
// state as they were. The explicit updateTitle covers a new file name even when the modified state
// does not change, as in Save As on an unmodified report.
bool ReportDesigner::writeTo(const QString& path) {
    try {
        saveTemplate(m_document->report(), path);
    } catch (const ReportError& error) {
        data::showMessage({u"Uyarı"_s, error.message(), data::MessageIcon::Warning});
        return false;
    }
    m_document->setFileName(path);
    m_document->markSaved();
    updateTitle();
    return true;
}

// A report without a file name goes through saveAs, so the user is asked for a name.
bool ReportDesigner::save() {
    if (m_document->fileName().isEmpty())
        return saveAs();
    return writeTo(m_document->fileName());
}

// Starts in the setup's folder when there is no file, otherwise in the current file's folder;
// mkpath creates it first so the dialog can open there.
bool ReportDesigner::saveAs() {
    const QString folder = m_document->fileName().isEmpty()
                               ? m_setup.folder
                               : QFileInfo(m_document->fileName()).absolutePath();
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    QString path = m_setup.chooseFile(this, folder);
    if (path.isEmpty())
        return false;
    // A name typed without a suffix gets the template extension appended.
    if (QFileInfo(path).suffix().isEmpty())
        path += u'.' + templateExtension.toString();
    return writeTo(path);
}

// Both accept and reject pass through here. Cancel keeps the dialog open, Yes closes only if the
// save succeeds (a cancelled name choice also keeps it open), and No closes and drops the changes.
void ReportDesigner::done(int result) {
    if (m_document->isModified()) {
        const data::MessageAnswer answer =
            data::showMessage({u"Rapor Tasarımı"_s, u"Değişiklikler kaydedilsin mi?"_s,
                               data::MessageIcon::Question, data::MessageButtons::YesNoCancel});
        if (answer == data::MessageAnswer::Cancel)
            return;
        if (answer == data::MessageAnswer::Yes && !save())
            return;
    }
    QDialog::done(result);
}

} // namespace reports::designer
