/*
 * Turns the subclass's forward-only row reader into access by row and column. cellText and
 * lastColumn both call readUpTo first, which advances through readNextRow until the wanted row is
 * held or the file ends. When an earlier row is asked for, it restarts from the top instead. Marks
 * of unreadable cells collected while a row is read travel with that row, and reach noteEmptied
 * only when one of that row's cells is asked for.
 */
#include "import/streamed_worksheet.h"

namespace import {

QString StreamedWorksheet::cellText(int row, int column) {
    if (row < 1 || column < 1)
        return {};
    readUpTo(row);
    // A row the file leaves out, or one after the last row present, reads as empty: readUpTo
    // stopped on a later row or at the end.
    if (m_rowNumber != row)
        return {};
    const auto emptied = m_emptiedInRow.find(column);
    if (emptied != m_emptiedInRow.end())
        noteEmptied(row, column, emptied->second);
    const auto index = static_cast<std::size_t>(column - 1);
    return index < m_cells.size() ? m_cells[index] : QString();
}

void StreamedWorksheet::markEmptied(int column, const QString& reason) {
    m_emptiedPending.emplace(column, reason);
}

int StreamedWorksheet::lastColumn(int row) {
    if (row < 1)
        return 0;
    readUpTo(row);
    if (m_rowNumber != row)
        return 0;
    int last = static_cast<int>(m_cells.size());
    while (last > 0 && m_cells[static_cast<std::size_t>(last - 1)].isEmpty())
        --last;
    return last;
}

void StreamedWorksheet::readUpTo(int row) {
    // Asking for the row held or a gap row after it needs no reading. The row before it has
    // already been dropped, so it and anything earlier need a restart.
    if (row <= m_previousRowNumber) {
        restart();
        m_rowNumber = 0;
        m_previousRowNumber = 0;
        m_ended = false;
        m_cells.clear();
        m_emptiedInRow.clear();
    }
    while (!m_ended && m_rowNumber < row) {
        int nextNumber = 0;
        std::vector<QString> nextCells;
        // Cleared before each read so that marks made while reading a row belong only to that row.
        m_emptiedPending.clear();
        if (readNextRow(nextNumber, nextCells)) {
            m_previousRowNumber = m_rowNumber;
            m_rowNumber = nextNumber;
            m_cells.swap(nextCells);
            m_emptiedInRow.swap(m_emptiedPending);
        } else {
            m_ended = true; // the row held stays: rows after it are all empty
        }
    }
}

} // namespace import
