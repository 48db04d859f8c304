#pragma once

#include <QString>
#include <QVariant>

namespace reports {

// The company's decimals (general settings), which the "para" and "miktar" formats follow.
struct NumberSettings {
    int moneyDecimals = 2;
    int quantityDecimals = 0;
};

// A value as text in a display format of a template object:
//   (empty)     numbers as stored with a decimal comma, dates "dd.MM.yyyy", date and time
//               "dd.MM.yyyy HH:mm:ss", true/false as "Evet"/"Hayır"
//   para        the company's money format (",0.00 ;-,0.00 " for 2 decimals)
//   miktar      the company's quantity format
//   n:FORMAT    a number format string such as ",0.00;-,0.00" (thousands ".", decimals ",")
//   d:FORMAT    a date format such as "dd.MM.yyyy" or "MMMM yyyy" (Turkish names)
// A value that does not suit the format (text under "para") shows unformatted; NULL shows
// empty.
QString formatValue(const QVariant& value, const QString& format, const NumberSettings& numbers);

} // namespace reports
