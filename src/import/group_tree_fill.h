#pragma once

#include <QtGlobal>

#include <optional>

class QTreeWidget;

namespace db {
class Dataset;
}

namespace import {

// Draws a group table (PR_ID, PR_PARENT, PR_NAME) into a read-only tree: groups with
// children show a folder, open while expanded, top-level groups a folder of their own.
// Every group keeps its key in Qt::UserRole.
void fillGroupTree(QTreeWidget& tree, db::Dataset& groups);
// The key of the current group of the tree; none without one.
std::optional<qint64> currentGroup(const QTreeWidget& tree);

} // namespace import
