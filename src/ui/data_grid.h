#pragma once

#include "data/number_format.h"
#include "db/dataset.h"
#include "ui/grid_column.h"
#include "ui/grid_export.h"
#include "ui/layout_store.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QTableView;

namespace ui {

class DataGridPrivate;
class GridRowModel;

// The one data grid of every list: a banded table over a dataset.
//
// The left and right bands stay put while the middle band scrolls sideways; the bands share
// their rows, row heights, selection and vertical scrolling. Rows come from the dataset's
// cursor as the user scrolls, so a list of any length opens at once; a filter, a sort or a
// grouping fetches every row, and so do footer summaries (which the small lists carry).
//
// The grid's current row is the dataset's: moving in the grid moves the dataset, moving
// the dataset moves the grid. Cells are written only through the dataset (edit, setValue,
// post); a move to another row first posts a pending edit.
//
// Keys: arrows, Page Up/Down, Home/End (Ctrl: first/last row) cross the bands; Enter and
// Tab move to the next cell where asked, wrapping to the next row; typing in a read-only
// column searches it (Ctrl+Down/Up: next/previous match, Backspace: one letter back, Esc:
// end the search); F2 or typing opens an editable cell; Esc cancels a cell, then the row's
// pending edit; Insert/Delete insert and delete rows only where allowed. On a group row,
// Right/+ opens and Left/- closes the group.
class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    void setDataset(db::Dataset* dataset); // the grid follows and moves the dataset's current row
    db::Dataset* dataset() const;
    void setColumns(std::vector<GridColumn> columns);
    int columnCount() const; // all columns, hidden included, in their defined order
    const GridColumn& column(int index) const;
    int columnIndex(const QString& field) const; // -1 when absent; letter case ignored
    QString columnCaption(int index) const;      // caption, or the field name
    void setColumnVisible(int index, bool visible);
    bool isColumnVisible(int index) const;
    // Indexes as the user sees them, left to right: the left band, the middle, the right;
    // a hidden column stands where it would show.
    std::vector<int> columnsInViewOrder() const;
    void setColumnBand(int index, GridBand band);
    void setColumnWidth(int index, int width);

    void setFooterSummaries(std::vector<GridSummary> summaries);
    QString footerText(const QString& field) const;

    void setGroupByBoxVisible(bool visible);
    bool isGroupByBoxVisible() const;
    // Grouping by columns, outermost first; the order of each group follows its column.
    void groupByColumn(const QString& field, Qt::SortOrder order = Qt::AscendingOrder);
    void ungroupColumn(const QString& field);
    void clearGrouping();
    QStringList groupedColumns() const;
    void setAllGroupsExpanded(bool expanded);

    void setFilterRowVisible(bool visible);
    bool isFilterRowVisible() const;
    void setFilterText(const QString& field, const QString& text); // case-insensitive contains
    QString filterText(const QString& field) const;
    void clearFilter();
    bool hasFilter() const;
    void setSortingEnabled(bool enabled); // header click sorts (where sortable)
    void sortByColumn(const QString& field, Qt::SortOrder order);
    void clearSorting();
    QString sortField() const; // empty when unsorted
    Qt::SortOrder sortOrder() const;
    void setAlternatingRowColors(bool enabled);
    void setGridLines(GridLines lines);
    void
    setEnterMovesToNextCell(bool enabled);   // Enter/Tab to the next cell, wrapping to the next row
    void setIncrementalSearch(bool enabled); // typing in a read-only column searches it
    QString incrementalSearchText() const;
    void setKeyboardInsertDelete(bool enabled); // false (default): Insert/Delete keys do nothing
    // A cell value the database refuses: by default the row goes back to its old values;
    // kept, the refused value stays in the row, which stays in edit state for the user to
    // correct (the next post of the row tries again).
    void setKeepRefusedEdits(bool enabled);
    // An editable cell shows its editor at once: wherever the current cell moves while the
    // grid has the focus, and when the focus comes into the grid from outside. Esc closes
    // the editor (a second Esc cancels the row) until the current cell moves again.
    void setAlwaysShowEditor(bool enabled);
    bool alwaysShowEditor() const { return m_alwaysShowEditor; }

    void focusCell(int row,
                   const QString& field); // focus the grid on that cell (editor open if editable)
    void commitPendingEdit();             // an open cell editor writes its value to the dataset row
    // The grid's current cell: its row among the rows shown and its column's field.
    int currentRow() const;
    QString currentField() const;

    // Rows as shown: data rows and group rows.
    int rowCount() const;
    bool isGroupRow(int row) const;
    int datasetRow(int row) const; // -1 for a group row
    QString displayText(int row, const QString& field) const;

    QByteArray saveLayout() const; // visibility, order, band, width, sorting, grouping
    bool restoreLayout(const QByteArray& layout); // unknown columns ignored, missing ones untouched

    QTableView* view(GridBand band) const; // for callers and tests
    QWidget* filterEditor(const QString& field) const;
    GridRowModel& rowModel() const;

signals:
    // Double click, or Enter on a read-only cell when Enter does not move on; the dataset
    // row (which is the dataset's current row by then).
    void rowActivated(int row);

private:
    friend class DataGridPrivate;
    // The always-shown editor (grid_keyboard.cpp): asked for when the current cell moves or
    // the focus moves, opened once the event that moved it is done - a move that also gives
    // a band the focus would otherwise take the focus from the editor just opened.
    void currentCellMoved();
    void focusMoved(const QWidget* old, const QWidget* now);
    void requestEditorOfCurrentCell();
    void openEditorOfCurrentCell();

    std::unique_ptr<DataGridPrivate> d;
    bool m_alwaysShowEditor = false;
    bool m_editorRequested = false;
};

} // namespace ui
