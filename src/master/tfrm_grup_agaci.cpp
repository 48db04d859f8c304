#include "master/tfrm_grup_agaci.h"

#include "data/messages.h"
#include "data/rights.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "db/error.h"
#include "db/statement.h"
#include "master/group_forest.h"
#include "master/group_tree_widget.h"
#include "ui/message_box_sink.h"
#include "ui/window_kind.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <functional>
#include <map>
#include <set>
#include <utility>

namespace {

const QString idField = QStringLiteral("PR_ID");
const QString parentField = QStringLiteral("PR_PARENT");
const QString nameField = QStringLiteral("PR_NAME");

qint64 idOf(const QTreeWidgetItem& item) {
    return item.data(0, master::GroupTreeWidget::idRole).toLongLong();
}

} // namespace

TFrm_Grup_Agaci::TFrm_Grup_Agaci(master::GroupTreeDescription description,
                                 TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                                 QWidget* parent)
    : QDialog(parent)
    , m_description(std::move(description))
    , m_master(master)
    , m_company(company) {
    setObjectName(m_description.className);
    setWindowTitle(m_description.caption);
    // A sizeable window with a title but no title-bar buttons: it is left through
    // "Kaydet" or "Vazgeç".
    ui::setWindowKind(*this, ui::WindowKind::NoCloseBox);
    setSizeGripEnabled(true);
    resize(400, 480);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    const auto addCommand = [this](const char* objectName, const QString& caption,
                                   void (TFrm_Grup_Agaci::*command)()) {
        QAction* action = m_menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(objectName));
        connect(action, &QAction::triggered, this, command);
    };
    addCommand("grupEkle", QStringLiteral("Grup Ekle"), &TFrm_Grup_Agaci::grupEkle);
    addCommand("altGrupEkle", QStringLiteral("Alt Grup Ekle"), &TFrm_Grup_Agaci::altGrupEkle);
    m_menu->addSeparator();
    addCommand("grupSil", QStringLiteral("Grup Sil"), &TFrm_Grup_Agaci::grupSil);

    m_menuButton = new QPushButton(m_description.menuButtonCaption, this);
    m_menuButton->setObjectName(QStringLiteral("grupIslemler"));
    m_menuButton->setMenu(m_menu);
    m_menuButton->setAutoDefault(false);
    if (m_description.menuButtonBold) {
        QFont bold = m_menuButton->font();
        bold.setBold(true);
        m_menuButton->setFont(bold);
    }

    m_tree = new master::GroupTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("cxDBTreeList1"));
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        m_menu->popup(m_tree->viewport()->mapToGlobal(position));
    });
    connect(m_tree, &QTreeWidget::itemChanged, this, &TFrm_Grup_Agaci::nameEdited);
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { focusedGroupChanged(current); });

    auto* kaydetButton = new QPushButton(QStringLiteral("Kaydet"), this);
    kaydetButton->setObjectName(QStringLiteral("kaydet"));
    auto* vazgecButton = new QPushButton(QStringLiteral("Vazgeç"), this);
    vazgecButton->setObjectName(QStringLiteral("vazgec"));
    for (QPushButton* button : {kaydetButton, vazgecButton}) {
        // Enter finishes a name in the tree; it must not save or leave the screen.
        button->setAutoDefault(false);
        button->setMinimumWidth(90);
    }
    connect(kaydetButton, &QPushButton::clicked, this, &TFrm_Grup_Agaci::kaydet);
    connect(vazgecButton, &QPushButton::clicked, this, &TFrm_Grup_Agaci::vazgec);

    auto* top = new QHBoxLayout;
    top->addWidget(m_menuButton);
    top->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(kaydetButton);
    bottom->addWidget(vazgecButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_tree, 1);
    layout->addLayout(bottom);

    // The dataset is shared: whatever changes its rows is drawn in the tree.
    db::Dataset& dataset = groups();
    connect(&dataset, &db::Dataset::reset, this, &TFrm_Grup_Agaci::scheduleRebuild);
    connect(&dataset, &db::Dataset::rowsAdded, this, &TFrm_Grup_Agaci::scheduleRebuild);
    connect(&dataset, &db::Dataset::rowRemoved, this, &TFrm_Grup_Agaci::scheduleRebuild);
    connect(&dataset, &db::Dataset::rowChanged, this, &TFrm_Grup_Agaci::updateName);
}

TFrm_Grup_Agaci::~TFrm_Grup_Agaci() = default;

db::Dataset& TFrm_Grup_Agaci::groups() const {
    return m_company.*m_description.groups;
}

void TFrm_Grup_Agaci::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous() || m_shownOnce)
        return;
    m_shownOnce = true;
    // An open dataset stays as it is, pending rows included.
    groups().open();
    rebuildTree();
    m_tree->setFocus(Qt::OtherFocusReason);
}

// --- drawing ------------------------------------------------------------------------------

void TFrm_Grup_Agaci::scheduleRebuild() {
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_rebuildPending)
                rebuildTree();
        },
        Qt::QueuedConnection);
}

