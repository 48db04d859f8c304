#include "ui/grid_row_model.h"

#include "db/dataset.h"
#include "db/dataset_model.h"
#include "ui/grid_text_match.h"
#include "ui/grid_value_order.h"

#include <algorithm>

namespace ui {

GridRowModel::GridRowModel(QObject* parent)
    : QAbstractTableModel(parent) {}

// Everything happens inside one reset, so views never see the old source's rows through the new
// state. Old connections are dropped first so the previous source's signals stop reaching this
// model, and kept rows and cached texts belong to the old source, so they are cleared.
void GridRowModel::setSourceModel(db::DatasetModel* source) {
    resetWith([&] {
        for (const auto& connection : m_sourceConnections)
            disconnect(connection);
        m_sourceConnections.clear();
        m_source = source;
        m_keptRows.clear();
        invalidateTextCache();
        if (m_source)
            connectSource();
        rebuild();
    });
}

void GridRowModel::connectSource() {
    db::DatasetModel* source = m_source;
    // The connections are kept in m_sourceConnections only so that setSourceModel can disconnect
    // them when the source changes.
    m_sourceConnections = {
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this,
                [this] {
                    // This begin pairs with endResetModel in the modelReset handler. Until then
                    // m_sourceResetting makes every row and data signal from the source be
                    // ignored, since the reset already covers them.
                    m_sourceResetting = true;
                    beginResetModel();
                }),
        connect(source, &QAbstractItemModel::modelReset, this,
                [this] {
                    m_sourceResetting = false;
                    // rebuild may fetch every row. m_busy makes the insert signals those fetches
                    // raise return early, since the reset already covers them.
                    m_busy = true;
                    invalidateTextCache();
                    m_keptRows.clear();
                    rebuild();
                    m_busy = false;
                    endResetModel();
                }),
        connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
                [this](const QModelIndex&, int first, int last) {
                    // Only pass-through mirrors source rows one for one. Otherwise rowsInserted
                    // turns the change into a reset through sourceRowsChanged, so no insert may be
                    // begun here.
                    if (!m_busy && !m_sourceResetting && isPassThrough())
                        beginInsertRows({}, first, last);
                }),
        connect(source, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int first, int last) {
                    // Rows fetched at the end leave the texts already read where they are.
                    if (first < m_source->rowCount() - (last - first + 1))
                        invalidateTextCache();
                    if (m_busy || m_sourceResetting)
                        return;
                    if (isPassThrough())
                        endInsertRows();
                    else
                        sourceRowsChanged(first, last - first + 1);
                }),
        connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex&, int first, int last) {
                    if (!m_busy && !m_sourceResetting && isPassThrough())
                        beginRemoveRows({}, first, last);
                }),
        connect(source, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex&, int first, int last) {
                    // A removal shifts every later row, so texts cached by row number no longer
                    // match their rows.
                    invalidateTextCache();
                    if (m_busy || m_sourceResetting)
                        return;
                    if (isPassThrough())
                        endRemoveRows();
                    else
                        sourceRowsChanged(first, -(last - first + 1));
                }),
        connect(
            source, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles) {
                // Clears the cached flags of the changed rows in every column, so foldedText reads
                // them again. Rows beyond a column's cache size were never read.
                for (auto it = m_textCached.begin(); it != m_textCached.end(); ++it) {
                    std::vector<bool>& cached = it.value();
                    for (int row = topLeft.row();
                         row <= bottomRight.row() && row < static_cast<int>(cached.size()); ++row)
                        cached[static_cast<std::size_t>(row)] = false;
                }
                // The order is not rebuilt here: a changed value keeps its row, and only a repaint
                // is signalled.
                if (m_busy || m_sourceResetting || rowCount() == 0)
                    return;
                if (isPassThrough()) {
                    emit dataChanged(index(topLeft.row(), topLeft.column()),
                                     index(bottomRight.row(), bottomRight.column()), roles);
                    return;
                }
                // Example: a change over rows 10..100 spans 90 rows, so one signal covers the
                // whole table instead of mapping each row.
                if (bottomRight.row() - topLeft.row() > 64) {
                    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), roles);
                    return;
                }
                // Each changed source row is mapped through m_itemOfSource. Rows hidden in a
                // collapsed group or filtered out map to -1 and need no repaint.
                for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
                    if (row >= static_cast<int>(m_itemOfSource.size()))
                        break;
                    const int shown = m_itemOfSource[static_cast<std::size_t>(row)];
                    if (shown >= 0)
                        emit dataChanged(index(shown, topLeft.column()),
                                         index(shown, bottomRight.column()), roles);
                }
            }),
        connect(source, &QAbstractItemModel::headerDataChanged, this,
                [this](Qt::Orientation orientation, int first, int last) {
                    emit headerDataChanged(orientation, first, last);
                }),
    };
}

