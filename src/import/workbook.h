#pragma once

#include <QString>

#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace import {

// The first worksheet of an open workbook, read cell by cell. Rows are read as a stream:
// only the row last asked for is held, so asking for rows in ascending order (as every
// import does) reads the sheet once; asking for an earlier row reads it again from the top.
// A cell the file holds whose value could not be read, so that it reads as empty: a
// formula saved without its last result, a date that is no date, an entity the XML
// reader would not expand.
struct EmptiedCell {
    int row = 0;
    int column = 0;
    QString reason;
};

class Worksheet {
public:
    virtual ~Worksheet() = default;
    // The cell's value as text, row and column counted from 1 (column 1 is A): a number
    // with "," before its decimals and no grouping (whole numbers with neither fraction nor
    // exponent), a date as dd.MM.yyyy, a text as it stands, an empty or missing cell empty.
    // Throws db::Error naming the file when the sheet cannot be read on.
    virtual QString cellText(int row, int column) = 0;
    // The number of the last column of the row that holds something (0: none), for showing
    // a row whole.
    virtual int lastColumn(int row) = 0;

    // The cells read through cellText() that were read as empty for one of the reasons
    // above, each counted once: how many, and the first few of them.
    int emptiedCount() const { return int(m_emptied.size()); }
    const std::vector<EmptiedCell>& firstEmptied() const { return m_firstEmptied; }
    static constexpr std::size_t namedEmptiedCells = 5;

protected:
    void noteEmptied(int row, int column, const QString& reason);

private:
    std::set<std::pair<int, int>> m_emptied;
    std::vector<EmptiedCell> m_firstEmptied;
};

// "3 hücre boş okundu: B4 (formülün hesaplanmış değeri yok), ..." for a completion message;
// empty when every cell read had its value.
QString emptiedCellsText(const Worksheet& sheet);

// A spreadsheet file opened for reading: .xlsx, .xls, .ods or .csv, told apart by their
// content where the name's suffix could be wrong. Opening throws db::Error with a Turkish
// message naming the file and the cause (missing, locked, not a workbook, damaged).
class Workbook {
public:
    virtual ~Workbook() = default;
    static std::unique_ptr<Workbook> open(const QString& fileName);
    virtual Worksheet& firstWorksheet() = 0;
    QString fileName() const { return m_fileName; }

protected:
    explicit Workbook(QString fileName)
        : m_fileName(std::move(fileName)) {}

private:
    QString m_fileName;
};

} // namespace import
