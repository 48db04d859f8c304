#pragma once

#include "db/dataset.h" // dataset_model.h needs the whole class
#include "db/dataset_model.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QSet>

#include <functional>
#include <vector>

namespace ui {

struct GridOrderKey;

// The rows a data grid shows, over the model of its dataset.
//
// Without filter, sort or grouping the rows are the dataset's own, one for one, fetched
// from the cursor as the views scroll: a list of any length opens at once. As soon as a
// filter, a sort or a grouping is set, every row of the dataset is fetched and the rows are
// filtered, sorted and grouped here; group rows then stand between the data rows, and a
// collapsed group hides what lies under it.
//
// Rows the dataset gains while filtered (a row being inserted) are shown whatever the
// filter says, until the filter changes: a user never loses sight of the row being typed.
// A changed value does not move its row; the order is made again when the filter, the
// sort or the grouping changes.
class GridRowModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        GroupLevelRole = Qt::UserRole + 100, // int; -1 on a data row
        GroupTextRole,                       // "Depo : Merkez (12)"
        GroupExpandedRole,                   // bool
    };

    struct GroupColumn {
        int column = -1;
        Qt::SortOrder order = Qt::AscendingOrder;
    };

    explicit GridRowModel(QObject* parent = nullptr);

    void setSourceModel(db::DatasetModel* source);
    db::DatasetModel* sourceModel() const { return m_source; }

    // Case-insensitive contains on the column's display text; an empty text removes the
    // condition.
    void setColumnFilter(int column, const QString& text);
    QString columnFilter(int column) const { return m_filters.value(column); }
    void clearFilters();
    bool hasFilter() const { return !m_filters.isEmpty(); }

    // -1 removes the sort.
    void setSort(int column, Qt::SortOrder order);
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    void setGroupColumns(std::vector<GroupColumn> columns);
    const std::vector<GroupColumn>& groupColumns() const { return m_groupColumns; }

    // Columns that sort and group by the text they show rather than the value they hold
    // (a look-up column holds a key and shows a name).
    void setSortByDisplayText(QSet<int> columns);

    bool isPassThrough() const;

    bool isGroupRow(int row) const;
    int groupLevel(int row) const; // -1 on a data row
    bool isGroupExpanded(int row) const;
    void setGroupExpanded(int row, bool expanded);
    void setAllGroupsExpanded(bool expanded);

    int sourceRow(int row) const; // -1 for a group row or a row out of range
    // The row showing the source row; -1 when filtered out. With `expand`, collapsed
    // groups around it are opened first.
    int rowOfSource(int sourceRow, bool expand);
    // The row showing the source row, or else the collapsed group row hiding it; -1 when
    // filtered out.
    int rowShowing(int sourceRow) const;

    // The data rows as filtered and sorted, collapsed groups included.
    int dataRowCount() const;
    int dataRowSource(int index) const;

    // Every row with every group expanded, in order: a group row as (-1, level, text), a
    // data row as (source row, -1, empty). Fetches nothing: call fetchAll() first.
    using RowVisitor = std::function<void(int sourceRow, int groupLevel, const QString& groupText)>;
    void visitExpanded(const RowVisitor& visit) const;
    int expandedRowCount() const;

    // Fetches every row of the dataset.
    void fetchAll();

    // The display text of a source cell as filters and searches compare it.
    const QString& foldedText(int column, int sourceRow) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    struct Item {
        int source = -1; // data row; -1 for a group row
        int group = -1;  // group node of a group row
    };
    struct GroupNode {
        int level = 0;
        int parent = -1;
        int first = 0; // range in m_order
        int last = 0;  // one past the end
        QString text;
        QString path; // the values from the top group down: identifies the group across rebuilds
    };

    void connectSource();
    void fetchAllSource();
    void rebuild();
    void buildOrder();
    void keepPassingRows(int count);
    std::vector<GridOrderKey> readOrderKeys(int count) const;
    void buildGroups(const std::vector<GridOrderKey>& orderKeys, int count);
    void flatten();
    void flattenNode(int node, std::vector<Item>& out) const;
    int nodeEnd(int node) const; // first node after the subtree of `node`
    void indexItems();
    bool rowPasses(int sourceRow) const;
    void resetWith(const std::function<void()>& change);
    void sourceRowsChanged(int first, int count);
    void invalidateTextCache();
    bool nodeExpanded(int node) const { return m_expanded.contains(m_nodes[node].path); }
    QString groupCaption(int column) const;

    QPointer<db::DatasetModel> m_source;
    std::vector<QMetaObject::Connection> m_sourceConnections;
    QHash<int, QString> m_filters;       // as typed
    QHash<int, QString> m_foldedFilters; // as compared
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    std::vector<GroupColumn> m_groupColumns;
    QSet<int> m_sortByDisplay;
    QSet<int> m_keptRows; // inserted while filtered: shown whatever the filter says

    std::vector<int> m_order;        // filtered and sorted source rows
    std::vector<GroupNode> m_nodes;  // in pre-order
    std::vector<int> m_nodeOfSource; // innermost group of each source row, -1 when none
    std::vector<Item> m_items;       // the rows shown
    std::vector<int> m_itemOfSource;
    QSet<QString> m_expanded;

    mutable QHash<int, std::vector<QString>> m_textCache;
    mutable QHash<int, std::vector<bool>> m_textCached;

    bool m_busy = false;            // our own fetch or rebuild: source signals are ours
    bool m_sourceResetting = false; // between the source's about-to-reset and reset
};

} // namespace ui