bool GridRowModel::isPassThrough() const {
    // Any filter, sort or group column leaves pass-through; from then on the model owns its own
    // row list.
    return m_filters.isEmpty() && m_sortColumn < 0 && m_groupColumns.empty();
}

// m_busy is saved and restored rather than cleared, so a resetWith run inside another busy section
// leaves the flag set for it.
void GridRowModel::resetWith(const std::function<void()>& change) {
    beginResetModel();
    const bool wasBusy = m_busy;
    m_busy = true;
    change();
    m_busy = wasBusy;
    endResetModel();
}

// --- configuration -----------------------------------------------------------------------

void GridRowModel::setColumnFilter(int column, const QString& text) {
    // An empty text drops the column's condition, and an unchanged text returns without a reset.
    // m_foldedFilters keeps the text passed through foldForSearch, so rowPasses compares it with
    // cell texts folded the same way.
    if (text.isEmpty()) {
        if (!m_filters.contains(column))
            return;
        m_filters.remove(column);
        m_foldedFilters.remove(column);
    } else {
        if (m_filters.value(column) == text && m_filters.contains(column))
            return;
        m_filters.insert(column, text);
        m_foldedFilters.insert(column, foldForSearch(text));
    }
    resetWith([this] {
        // Clearing the kept rows makes rows inserted under the old filter face the new one.
        m_keptRows.clear();
        rebuild();
    });
}

void GridRowModel::clearFilters() {
    if (m_filters.isEmpty())
        return;
    resetWith([this] {
        m_filters.clear();
        m_foldedFilters.clear();
        m_keptRows.clear();
        rebuild();
    });
}

void GridRowModel::setSort(int column, Qt::SortOrder order) {
    // Removing a sort when none is set, or setting the same one again, costs no reset.
    if (column < 0 && m_sortColumn < 0)
        return;
    if (column == m_sortColumn && order == m_sortOrder)
        return;
    resetWith([&] {
        m_sortColumn = column;
        m_sortOrder = order;
        rebuild();
    });
}

void GridRowModel::setGroupColumns(std::vector<GroupColumn> columns) {
    // This resets and rebuilds even when the new list equals the old.
    resetWith([&] {
        m_groupColumns = std::move(columns);
        rebuild();
    });
}

void GridRowModel::setSortByDisplayText(QSet<int> columns) {
    // There is no rebuild here: the new set takes effect at the next rebuild.
    m_sortByDisplay = std::move(columns);
}

// --- building the rows -------------------------------------------------------------------

void GridRowModel::fetchAllSource() {
    if (!m_source || !m_source->dataset().isOpen())
        return;
    const bool wasBusy = m_busy;
    // With m_busy set, the rows this fetch inserts return early in the rowsInserted handler,
    // instead of each batch leading to sourceRowsChanged and another rebuild.
    m_busy = true;
    m_source->dataset().fetchAll();
    m_busy = wasBusy;
}

