#pragma once

#include "ui/grid_column.h"
#include "ui/grid_view_host.h"

#include <QHash>
#include <QModelIndex>
#include <QObject>
#include <QPointer>

#include <array>
#include <optional>
#include <vector>

class QFrame;
class QItemSelectionModel;
class QLabel;
class QScrollBar;

namespace db {
class Dataset;
class DatasetModel;
enum class FieldType;
} // namespace db

namespace ui {

class DataGrid;
class GridFooter;
class GridGroupBox;
class GridHeaderView;
class GridItemDelegate;
class GridLookupCache;
class GridRowModel;
class GridTableView;

// The inside of a DataGrid: three band views over one row model and one selection, their
// headers and footers, the group box and the shared scroll bars, and the state the
// screens set. The member functions are spread over the grid_*.cpp files by topic.
class DataGridPrivate : public GridViewHost {
public:
    explicit DataGridPrivate(DataGrid& grid);
    ~DataGridPrivate() override;
    DataGridPrivate(const DataGridPrivate&) = delete;
    DataGridPrivate& operator=(const DataGridPrivate&) = delete;

    static constexpr std::size_t bandCount = 3;
    // The line between a fixed band and the middle one.
    static constexpr int bandEdgeWidth = 2;
    static std::size_t bandIndex(GridBand band) { return static_cast<std::size_t>(band); }

    // --- construction (grid_construction.cpp) and the dataset (data_grid.cpp) ---
    void buildWidgets();
    void buildBand(GridBand band, QFrame& body);
    void shareSelection();
    void buildScrollBars(QFrame& body);
    void buildGroupBox();
    void layOut(QFrame& body);
    void bindDataset(db::Dataset* dataset);
    void followDataset(int datasetRow);          // the dataset moved: so does the grid
    void followGrid(const QModelIndex& current); // the grid moved: so does the dataset
    void restoreCurrentAfterReset();
    bool postPendingEdit();
    GridTableView* viewOfColumn(int column) const;
    GridTableView* focusedView() const;
    bool hasFocus() const;
    void setCurrentCell(int row, int column, bool giveFocus);

    // --- columns, bands and the views (grid_columns.cpp) ---
    void buildSourceColumns();
    void applyColumns();
    void applyBandWidths();
    void syncOrderFromHeader(GridBand band);
    void columnResized(int column, int size);
    std::vector<int> visibleColumnsInOrder() const;
    Qt::Alignment alignmentOf(int column) const;
    std::optional<db::FieldType> fieldTypeOf(int column) const;
    void syncSortIndicators();
    void headerClicked(GridBand band, int column);
    void setBand(int column, GridBand band);
    void showHeaderMenu(GridBand band, const QPoint& pos);
    void applyGrouping();
    void groupBy(int column, int position, std::optional<Qt::SortOrder> order = std::nullopt);
    void ungroup(int position);
    const GridLookupCache* lookupOf(int column) const;

    // --- keyboard, incremental search, editing moves (grid_keyboard.cpp) ---
    bool viewKeyPress(GridTableView& view, QKeyEvent& event) override;
    void viewKeyboardSearch(GridTableView& view, const QString& text) override;
    void viewEditorMoved(GridTableView& view, QAbstractItemDelegate::EndEditHint hint) override;
    void viewFocused(GridTableView& view, const QFocusEvent& event) override;
    bool moveToNextCell(bool forward, bool wrap, bool openEditor);
    void moveToEdgeColumn(bool last);
    bool search(const QString& text, int fromRow, bool forward);
    void clearSearch();
    void leaveGrid(bool forward);
    bool isColumnEditable(int column) const;
    // Whether the cursor stops in the column; a column not (yet) defined takes it.
    bool isColumnFocusable(int column) const;
    // The visible columns the cursor stops in, in view order (all visible ones when no
    // column is focusable).
    std::vector<int> cursorColumnsInOrder() const;
    // A click or a program that made a column the cursor passes over current: on to the
    // nearest column it stops in, in the same row.
    void settleOnFocusableColumn(const QModelIndex& current);
    void insertRow();
    void deleteRow();

    // --- group rows (grid_group_rows.cpp) ---
    bool viewMousePress(GridTableView& view, QMouseEvent& event) override;
    bool viewMouseDoubleClick(GridTableView& view, QMouseEvent& event) override;
    void paintGroupRows(GridTableView& view, QPainter& painter) override;
    QRect expanderRect(GridTableView& view, int row) const;
    void groupDragMoved(int column, const QPoint& globalPos);
    void groupDragDropped(int column, const QPoint& globalPos);
    void groupDragEnded();

    // --- footer summaries (grid_summaries.cpp) ---
    void summariesChanged();
    QString summaryText(int column) const;
    void computeSummaries() const;
    void updateFooters();

    DataGrid& q;
    QPointer<db::Dataset> dataset;
    db::DatasetModel* source = nullptr; // child of the grid; replaced with the dataset
    GridRowModel* rows = nullptr;
    QItemSelectionModel* selection = nullptr;
    std::array<GridItemDelegate*, bandCount> delegates{}; // one per view: an editor belongs to one
    std::array<GridTableView*, bandCount> views{};
    std::array<GridHeaderView*, bandCount> headers{};
    std::array<GridFooter*, bandCount> footers{};
    std::array<QFrame*, bandCount> bandLines{}; // beside the fixed bands; none in the middle
    GridGroupBox* groupBox = nullptr;
    QScrollBar* verticalBar = nullptr;
    QScrollBar* horizontalBar = nullptr;
    QLabel* dragIndicator = nullptr;

    std::vector<GridColumn> columns;
    std::array<std::vector<int>, bandCount> bandOrder; // columns of each band, left to right
    std::vector<GridLookupCache*> lookups;             // per column; null without a look-up
    std::vector<QMetaObject::Connection> columnConnections;
    std::vector<QMetaObject::Connection> datasetConnections;
    std::vector<int> groupedColumns;
    std::vector<Qt::SortOrder> groupOrders;

    std::vector<GridSummary> summaries;
    mutable bool summariesDirty = true;
    mutable QHash<int, QString> summaryTexts;

    bool sortingEnabled = false;
    bool enterMovesToNextCell = false;
    bool keepRefusedEdits = false;
    bool incrementalSearch = false;
    bool keyboardInsertDelete = false;
    bool groupBoxVisible = false;
    bool filterRowVisible = false;
    GridLines gridLines = GridLines::Both;

    bool following = false;       // the grid and the dataset are being brought together
    bool applyingColumns = false; // our own changes of the headers are no user's
    bool searching = false;       // the search itself moves the current row
    bool columnsApplied = false;  // the headers know the columns (they need the model's columns)
    QString searchText;
    int searchColumn = -1;

    // The receiver of every connection that calls back in here. Declared last, it goes
    // first: while the grid's children are torn down (and focus moves, models reset) no
    // signal reaches a half-destroyed grid.
    QObject context;
};

} // namespace ui