void TFrm_Grup_Agaci::rebuildTree() {
    // A name still being typed is kept: it goes to its row before the items are made anew.
    if (m_tree->isEditing())
        m_tree->commitPendingEdit();
    db::Dataset& dataset = groups();
    if (dataset.isOpen())
        dataset.fetchAll(); // the tree needs every row before it can place any
    m_rebuildPending = false;

    // Groups the user folded stay folded; everything else, new groups included, is open.
    std::set<qint64> folded;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if ((*it)->childCount() > 0 && !(*it)->isExpanded())
            folded.insert(idOf(**it));

    const QScopedValueRollback drawing(m_drawing, true);
    m_tree->clear();
    if (!dataset.isOpen())
        return;

    const int idColumn = dataset.fieldIndex(idField);
    const int parentColumn = dataset.fieldIndex(parentField);
    const int nameColumn = dataset.fieldIndex(nameField);
    std::vector<master::GroupLink> links;
    std::map<qint64, QString> names;
    for (int row = 0; row < dataset.recordCount(); ++row) {
        const qint64 id = dataset.value(row, idColumn).toLongLong();
        const QVariant parent = dataset.value(row, parentColumn);
        links.push_back(
            {id, parent.isNull() ? std::nullopt : std::optional<qint64>(parent.toLongLong())});
        names[id] = dataset.value(row, nameColumn).toString();
    }
    const master::GroupForest forest(links);

    const std::function<void(qint64, QTreeWidgetItem*)> draw = [&](qint64 id,
                                                                   QTreeWidgetItem* under) {
        auto* item = under ? new QTreeWidgetItem(under) : new QTreeWidgetItem(m_tree);
        item->setText(0, names[id]);
        item->setData(0, master::GroupTreeWidget::idRole, id);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        for (const qint64 child : forest.children(id))
            draw(child, item);
        item->setExpanded(!folded.contains(id));
    };
    for (const qint64 id : forest.topLevel())
        draw(id, nullptr);

    if (dataset.currentRow() >= 0)
        if (QTreeWidgetItem* current = itemOf(dataset.value(idField).toLongLong()))
            m_tree->setCurrentItem(current);
}

QTreeWidgetItem* TFrm_Grup_Agaci::itemOf(qint64 id) const {
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if (idOf(**it) == id)
            return *it;
    return nullptr;
}

void TFrm_Grup_Agaci::updateName(int row) {
    if (m_drawing)
        return;
    db::Dataset& dataset = groups();
    if (row < 0 || row >= dataset.recordCount())
        return;
    QTreeWidgetItem* item = itemOf(dataset.value(row, dataset.fieldIndex(idField)).toLongLong());
    if (!item)
        return; // a row not drawn yet is drawn with the next rebuild
    const QString name = dataset.value(row, dataset.fieldIndex(nameField)).toString();
    if (item->text(0) == name)
        return;
    const QScopedValueRollback drawing(m_drawing, true);
    item->setText(0, name);
}

// --- following the user -------------------------------------------------------------------

// The two handlers below run inside the tree's own handling of an edit or a move: a
// database error is shown here rather than thrown through the view.

void TFrm_Grup_Agaci::nameEdited(QTreeWidgetItem* item, int column) {
    if (m_drawing || column != 0 || !item)
        return;
    const qint64 id = idOf(*item);
    db::Dataset& dataset = groups();
    try {
        const bool editingThisGroup = dataset.state() != db::Dataset::State::Browse &&
                                      dataset.currentRow() >= 0 &&
                                      dataset.value(idField).toLongLong() == id;
        if (!editingThisGroup) {
            postPending();
            moveTo(id);
            dataset.edit();
        }
        // Posted when the user leaves the group or saves.
        dataset.setValue(nameField, item->text(0));
    } catch (const db::Error& error) {
        ui::showErrorBox(error.message());
        scheduleRebuild(); // the tree shows again what the dataset holds
    }
}

void TFrm_Grup_Agaci::focusedGroupChanged(QTreeWidgetItem* current) {
    if (m_drawing)
        return;
    try {
        // Leaving a group posts what was typed into it.
        postPending();
        if (current)
            moveTo(idOf(*current));
    } catch (const db::Error& error) {
        ui::showErrorBox(error.message());
        // Back to the group that could not be written, so that it can be corrected or
        // given up with "Vazgeç".
        QMetaObject::invokeMethod(this, &TFrm_Grup_Agaci::focusDatasetRow, Qt::QueuedConnection);
    }
}

void TFrm_Grup_Agaci::focusDatasetRow() {
    db::Dataset& dataset = groups();
    if (!dataset.isOpen() || dataset.currentRow() < 0)
        return;
    if (QTreeWidgetItem* item = itemOf(dataset.value(idField).toLongLong())) {
        const QScopedValueRollback drawing(m_drawing, true);
        m_tree->setCurrentItem(item);
    }
}

