// The groups of a grid's rows: the group rows between the data rows, opening and closing
// them, and finding the row that shows a dataset row.

#include "ui/grid_row_model.h"

namespace ui {

QString GridRowModel::groupCaption(int column) const {
    return m_source->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

int GridRowModel::nodeEnd(int node) const {
    int end = node + 1;
    const int level = m_nodes[static_cast<std::size_t>(node)].level;
    while (end < static_cast<int>(m_nodes.size()) &&
           m_nodes[static_cast<std::size_t>(end)].level > level)
        ++end;
    return end;
}

void GridRowModel::flattenNode(int node, std::vector<Item>& out) const {
    out.push_back({-1, node});
    if (!nodeExpanded(node))
        return;
    const GroupNode& group = m_nodes[static_cast<std::size_t>(node)];
    if (group.level == static_cast<int>(m_groupColumns.size()) - 1) {
        for (int i = group.first; i < group.last; ++i)
            out.push_back({m_order[static_cast<std::size_t>(i)], -1});
        return;
    }
    const int end = nodeEnd(node);
    for (int child = node + 1; child < end; child = nodeEnd(child))
        flattenNode(child, out);
}

void GridRowModel::flatten() {
    m_items.clear();
    if (m_groupColumns.empty()) {
        m_items.reserve(m_order.size());
        for (int row : m_order)
            m_items.push_back({row, -1});
        return;
    }
    for (int node = 0; node < static_cast<int>(m_nodes.size()); node = nodeEnd(node))
        flattenNode(node, m_items);
}

void GridRowModel::indexItems() {
    m_itemOfSource.assign(m_source ? static_cast<std::size_t>(m_source->rowCount()) : 0, -1);
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
        const int source = m_items[static_cast<std::size_t>(i)].source;
        if (source >= 0 && source < static_cast<int>(m_itemOfSource.size()))
            m_itemOfSource[static_cast<std::size_t>(source)] = i;
    }
}

// --- groups ------------------------------------------------------------------------------

bool GridRowModel::isGroupRow(int row) const {
    return !isPassThrough() && row >= 0 && row < static_cast<int>(m_items.size()) &&
           m_items[static_cast<std::size_t>(row)].source < 0;
}

int GridRowModel::groupLevel(int row) const {
    if (!isGroupRow(row))
        return -1;
    return m_nodes[static_cast<std::size_t>(m_items[static_cast<std::size_t>(row)].group)].level;
}

bool GridRowModel::isGroupExpanded(int row) const {
    return isGroupRow(row) && nodeExpanded(m_items[static_cast<std::size_t>(row)].group);
}

void GridRowModel::setGroupExpanded(int row, bool expanded) {
    if (!isGroupRow(row) || isGroupExpanded(row) == expanded)
        return;
    const int node = m_items[static_cast<std::size_t>(row)].group;
    const GroupNode& group = m_nodes[static_cast<std::size_t>(node)];
    if (expanded) {
        m_expanded.insert(group.path);
        std::vector<Item> shown;
        flattenNode(node, shown);
        if (shown.size() > 1) {
            beginInsertRows({}, row + 1, row + static_cast<int>(shown.size()) - 1);
            m_items.insert(m_items.begin() + row + 1, shown.begin() + 1, shown.end());
            indexItems();
            endInsertRows();
        }
    } else {
        m_expanded.remove(group.path);
        int end = row + 1;
        while (end < static_cast<int>(m_items.size())) {
            const Item& item = m_items[static_cast<std::size_t>(end)];
            if (item.source < 0 &&
                m_nodes[static_cast<std::size_t>(item.group)].level <= group.level)
                break;
            ++end;
        }
        if (end > row + 1) {
            beginRemoveRows({}, row + 1, end - 1);
            m_items.erase(m_items.begin() + row + 1, m_items.begin() + end);
            indexItems();
            endRemoveRows();
        }
    }
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void GridRowModel::setAllGroupsExpanded(bool expanded) {
    if (m_groupColumns.empty())
        return;
    resetWith([&] {
        if (expanded) {
            for (const GroupNode& node : m_nodes)
                m_expanded.insert(node.path);
        } else {
            m_expanded.clear();
        }
        flatten();
        indexItems();
    });
}

int GridRowModel::sourceRow(int row) const {
    if (isPassThrough())
        return row >= 0 && row < rowCount() ? row : -1;
    if (row < 0 || row >= static_cast<int>(m_items.size()))
        return -1;
    return m_items[static_cast<std::size_t>(row)].source;
}

int GridRowModel::rowOfSource(int source, bool expand) {
    if (isPassThrough())
        return source >= 0 && source < rowCount() ? source : -1;
    if (source < 0 || source >= static_cast<int>(m_itemOfSource.size()))
        return -1;
    const int shown = m_itemOfSource[static_cast<std::size_t>(source)];
    if (shown >= 0 || !expand || m_nodeOfSource.empty())
        return shown;
    std::vector<int> chain; // from the innermost group up
    for (int node = m_nodeOfSource[static_cast<std::size_t>(source)]; node >= 0;
         node = m_nodes[static_cast<std::size_t>(node)].parent)
        chain.push_back(node);
    if (chain.empty())
        return -1;
    // The outermost collapsed group is on screen (everything above it is open): opening it
    // with the groups below already marked open shows the row.
    int outermostClosed = -1;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!nodeExpanded(*it)) {
            outermostClosed = *it;
            break;
        }
    }
    for (int node : chain) {
        if (node != outermostClosed)
            m_expanded.insert(m_nodes[static_cast<std::size_t>(node)].path);
    }
    if (outermostClosed >= 0) {
        for (int row = 0; row < static_cast<int>(m_items.size()); ++row) {
            const Item& item = m_items[static_cast<std::size_t>(row)];
            if (item.source < 0 && item.group == outermostClosed) {
                setGroupExpanded(row, true);
                break;
            }
        }
    }
    return m_itemOfSource[static_cast<std::size_t>(source)];
}

