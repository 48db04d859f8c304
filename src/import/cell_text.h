#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

namespace import {

// How the readers of every format write a cell's value as text.

// A number as the spreadsheet shows it at most: 15 significant digits, "," before the
// decimals, no grouping and never an exponent; a whole number has no fraction, so a
// 13-digit barcode typed as a number reads as its 13 digits.
QString numberText(double value);
// The same from a number written in the file ("1234.5", "1.2E+3"); the text itself when
// it is not a number.
QString numberText(QStringView written);
// A date as dd.MM.yyyy.
QString dateText(const QDate& date);
// A spreadsheet date serial (days since 30.12.1899, or since 1.1.1904 in workbooks that
// count from there) as dd.MM.yyyy, with " HH:mm:ss" when it has a time of day; empty for
// a serial that is no date.
QString serialDateText(double serial, bool from1904);
// "DOĞRU" or "YANLIŞ", as a Turkish spreadsheet shows a boolean.
QString booleanText(bool value);

// Whether a number format code shows a date or time ("dd.mm.yyyy", "[$-41F]d mmmm yy;@")
// and whether a built-in format number is one of the date and time formats.
bool isDateFormatCode(QStringView code);
bool isBuiltInDateFormat(int numberFormatId);

// A cell's text as a message quotes it: at most about 80 characters, a longer one cut
// with "…".
QString shownCell(const QString& text);

// The column's letters: 1 is "A", 27 is "AA"; empty below 1.
QString columnLetters(int column);

} // namespace import