void TFrm_Grup_Agaci::postPending() {
    db::Dataset& dataset = groups();
    if (dataset.state() == db::Dataset::State::Edit ||
        dataset.state() == db::Dataset::State::Insert)
        dataset.post();
}

void TFrm_Grup_Agaci::moveTo(qint64 id) {
    db::Dataset& dataset = groups();
    if (dataset.currentRow() >= 0 && !dataset.isNull(idField) &&
        dataset.value(idField).toLongLong() == id)
        return;
    dataset.locate(idField, id);
}

bool TFrm_Grup_Agaci::focusedGroup(qint64& id) const {
    const QTreeWidgetItem* item = m_tree->currentItem();
    if (!item)
        return false;
    id = idOf(*item);
    return true;
}

void TFrm_Grup_Agaci::startNaming(qint64 id) {
    QTreeWidgetItem* item = itemOf(id);
    if (!item)
        return;
    {
        const QScopedValueRollback drawing(m_drawing, true);
        m_tree->setCurrentItem(item);
    }
    m_tree->scrollToItem(item);
    m_tree->setFocus(Qt::OtherFocusReason);
    m_tree->editItem(item, 0);
}

// --- commands -----------------------------------------------------------------------------

void TFrm_Grup_Agaci::addGroup(const QVariant& parent, bool post) {
    db::Dataset& dataset = groups();
    dataset.append(); // the key is drawn from the generator now
    if (parent.isValid())
        dataset.setValue(parentField, parent);
    if (post)
        dataset.post();
    const qint64 id = dataset.value(idField).toLongLong();
    rebuildTree();
    startNaming(id);
}

void TFrm_Grup_Agaci::grupEkle() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::ekle))
        return;
    m_tree->commitPendingEdit();
    postPending();
    if (m_rebuildPending)
        rebuildTree();
    // Beside the focused group: under the same parent, read as a whole number (an empty
    // parent reads as 0). In an empty tree the new group has no parent at all.
    QVariant parent;
    qint64 focused = 0;
    if (focusedGroup(focused)) {
        moveTo(focused);
        parent = groups().value(parentField).toLongLong();
    }
    addGroup(parent, m_description.postsNewGroupAtOnce);
}

void TFrm_Grup_Agaci::altGrupEkle() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::ekle))
        return;
    m_tree->commitPendingEdit();
    postPending();
    if (m_rebuildPending)
        rebuildTree();
    // Under the focused group; with none (an empty tree) the parent is 0, the top level.
    qint64 parent = 0;
    qint64 focused = 0;
    if (focusedGroup(focused)) {
        moveTo(focused);
        parent = focused;
    }
    addGroup(parent, true);
}

bool TFrm_Grup_Agaci::anyRow(const QString& sql, const QString& parameter, qint64 value) {
    // Read in Tr_List: committed rows only.
    return db::exists(m_company.Tr_List, sql, {{parameter, value}});
}

void TFrm_Grup_Agaci::grupSil() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::sil))
        return;
    m_tree->commitPendingEdit();
    if (m_rebuildPending)
        rebuildTree();
    qint64 id = 0;
    if (!focusedGroup(id))
        return;
    // Only direct sub-groups and directly filed cards are looked for: since a group with
    // sub-groups cannot go, groups are deleted from the leaves upward.
    if (anyRow(m_description.childCheckSql, QStringLiteral("PARENT"), id)) {
        data::showMessage({QStringLiteral("Uyarı"), QStringLiteral("Önce Alt grup silinmeli !"),
                           data::MessageIcon::Information, data::MessageButtons::Ok});
        return;
    }
    if (anyRow(m_description.useCheckSql, QStringLiteral("PR_ID"), id)) {
        data::showMessage({QStringLiteral("Bilgi"), m_description.inUseMessage,
                           data::MessageIcon::Information, data::MessageButtons::Ok});
        return;
    }
    if (data::showMessage(
            {QStringLiteral("Dikkat"), QStringLiteral("Bu kaydı silmek istiyor musunuz?"),
             data::MessageIcon::Warning, data::MessageButtons::YesNo}) != data::MessageAnswer::Yes)
        return;
    db::Dataset& dataset = groups();
    const bool onThisGroup = dataset.currentRow() >= 0 && dataset.value(idField).toLongLong() == id;
    if (!onThisGroup) {
        postPending();
        moveTo(id);
    }
    // A pending change or a new, unposted group of this row goes with it.
    dataset.remove();
    rebuildTree();
    m_tree->setFocus(Qt::OtherFocusReason);
}

void TFrm_Grup_Agaci::kaydet() {
    m_tree->commitPendingEdit();
    postPending();
    m_company.Tr_Tanim.commitRetaining();
    groups().fullRefresh();
    done(QDialog::Accepted);
}

void TFrm_Grup_Agaci::vazgec() {
    m_tree->discardPendingEdit();
    groups().cancel();
    // Tr_Tanim is shared with the definition lists: everything pending there is undone.
    m_company.Tr_Tanim.rollbackRetaining();
    groups().fullRefresh();
    done(QDialog::Rejected);
}
