#pragma once

#include "import/workbook.h"

#include <QString>

#include <map>
#include <vector>

namespace import {

// A worksheet read row after row from its file. Only the row read last is held; rows the
// file leaves out are empty. Asking for a row before those already passed reads the file
// again from its start.
class StreamedWorksheet : public Worksheet {
public:
    QString cellText(int row, int column) final;
    int lastColumn(int row) final;

protected:
    // Reads the next row present in the file: its number (counted from 1, greater than the
    // one before) and its cells by column, index 0 for column A. False at the end.
    virtual bool readNextRow(int& rowNumber, std::vector<QString>& cells) = 0;
    // Goes back to before the first row.
    virtual void restart() = 0;
    // Called by readNextRow(): the cell of the row it reads (column counted from 1) holds a
    // value that could not be read and reads as empty.
    void markEmptied(int column, const QString& reason);
    bool hasEmptiedMarks() const { return !m_emptiedPending.empty(); }

private:
    void readUpTo(int row);

    int m_rowNumber = 0;         // the row held in m_cells; 0 before the first
    int m_previousRowNumber = 0; // the row present before it: rows between are empty
    bool m_ended = false;
    std::vector<QString> m_cells;
    std::map<int, QString> m_emptiedInRow;   // of the row held, by column
    std::map<int, QString> m_emptiedPending; // of the row being read
};

} // namespace import
