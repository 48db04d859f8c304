/*
 * Turns cell values into the text every reader passes on: numbers with a decimal comma, dates and
 * date serials as day.month.year, and booleans as Turkish words. It also has helpers that
 * recognise date number formats and that name and quote cells in messages. The functions share no
 * state.
 */
#include "import/cell_text.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace import {

namespace {

constexpr int significantDigits = 15;

QString withoutTrailingZeros(QString text) {
    if (!text.contains(u'.'))
        return text;
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

} // namespace

QString numberText(double value) {
    if (!std::isfinite(value))
        return QString::number(value);
    if (value == 0.0)
        return u"0"_s;
    // For example, 0.1 + 0.2 has magnitude -1, so 15 decimals give 0.300000000000000, which is
    // trimmed to 0,3. The number 1234567890123 has magnitude 12, gets 2 decimals and reads
    // 1234567890123.
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    // Decimals that keep 15 significant digits, as the spreadsheet keeps them; the noise
    // of binary fractions (0,30000000000000004) stays out.
    const int decimals = std::clamp(significantDigits - 1 - magnitude, 0, 40);
    QString text = withoutTrailingZeros(QString::number(value, 'f', decimals));
    // A negative value too small for 40 decimals, such as -1e-50, prints as -0.000…, which the
    // trimming leaves as -0.
    if (text == u"-0"_s)
        text = u"0"_s;
    text.replace(u'.', u',');
    return text;
}

QString numberText(QStringView written) {
    bool ok = false;
    // An unreadable text is returned as written, untrimmed.
    const double value = written.trimmed().toDouble(&ok);
    return ok ? numberText(value) : written.toString();
}

QString dateText(const QDate& date) {
    return date.toString(u"dd.MM.yyyy"_s);
}

QString serialDateText(double serial, bool from1904) {
    // Spreadsheets count no dates before their epoch nor after 31.12.9999.
    constexpr double lastSerial = 2958466;
    if (!std::isfinite(serial) || serial < 0 || serial >= lastSerial)
        return {};
    const QDate epoch = from1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    const double days = std::floor(serial);
    const QDate date = epoch.addDays(static_cast<qint64>(days));
    // The fraction of a day is rounded to whole seconds, so 45000.5 gives its day's date followed
    // by 12:00:00. A fraction that rounds up to 86400 seconds moves to the next day with no time.
    const qint64 seconds = std::llround((serial - days) * 86400.0);
    if (seconds == 0)
        return dateText(date);
    if (seconds >= 86400)
        return dateText(date.addDays(1));
    const QTime time = QTime(0, 0).addSecs(static_cast<int>(seconds));
    // In 1904 workbooks serial 0 is itself a date, so only the 1900 count shows a time alone: 0.25
    // reads 06:00:00.
    if (days == 0 && !from1904) // a time of day alone
        return time.toString(u"HH:mm:ss"_s);
    return dateText(date) + u' ' + time.toString(u"HH:mm:ss"_s);
}

QString booleanText(bool value) {
    return value ? u"DOĞRU"_s : u"YANLIŞ"_s;
}

bool isDateFormatCode(QStringView code) {
    // Only the first section decides (positive numbers); quoted text, escaped characters
    // and bracketed colours or locales carry no date letters.
    bool inQuotes = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (inQuotes) {
            inQuotes = c != u'"';
            continue;
        }
        if (c == u'"') {
            inQuotes = true;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            // The character after a backslash, underscore or asterisk is skipped, so it is never
            // read as a date letter.
            ++i;
        } else if (c == u'[') {
            // [h], [mm] and [ss] are elapsed times.
            const qsizetype end = code.indexOf(u']', i);
            if (end < 0)
                return false;
            // Other brackets are passed over whole, so a colour such as [Red] counts for nothing;
            // an unclosed bracket means no date.
            const QChar first = end > i + 1 ? code[i + 1].toLower() : QChar();
            if (first == u'h' || first == u'm' || first == u's')
                return true;
            i = end;
        } else if (c == u';') {
            return false;
        } else {
            const QChar lower = c.toLower();
            // "General" has none of these letters, while "dd.mm.yyyy" answers at its first d.
            if (lower == u'd' || lower == u'm' || lower == u'y' || lower == u'h' || lower == u's')
                return true;
        }
    }
    return false;
}

bool isBuiltInDateFormat(int numberFormatId) {
    return (numberFormatId >= 14 && numberFormatId <= 22) ||
           (numberFormatId >= 27 && numberFormatId <= 36) ||
           (numberFormatId >= 45 && numberFormatId <= 47) ||
           (numberFormatId >= 50 && numberFormatId <= 58);
}

QString columnLetters(int column) {
    QString letters;
    // The letters are a base-26 count with no zero digit. For 28 the rest is 1, giving 'B', and
    // the remaining 1 gives 'A', so the result is "AB". The value 16384 gives "XFD".
    while (column > 0) {
        const int rest = (column - 1) % 26;
        letters.prepend(QChar(u'A' + rest));
        column = (column - 1) / 26;
    }
    return letters;
}

QString shownCell(const QString& text) {
    constexpr qsizetype shownLength = 80;
    return text.size() <= shownLength ? text : text.left(shownLength) + u'…';
}

} // namespace import
