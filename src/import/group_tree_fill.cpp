/*
 * Fills a QTreeWidget from a group dataset and reads back the group chosen in it. Rows become
 * parent links and an id-to-name map. master::GroupForest turns the links into top-level and child
 * lists, and a recursive lambda adds the items depth first. Icons depend on an item's place and
 * its expansion, so each is set after its children are added and again whenever it expands or
 * collapses.
 */
#include "import/group_tree_fill.h"

#include "db/dataset.h"
#include "master/group_forest.h"

#include <QApplication>
#include <QStyle>
#include <QTreeWidget>

#include <functional>
#include <map>

using namespace Qt::StringLiterals;

namespace import {

namespace {

// Top-level items always get the home icon. Other items with children get an open or closed folder
// by expansion, and leaves a file icon. childCount must be final before this runs.
void setFolderIcon(QTreeWidgetItem& item) {
    QStyle* style = QApplication::style();
    if (!item.parent())
        item.setIcon(0, style->standardIcon(QStyle::SP_DirHomeIcon));
    else if (item.childCount() > 0)
        item.setIcon(0, style->standardIcon(item.isExpanded() ? QStyle::SP_DirOpenIcon
                                                              : QStyle::SP_DirClosedIcon));
    else
        item.setIcon(0, style->standardIcon(QStyle::SP_FileIcon));
}

} // namespace

void fillGroupTree(QTreeWidget& tree, db::Dataset& groups) {
    tree.clear();
    if (!groups.isOpen())
        groups.open();
    // Every row is fetched before recordCount is read, so the loop sees the whole table.
    groups.fetchAll();
    const int idField = groups.fieldIndex(u"PR_ID"_s);
    const int parentField = groups.fieldIndex(u"PR_PARENT"_s);
    const int nameField = groups.fieldIndex(u"PR_NAME"_s);
    std::vector<master::GroupLink> links;
    std::map<qint64, QString> names;
    for (int row = 0; row < groups.recordCount(); ++row) {
        const qint64 id = groups.value(row, idField).toLongLong();
        const QVariant parent = groups.value(row, parentField);
        // A null PR_PARENT means no parent.
        links.push_back({id, parent.isNull() ? std::nullopt : std::optional(parent.toLongLong())});
        // If two rows share an id, the later row's name wins.
        names[id] = groups.value(row, nameField).toString();
    }
    const master::GroupForest forest(links);
    const std::function<void(qint64, QTreeWidgetItem*)> draw = [&](qint64 id,
                                                                   QTreeWidgetItem* parent) {
        // Each item is owned by its parent item or by the tree.
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
        item->setText(0, names[id]);
        item->setData(0, Qt::UserRole, id);
        for (const qint64 child : forest.children(id))
            draw(child, item);
        setFolderIcon(*item);
    };
    for (const qint64 id : forest.topLevel())
        draw(id, nullptr);
    QObject::connect(&tree, &QTreeWidget::itemExpanded, &tree,
                     [](QTreeWidgetItem* item) { setFolderIcon(*item); });
    QObject::connect(&tree, &QTreeWidget::itemCollapsed, &tree,
                     [](QTreeWidgetItem* item) { setFolderIcon(*item); });
    // Selecting the first top-level item gives currentGroup a value whenever the tree has any
    // group.
    if (tree.topLevelItemCount() > 0)
        tree.setCurrentItem(tree.topLevelItem(0));
}

std::optional<qint64> currentGroup(const QTreeWidget& tree) {
    const QTreeWidgetItem* item = tree.currentItem();
    if (!item)
        return std::nullopt;
    return item->data(0, Qt::UserRole).toLongLong();
}

} // namespace import
