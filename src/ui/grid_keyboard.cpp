// The keys of a data grid: moving across the bands, Enter and Tab to the next cell, the
// incremental search, Insert and Delete, where the focus goes, and the editor kept shown
// on the current cell.

#include "data/messages.h"
#include "db/error.h"
#include "ui/data_grid.h"
#include "ui/grid_private.h"
#include "ui/grid_row_model.h"
#include "ui/grid_table_view.h"
#include "ui/grid_text_match.h"
#include "ui/message_box_sink.h"

#include <QApplication>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>

#include <algorithm>
#include <cstdlib>

namespace ui {

// False for a column index outside the column list and for every column while there is no dataset
// or it is closed; otherwise the column's own editable flag, so editing can never start on a grid
// with nothing behind it.
bool DataGridPrivate::isColumnEditable(int column) const {
    if (column < 0 || column >= static_cast<int>(columns.size()) || !dataset || !dataset->isOpen())
        return false;
    return columns[static_cast<std::size_t>(column)].editable;
}

// Returns true when the grid has consumed the key, so the view does nothing more with it; false
// hands the key back to the view's default handling.
bool DataGridPrivate::viewKeyPress(GridTableView& view, QKeyEvent& event) {
    const int key = event.key();
    // The keypad flag is dropped so that arrows and Enter on the numeric keypad count as plain
    // keys.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    const QModelIndex current = selection->currentIndex();
    const int row = current.row();
    const int column = current.column();

    // On a group row, Right/+ expand, Left/- collapse and Enter toggles; any other key, or one
    // with modifiers, goes on to the general handling below.
    if (current.isValid() && rows->isGroupRow(row) && plain) {
        switch (key) {
        case Qt::Key_Right:
        case Qt::Key_Plus:
            rows->setGroupExpanded(row, true);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Minus:
            rows->setGroupExpanded(row, false);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            rows->setGroupExpanded(row, !rows->isGroupExpanded(row));
            return true;
        default:
            break;
        }
    }

    switch (key) {
    case Qt::Key_Escape:
        // Esc first empties a running search; only a second Esc cancels an edit or insert in
        // progress.
        if (!searchText.isEmpty()) {
            clearSearch();
            return true;
        }
        if (plain && dataset &&
            (dataset->state() == db::Dataset::State::Edit ||
             dataset->state() == db::Dataset::State::Insert)) {
            dataset->cancel();
            return true;
        }
        return false; // a list screen closes on Esc
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Arrows with modifiers are left to the view.
        if (!plain)
            return false;
        clearSearch();
        // No wrapping: at the last cursor column Right goes nowhere, yet the key is still
        // consumed.
        moveToNextCell(key == Qt::Key_Right, false, false);
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        clearSearch();
        if (modifiers == Qt::ControlModifier && key == Qt::Key_End) {
            // The last row of the list, not only of what has been fetched so far.
            rows->fetchAll();
            setCurrentCell(rows->rowCount() - 1, column, true);
            return true;
        }
        // Ctrl+Home reaches this line and is left to the view.
        if (!plain)
            return false;
        // Plain Home and End go to the first or last column the cursor stops in, in the same row,
        // not to the view's own edge.
        moveToEdgeColumn(key == Qt::Key_End);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Ctrl+Down and Ctrl+Up step to the next or previous row that still starts with the search
        // text, starting one row away so the current match is skipped.
        if (modifiers == Qt::ControlModifier && !searchText.isEmpty()) {
            const bool forward = key == Qt::Key_Down;
            if (!search(searchText, forward ? row + 1 : row - 1, forward))
                QApplication::beep();
            return true;
        }
        // Any other Up or Down ends the search, and the view moves the row.
        clearSearch();
        return false;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        clearSearch();
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!plain)
            return false;
        clearSearch();
        // In this mode Enter behaves like Tab: on to the next cursor column, wrapping to the next
        // data row, with the editor opened.
        if (enterMovesToNextCell) {
            moveToNextCell(true, true, true);
            return true;
        }
        // Otherwise Enter opens the editor on an editable cell; on a read-only cell, or while
        // already editing, it reports the source row as activated.
        if (isColumnEditable(column) && !view.isEditing()) {
            view.startEditing(current);
            return true;
        }
        if (current.isValid())
            emit q.rowActivated(rows->sourceRow(row));
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Only Shift may come with Tab (Backtab arrives with it); Ctrl+Tab and the like go to the
        // view.
        if (modifiers & ~Qt::ShiftModifier)
            return false;
        clearSearch();
        // Tab either walks the cells, wrapping across rows, or leaves the grid for the next widget
        // outside it.
        if (enterMovesToNextCell)
            moveToNextCell(key == Qt::Key_Tab, true, true);
        else
            leaveGrid(key == Qt::Key_Tab);
        return true;
    case Qt::Key_Insert:
        // Insert is consumed even when keyboard inserting is off.
        if (plain && keyboardInsertDelete)
            insertRow();
        return true; // never the view's own meaning
    case Qt::Key_Delete:
        if (plain && keyboardInsertDelete)
            deleteRow();
        return true;
    case Qt::Key_Backspace:
        // Backspace belongs to the search only while there is search text; otherwise it reaches
        // the view or its editor.
        if (searchText.isEmpty())
            return false;
        searchText.chop(1);
        if (searchText.isEmpty())
            clearSearch();
        else
            search(searchText, row, true);
        // Every band repaints, not only the one with the key, since the search state is the
        // grid's.
        for (GridTableView* band : views)
            band->viewport()->update();
        return true;
    case Qt::Key_Space:
        // A space joins a search already running on a read-only column; otherwise the view handles
        // it as usual.
        if (incrementalSearch && plain && !searchText.isEmpty() && !isColumnEditable(column)) {
            viewKeyboardSearch(view, QStringLiteral(" "));
            return true;
        }
        return false;
    default:
        return false;
    }
}

