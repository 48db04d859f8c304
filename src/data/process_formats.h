#pragma once

#include "db/decimal.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

namespace data {

// The number, date and time formats the whole program shows and reads, whatever the
// machine's own settings are: thousands "1.234.567", decimals "0,5", dates "31.12.2024",
// times "23:59:59".

inline constexpr QChar thousandSeparator = u'.';
inline constexpr QChar decimalSeparator = u',';
QString dateFormat(); // "dd.MM.yyyy"
QString timeFormat(); // "HH:mm:ss"

// Makes Turkish (Turkey) the default locale, whose separators are the ones above, so that
// Qt's own number and date texts agree with ours. Called once when the main window is made.
void applyProcessFormats();

QString formatDate(const QDate& date); // empty for no date
QString formatTime(const QTime& time); // empty for no time
// Reads "31.12.2024" (one-digit day and month accepted); an invalid date when it is not one.
QDate parseDate(const QString& text);
// Reads "23:59:59" or "23:59" (one-digit parts accepted); an invalid time when it is not one.
QTime parseTime(const QString& text);

// The exact value with every decimal of its scale, "," before the decimals and no
// grouping: "-1234,50". This is what an editor shows for changing a number.
QString formatDecimalPlain(const db::Decimal& value);

// Reads a number as a user types it here: an optional sign, digits with "." between
// groups of three, "," before the decimals ("-1.234,5", "1234,5", ",5"); blanks around it
// are ignored. No value for anything else ("12.6" is not a number here), or for more
// digits than an exact decimal holds.
std::optional<db::Decimal> parseNumber(const QString& text);

} // namespace data