void GridRowModel::fetchAll() {
    if (!m_source || !m_source->dataset().isOpen())
        return;
    // Through the model, so that views hear of the rows in pass-through mode.
    m_source->dataset().fetchAll();
}

void GridRowModel::rebuild() {
    // Every derived list is cleared first, so with no source or in pass-through they all stay
    // empty. rowCount and the group functions rely on that.
    m_order.clear();
    m_nodes.clear();
    m_nodeOfSource.clear();
    m_items.clear();
    m_itemOfSource.clear();
    if (!m_source || isPassThrough())
        return;
    fetchAllSource();
    buildOrder(); // the group nodes too: a group starts where one of its keys changes
    flatten();
    indexItems();
}

bool GridRowModel::rowPasses(int sourceRow) const {
    // Kept rows pass without any filter being checked.
    if (m_keptRows.contains(sourceRow))
        return true;
    // Each folded filter must be found in its column's folded text, so conditions join as AND.
    // With no filters, every row passes.
    for (auto it = m_foldedFilters.cbegin(); it != m_foldedFilters.cend(); ++it) {
        if (!foldedText(it.key(), sourceRow).contains(it.value()))
            return false;
    }
    return true;
}

// Rows are first filtered into m_order in source order. stable_sort then keeps rows with equal
// keys in that order, and without keys the filtered order stays as it is.
void GridRowModel::buildOrder() {
    const int count = m_source->rowCount();
    keepPassingRows(count);
    const std::vector<GridOrderKey> orderKeys = readOrderKeys(count);
    if (orderKeys.empty())
        return;
    std::stable_sort(m_order.begin(), m_order.end(), [&orderKeys](int a, int b) {
        // Keys are compared in order: the group columns first, then the sort column. Each key's
        // descending flag flips only its own comparison.
        for (const GridOrderKey& key : orderKeys) {
            const int c = key.compare(a, b);
            if (c != 0)
                return key.descending ? c > 0 : c < 0;
        }
        return false;
    });

    if (!m_groupColumns.empty())
        buildGroups(orderKeys, count);
}

void GridRowModel::keepPassingRows(int count) {
    m_order.reserve(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row) {
        if (rowPasses(row))
            m_order.push_back(row);
    }
}

// The grouped columns, then the sorted one: each with its values read once, and for text
// its Turkish collation keys.
std::vector<GridOrderKey> GridRowModel::readOrderKeys(int count) const {
    std::vector<GroupColumn> keys = m_groupColumns;
    // A sort column that is already grouped is not added a second time, so the group's own order
    // applies.
    if (m_sortColumn >= 0 && std::none_of(keys.begin(), keys.end(), [this](const GroupColumn& key) {
            return key.column == m_sortColumn;
        }))
        keys.push_back({m_sortColumn, m_sortOrder});
    if (keys.empty())
        return {};

    std::vector<GridOrderKey> orderKeys;
    for (const GroupColumn& key : keys) {
        GridOrderKey orderKey;
        orderKey.column = key.column;
        orderKey.descending = key.order == Qt::DescendingOrder;
        const int role = m_sortByDisplay.contains(key.column) ? Qt::DisplayRole : Qt::EditRole;
        // Values are indexed by source row, with room for every row, but only rows in m_order are
        // read; the rest stay invalid.
        orderKey.values.resize(static_cast<std::size_t>(count));
        for (int row : m_order) {
            QVariant value = m_source->data(m_source->index(row, key.column), role);
            // A key becomes text as soon as any value read from it is a string; only then are
            // collation keys made.
            if (value.metaType().id() == QMetaType::QString && !orderKey.text)
                orderKey.text = true;
            orderKey.values[static_cast<std::size_t>(row)] = std::move(value);
        }
        if (orderKey.text) {
            orderKey.textKeys.resize(static_cast<std::size_t>(count));
            for (int row : m_order) {
                const QVariant& value = orderKey.values[static_cast<std::size_t>(row)];
                // Invalid or null values keep an empty collation key.
                if (value.isValid() && !value.isNull())
                    orderKey.textKeys[static_cast<std::size_t>(row)] =
                        turkishCollator().sortKey(value.toString());
            }
        }
        orderKeys.push_back(std::move(orderKey));
    }
    return orderKeys;
}