// --- incremental search ------------------------------------------------------------------

void DataGridPrivate::viewKeyboardSearch(GridTableView&, const QString& text) {
    // Control characters (below 0x20) never start or extend a search.
    if (!incrementalSearch || text.isEmpty() || text.at(0).unicode() < 0x20)
        return;
    const QModelIndex current = selection->currentIndex();
    const int column = current.column();
    // In an editable column typed letters go to the editor, not to the search.
    if (column < 0 || isColumnEditable(column))
        return;
    // Typing in another column starts a new search there.
    if (searchColumn != column) {
        searchText.clear();
        searchColumn = column;
    }
    const QString wanted = searchText + text;
    // The search starts at the current row, not the next one, so a longer prefix that still fits
    // that row keeps it: with "AB" found on "ABC", typing "C" stays put. The max covers a missing
    // current cell (row -1).
    if (search(wanted, std::max(current.row(), 0), true))
        searchText = wanted;
    else
        QApplication::beep(); // the letter does not continue any row's text: it is refused
    for (GridTableView* view : views)
        view->viewport()->update();
}

bool DataGridPrivate::search(const QString& text, int fromRow, bool forward) {
    // The search column, once set, wins over the current column.
    const int column = searchColumn >= 0 ? searchColumn : selection->currentIndex().column();
    if (column < 0 || text.isEmpty())
        return false;
    const QString folded = foldForSearch(text);
    const auto matches = [&](int row) {
        const int source = rows->sourceRow(row);
        // A row that maps to no source row never matches.
        return source >= 0 && rows->foldedText(column, source).startsWith(folded);
    };
    const auto found = [&](int row) {
        // The flag is set around the move so code reacting to it can tell that the search moved
        // the row.
        searching = true;
        searchColumn = column;
        setCurrentCell(row, column, false);
        searching = false;
        return true;
    };
    if (forward) {
        // Down to the end of the list, fetching as it goes, then from the top.
        for (int row = std::max(fromRow, 0);; ++row) {
            if (row >= rows->rowCount()) {
                // The forward scan ends once no further rows can be fetched, or a fetch adds none.
                if (!rows->canFetchMore({}))
                    break;
                rows->fetchMore({});
                if (row >= rows->rowCount())
                    break;
            }
            if (matches(row))
                return found(row);
        }
        // Then it wraps round from the top up to, but not including, the start row: from row 5 it
        // checks 5 to the end, then 0 to 4.
        for (int row = 0; row < std::min(fromRow, rows->rowCount()); ++row) {
            if (matches(row))
                return found(row);
        }
        return false;
    }
    // Backward searches do not wrap; from row -1 (Ctrl+Up on the first row) nothing is checked.
    for (int row = std::min(fromRow, rows->rowCount() - 1); row >= 0; --row) {
        if (matches(row))
            return found(row);
    }
    return false;
}

void DataGridPrivate::clearSearch() {
    // Nothing to clear means no repaint.
    if (searchText.isEmpty() && searchColumn < 0)
        return;
    searchText.clear();
    searchColumn = -1;
    for (GridTableView* view : views) {
        // A band may still be null while the grid is being built or torn down.
        if (view)
            view->viewport()->update();
    }
}

