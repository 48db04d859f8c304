#pragma once

#include <QString>
#include <QtGlobal>

class QIODevice;
class QXmlStreamReader;

namespace import {

// A workbook is a file anybody can hand over, and one a few hundred bytes long can ask for
// gigabytes. The readers keep to the limits of the spreadsheet formats themselves and to
// a budget of their own, and refuse the file beyond them instead of trying.
constexpr int maxRows = 1048576;
constexpr int maxColumns = 16384;           // column XFD
constexpr qsizetype maxCellLength = 32767;  // characters of one cell
constexpr qsizetype maxRowLength = 1 << 22; // characters of all the cells of one row
// Characters of all the shared texts of an .xlsx together, and how many there are.
constexpr qsizetype maxSharedTextLength = 1 << 25;
constexpr qsizetype maxSharedTexts = 1 << 22;
// Bytes of XML between one "<" and the next: a cell at its longest, every letter written
// as a character reference, stays well below.
constexpr qint64 maxMarkupRun = 1 << 20;
// Bytes one part of a zip archive may unpack to.
constexpr qint64 maxPartSize = qint64(1) << 30;

// "Satır 17, Kolon 11 (K): " — how a cell is named in the readers' messages; without a
// column (0) the row alone.
QString cellPlaceText(int row, int column);

// Refuses the file: the cell at row and column goes beyond what a workbook may hold.
[[noreturn]] void throwBeyondLimits(const QString& fileName, int row, int column,
                                    const QString& cause);
// The message when a cell's text would pass maxCellLength.
QString cellTooLongCause();

// Why a cell held in the file reads as empty (Worksheet::firstEmptied()).
QString formulaWithoutValue();
QString invalidDate();
QString refusedEntity();

// Throws the Turkish message of an XML part that cannot be read on: the device's own
// message when it failed, else what the XML reader met, with the line; `place` (such as
// "Satır 3, Kolon 2 (B): ") goes before the cause.
[[noreturn]] void throwXmlFailure(const QString& fileName, const QString& part,
                                  const QXmlStreamReader& xml, const QIODevice& device,
                                  const QString& place = {});

} // namespace import
