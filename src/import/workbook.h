#pragma once

#include <QString>

#include <memory>

namespace import {

// The first worksheet of an open workbook, read cell by cell. Rows are read as a stream:
// only the row last asked for is held, so asking for rows in ascending order (as every
// import does) reads the sheet once; asking for an earlier row reads it again from the top.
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
};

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