// --- moving between cells ----------------------------------------------------------------

void DataGridPrivate::settleOnFocusableColumn(const QModelIndex& current) {
    // A current cell in a column the cursor stops in, or in no column, is left alone.
    if (!current.isValid() || isColumnFocusable(current.column()))
        return;
    const std::vector<int> stops = cursorColumnsInOrder();
    // The stop list falls back to all visible columns when none is focusable, so a first entry
    // that is not focusable means there is no real stop.
    if (stops.empty() || !isColumnFocusable(stops.front()))
        return; // no column stops the cursor: it stays where it was put
    const std::vector<int> order = visibleColumnsInOrder();
    const auto position = [&order](int column) {
        return std::find(order.begin(), order.end(), column) - order.begin();
    };
    const auto here = position(current.column());
    // Distance is counted in visible view order, and ties go to the earlier stop: with A B C D
    // visible, stops A and D and the cursor on C, A is 2 away and D 1, so D wins.
    const auto nearest = std::min_element(stops.begin(), stops.end(), [&](int a, int b) {
        return std::abs(position(a) - here) < std::abs(position(b) - here);
    });
    setCurrentCell(current.row(), *nearest, false);
}

bool DataGridPrivate::moveToNextCell(bool forward, bool wrap, bool openEditor) {
    const std::vector<int> order = cursorColumnsInOrder();
    if (order.empty() || rows->rowCount() == 0)
        return false;
    const QModelIndex current = selection->currentIndex();
    int row = current.isValid() ? current.row() : 0;
    const auto at = std::find(order.begin(), order.end(), current.column());
    // Position -1 when the current column is no stop: forward then lands on the first stop.
    int position = at == order.end() ? -1 : static_cast<int>(at - order.begin());
    int column = -1;
    // With stops {2, 5, 7}, forward from column 5 gives 7; from 7 it wraps to column 2 of the next
    // data row, or fails when wrap is off.
    if (forward && position + 1 < static_cast<int>(order.size())) {
        column = order[static_cast<std::size_t>(position + 1)];
    } else if (!forward && position > 0) {
        column = order[static_cast<std::size_t>(position - 1)];
    } else if (wrap) {
        // On to the next (previous) data row, past group rows.
        int next = row;
        do {
            next += forward ? 1 : -1;
            // Stepping past the fetched rows fetches more, so the walk can reach rows not yet
            // loaded.
            if (forward && next >= rows->rowCount() && rows->canFetchMore({}))
                rows->fetchMore({});
        } while (next >= 0 && next < rows->rowCount() && rows->isGroupRow(next));
        if (next < 0 || next >= rows->rowCount())
            return false;
        row = next;
        column = forward ? order.front() : order.back();
    } else {
        return false;
    }
    setCurrentCell(row, column, true);
    // The editor opens only when the move actually reached the row.
    if (openEditor && isColumnEditable(column) && selection->currentIndex().row() == row)
        viewOfColumn(column)->startEditing(rows->index(row, column));
    return true;
}

void DataGridPrivate::moveToEdgeColumn(bool last) {
    const std::vector<int> order = cursorColumnsInOrder();
    const QModelIndex current = selection->currentIndex();
    if (order.empty() || !current.isValid())
        return;
    setCurrentCell(current.row(), last ? order.back() : order.front(), true);
}

void DataGridPrivate::viewEditorMoved(GridTableView&, QAbstractItemDelegate::EndEditHint hint) {
    // EditNextItem moves forward and any other hint backward; wrapping follows the Enter setting.
    moveToNextCell(hint == QAbstractItemDelegate::EditNextItem, enterMovesToNextCell, true);
}

void DataGridPrivate::viewFocused(GridTableView& view, const QFocusEvent& event) {
    // Focus given to the grid later goes back to the band that last had it.
    q.setFocusProxy(&view);
    // Tabbing into the grid lands on the middle band; the current cell may be in another.
    const QModelIndex current = selection->currentIndex();
    if ((event.reason() == Qt::TabFocusReason || event.reason() == Qt::BacktabFocusReason) &&
        current.isValid()) {
        GridTableView* home = viewOfColumn(current.column());
        if (home != &view && home->isVisible())
            home->setFocus(event.reason());
    }
}