// Walks m_order once. At each row it finds the first level whose key differs from the previous
// row, closes the open groups from that level down, and opens new nodes from there to the deepest
// level. Nodes therefore come out in pre-order, each parent before its children.
void GridRowModel::buildGroups(const std::vector<GridOrderKey>& orderKeys, int count) {
    // Groups follow from the same keys: a group starts where one of its keys changes.
    const int levels = static_cast<int>(m_groupColumns.size());
    m_nodeOfSource.assign(static_cast<std::size_t>(count), -1);
    std::vector<int> open(static_cast<std::size_t>(levels), -1);
    // Closing sets each group's end and appends its count to its text. Example: a group opened at
    // i=3 and closed at i=8 gets " (5)".
    const auto close = [&](int fromLevel, int end) {
        for (int level = levels - 1; level >= fromLevel; --level) {
            const int node = open[static_cast<std::size_t>(level)];
            if (node < 0)
                continue;
            GroupNode& group = m_nodes[static_cast<std::size_t>(node)];
            group.last = end;
            group.text += QStringLiteral(" (%1)").arg(group.last - group.first);
            open[static_cast<std::size_t>(level)] = -1;
        }
    };
    for (int i = 0; i < static_cast<int>(m_order.size()); ++i) {
        const int row = m_order[static_cast<std::size_t>(i)];
        // The first row opens every level. For later rows, changed == levels means no key changed,
        // so nothing opens and the row joins the current deepest group.
        int changed = i == 0 ? 0 : levels;
        if (i > 0) {
            const int previous = m_order[static_cast<std::size_t>(i - 1)];
            for (int level = 0; level < levels; ++level) {
                if (orderKeys[static_cast<std::size_t>(level)].compare(previous, row) != 0) {
                    changed = level;
                    break;
                }
            }
        }
        if (changed < levels) {
            close(changed, i);
            for (int level = changed; level < levels; ++level) {
                const int column = m_groupColumns[static_cast<std::size_t>(level)].column;
                QString shown = m_source->data(m_source->index(row, column)).toString();
                if (shown.isEmpty())
                    shown = QStringLiteral("(Boş)");
                GroupNode node;
                node.level = level;
                // The parent is the node open one level up, either just opened in this loop or
                // still open from earlier rows.
                node.parent = level == 0 ? -1 : open[static_cast<std::size_t>(level - 1)];
                node.first = i;
                node.text = groupCaption(column) + QStringLiteral(" : ") + shown;
                // The path joins the shown values from the top group down with a separator
                // character. m_expanded stores paths, so a group's open state survives a rebuild
                // as long as its values stay the same.
                node.path = (node.parent < 0 ? QString()
                                             : m_nodes[static_cast<std::size_t>(node.parent)].path +
                                                   QChar(0x1f)) +
                            shown;
                m_nodes.push_back(std::move(node));
                open[static_cast<std::size_t>(level)] = static_cast<int>(m_nodes.size()) - 1;
            }
        }
        // Every row in m_order is recorded under the deepest open node; rows outside m_order keep
        // -1.
        m_nodeOfSource[static_cast<std::size_t>(row)] = open[static_cast<std::size_t>(levels - 1)];
    }
    // The groups still open after the last row end at m_order.size().
    close(0, static_cast<int>(m_order.size()));
}