int GridRowModel::rowShowing(int source) const {
    if (isPassThrough())
        return source >= 0 && source < rowCount() ? source : -1;
    if (source < 0 || source >= static_cast<int>(m_itemOfSource.size()))
        return -1;
    const int shown = m_itemOfSource[static_cast<std::size_t>(source)];
    if (shown >= 0 || m_nodeOfSource.empty())
        return shown;
    int outermostClosed = -1;
    for (int node = m_nodeOfSource[static_cast<std::size_t>(source)]; node >= 0;
         node = m_nodes[static_cast<std::size_t>(node)].parent) {
        if (!nodeExpanded(node))
            outermostClosed = node;
    }
    for (int row = 0; row < static_cast<int>(m_items.size()); ++row) {
        const Item& item = m_items[static_cast<std::size_t>(row)];
        if (item.source < 0 && item.group == outermostClosed)
            return row;
    }
    return -1;
}

int GridRowModel::dataRowCount() const {
    return isPassThrough() ? rowCount() : static_cast<int>(m_order.size());
}

int GridRowModel::dataRowSource(int index) const {
    return isPassThrough() ? index : m_order[static_cast<std::size_t>(index)];
}

void GridRowModel::visitExpanded(const RowVisitor& visit) const {
    if (isPassThrough()) {
        for (int row = 0; row < rowCount(); ++row)
            visit(row, -1, {});
        return;
    }
    if (m_groupColumns.empty()) {
        for (int row : m_order)
            visit(row, -1, {});
        return;
    }
    const int deepest = static_cast<int>(m_groupColumns.size()) - 1;
    for (const GroupNode& node : m_nodes) {
        visit(-1, node.level, node.text);
        if (node.level == deepest) {
            for (int i = node.first; i < node.last; ++i)
                visit(m_order[static_cast<std::size_t>(i)], -1, {});
        }
    }
}

int GridRowModel::expandedRowCount() const {
    if (isPassThrough())
        return rowCount();
    return static_cast<int>(m_order.size() + m_nodes.size());
}

} // namespace ui