// Walks the focus chain from the grid, skipping its own children, to the first widget outside it
// that takes Tab focus, is enabled, visible and in the same window and has no proxy; it stops when
// the chain ends or comes back to the grid, and the guard bounds the walk.
void DataGridPrivate::leaveGrid(bool forward) {
    QWidget* widget = &q;
    for (int guard = 0; guard < 10000; ++guard) {
        widget = forward ? widget->nextInFocusChain() : widget->previousInFocusChain();
        if (!widget || widget == &q)
            return;
        if (q.isAncestorOf(widget))
            continue;
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() &&
            widget->isVisibleTo(q.window()) && widget->window() == q.window() &&
            !widget->focusProxy()) {
            widget->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

// --- the always-shown editor -------------------------------------------------------------

namespace {

// The cells of the bands: a band view itself or an editor open in it; the header's filter
// row is not among them.
bool inCells(const DataGridPrivate& grid, const QWidget* widget) {
    // A band view counts, and so does anything inside its viewport, such as an editor open there.
    if (!widget)
        return false;
    return std::any_of(grid.views.begin(), grid.views.end(), [widget](const GridTableView* view) {
        return widget == view || view->viewport()->isAncestorOf(widget);
    });
}

} // namespace

void DataGrid::setAlwaysShowEditor(bool enabled) {
    // Turning it off closes no editor already open.
    m_alwaysShowEditor = enabled;
    if (enabled)
        requestEditorOfCurrentCell();
}

void DataGrid::currentCellMoved() {
    // Only a cell move while the grid has focus opens an editor.
    if (m_alwaysShowEditor && d->hasFocus())
        requestEditorOfCurrentCell();
}

void DataGrid::focusMoved(const QWidget* old, const QWidget* now) {
    // Into a band from outside the cells; not back from an editor the user closed with Esc.
    if (!m_alwaysShowEditor || !now || inCells(*d, old))
        return;
    // Only a band view itself counts as the new focus; a move between cells of the bands was
    // already excluded by the test on the old widget.
    if (std::find(d->views.begin(), d->views.end(), now) != d->views.end())
        requestEditorOfCurrentCell();
}

void DataGrid::requestEditorOfCurrentCell() {
    // Requests made within one pass of the event loop collapse into a single queued call.
    if (m_editorRequested)
        return;
    m_editorRequested = true;
    // Dropped with the grid's context object if the grid goes first.
    QMetaObject::invokeMethod(
        &d->context,
        [this] {
            m_editorRequested = false;
            openEditorOfCurrentCell();
        },
        Qt::QueuedConnection);
}

void DataGrid::openEditorOfCurrentCell() {
    // Where the focus has gone meanwhile decides: a button, another field or the filter row
    // keeps it.
    if (!m_alwaysShowEditor || !inCells(*d, QApplication::focusWidget()))
        return;
    const QModelIndex current = d->selection->currentIndex();
    // No editor on a group row, without a current cell, or in a read-only column.
    if (!current.isValid() || d->rows->isGroupRow(current.row()) ||
        !d->isColumnEditable(current.column()))
        return;
    GridTableView* view = d->viewOfColumn(current.column());
    if (!view->isEditing())
        view->startEditing(current);
}

// --- Insert and Delete -------------------------------------------------------------------

void DataGridPrivate::insertRow() {
    // A pending edit must post first; if it fails, nothing is inserted.
    if (!dataset || !dataset->isOpen() || !postPendingEdit())
        return;
    try {
        dataset->insert();
    } catch (const db::Error& error) {
        // A database error is shown in a message box, and the grid stays as it was.
        showErrorBox(error.message());
        return;
    }
    // The cursor goes to the first visible editable column of the new row; with none, it stays
    // where it was.
    for (int column : visibleColumnsInOrder()) {
        if (isColumnEditable(column)) {
            q.focusCell(dataset->currentRow(), columns[static_cast<std::size_t>(column)].field);
            return;
        }
    }
}

void DataGridPrivate::deleteRow() {
    // Nothing to delete on a closed or empty dataset; otherwise the user confirms, and only Yes
    // deletes.
    if (!dataset || !dataset->isOpen() || dataset->isEmpty())
        return;
    const data::MessageAnswer answer =
        data::showMessage({QStringLiteral("Dikkat"), QStringLiteral("Kayıt silinsin mi?"),
                           data::MessageIcon::Warning, data::MessageButtons::YesNo});
    if (answer != data::MessageAnswer::Yes)
        return;
    try {
        dataset->remove();
    } catch (const db::Error& error) {
        showErrorBox(error.message());
    }
}

} // namespace ui