// count is positive for an insertion and negative for a removal. Kept rows before first stay put,
// later ones shift by count, and kept rows inside a removed range are dropped. Example: removing 2
// rows at 5 keeps row 4, drops rows 5 and 6, and moves 9 to 7. With a filter set, the inserted
// rows are kept so they stay visible.
void GridRowModel::sourceRowsChanged(int first, int count) {
    resetWith([&] {
        QSet<int> kept;
        for (int row : std::as_const(m_keptRows)) {
            if (row < first)
                kept.insert(row);
            else if (count > 0 || row >= first - count)
                kept.insert(row + count);
        }
        if (count > 0 && hasFilter()) {
            for (int row = first; row < first + count; ++row)
                kept.insert(row);
        }
        m_keptRows = std::move(kept);
        rebuild();
    });
}

// --- the text filters and searches compare -----------------------------------------------

void GridRowModel::invalidateTextCache() {
    m_textCache.clear();
    m_textCached.clear();
}

// Returns a reference into the cache, valid until the cache is cleared or its vector grows. Each
// column's vectors grow to the source's current row count on demand, and rows out of range get an
// empty static string.
const QString& GridRowModel::foldedText(int column, int sourceRow) const {
    static const QString none;
    if (!m_source || sourceRow < 0 || sourceRow >= m_source->rowCount())
        return none;
    std::vector<QString>& texts = m_textCache[column];
    std::vector<bool>& cached = m_textCached[column];
    const auto size = static_cast<std::size_t>(m_source->rowCount());
    if (texts.size() < size) {
        texts.resize(size);
        cached.resize(size, false);
    }
    const auto row = static_cast<std::size_t>(sourceRow);
    if (!cached[row]) {
        texts[row] = foldForSearch(m_source->data(m_source->index(sourceRow, column)).toString());
        cached[row] = true;
    }
    return texts[row];
}

// --- the model ---------------------------------------------------------------------------

int GridRowModel::rowCount(const QModelIndex& parent) const {
    // The model is a flat table: only the invisible root has rows.
    if (parent.isValid() || !m_source)
        return 0;
    // In pass-through this is the source's count, which covers only rows fetched so far.
    return isPassThrough() ? m_source->rowCount() : static_cast<int>(m_items.size());
}

int GridRowModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || !m_source)
        return 0;
    return m_source->columnCount();
}

QVariant GridRowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !m_source)
        return {};
    const int row = index.row();
    // Group rows answer only the three group roles; every other role, display included, is empty.
    if (isGroupRow(row)) {
        const int node = m_items[static_cast<std::size_t>(row)].group;
        switch (role) {
        case GroupLevelRole:
            return m_nodes[static_cast<std::size_t>(node)].level;
        case GroupTextRole:
            return m_nodes[static_cast<std::size_t>(node)].text;
        case GroupExpandedRole:
            return nodeExpanded(node);
        default:
            return {};
        }
    }
    // A data row answers -1 for the level role, so a view can tell the two kinds of row apart from
    // data alone.
    if (role == GroupLevelRole)
        return -1;
    const int source = sourceRow(row);
    if (source < 0)
        return {};
    return m_source->data(m_source->index(source, index.column()), role);
}

bool GridRowModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || !m_source)
        return false;
    const int source = sourceRow(index.row());
    if (source < 0)
        return false;
    return m_source->setData(m_source->index(source, index.column()), value, role);
}

Qt::ItemFlags GridRowModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || !m_source)
        return Qt::NoItemFlags;
    // Group rows can be selected but take none of the source's flags, such as being editable.
    if (isGroupRow(index.row()))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int source = sourceRow(index.row());
    if (source < 0)
        return Qt::NoItemFlags;
    return m_source->flags(m_source->index(source, index.column()));
}

QVariant GridRowModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && m_source)
        return m_source->headerData(section, orientation, role);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool GridRowModel::canFetchMore(const QModelIndex& parent) const {
    // Incremental fetching happens only in pass-through; every other mode has already fetched all
    // rows in rebuild.
    return !parent.isValid() && m_source && isPassThrough() && m_source->canFetchMore({});
}

void GridRowModel::fetchMore(const QModelIndex& parent) {
    if (canFetchMore(parent))
        m_source->fetchMore({});
}

} // namespace ui
