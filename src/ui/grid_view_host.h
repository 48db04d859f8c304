#pragma once

#include <QAbstractItemDelegate>

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QPainter;

namespace ui {

class GridTableView;

// What the band views of a data grid leave to the grid: keys that cross bands, the
// incremental search, moving on after an editor closes, and the group rows, which span
// all bands.
class GridViewHost {
public:
    virtual ~GridViewHost() = default;

    // True when the grid handled the key; the view handles it otherwise.
    virtual bool viewKeyPress(GridTableView& view, QKeyEvent& event) = 0;
    virtual void viewKeyboardSearch(GridTableView& view, const QString& text) = 0;
    // An editor closed asking for the next or previous cell.
    virtual void viewEditorMoved(GridTableView& view, QAbstractItemDelegate::EndEditHint hint) = 0;
    virtual void viewFocused(GridTableView& view, const QFocusEvent& event) = 0;
    // True when the press was taken (the expander of a group row).
    virtual bool viewMousePress(GridTableView& view, QMouseEvent& event) = 0;
    // True when the double click was taken (on a group row).
    virtual bool viewMouseDoubleClick(GridTableView& view, QMouseEvent& event) = 0;
    virtual void paintGroupRows(GridTableView& view, QPainter& painter) = 0;

protected:
    GridViewHost() = default;
    GridViewHost(const GridViewHost&) = default;
    GridViewHost& operator=(const GridViewHost&) = default;
};

} // namespace ui
