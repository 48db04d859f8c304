/*
 * Keeps the program's date, time and number texts the same on every machine. Dates and times go
 * through Qt with fixed patterns. Decimals are turned into text and read back by hand from the
 * integer units and scale of db::Decimal, so the locale plays no part in them.
 */
#include "data/process_formats.h"

#include <QLocale>

#include <cstdint>
#include <limits>

namespace data {

QString dateFormat() {
    return QStringLiteral("dd.MM.yyyy");
}

QString timeFormat() {
    return QStringLiteral("HH:mm:ss");
}

void applyProcessFormats() {
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
}

QString formatDate(const QDate& date) {
    return date.isValid() ? date.toString(dateFormat()) : QString();
}

QString formatTime(const QTime& time) {
    return time.isValid() ? time.toString(timeFormat()) : QString();
}

QDate parseDate(const QString& text) {
    // The one-letter pattern takes one or two digits, so "01.02.2024" and "1.2.2024" read as the
    // same date.
    return QDate::fromString(text.trimmed(), QStringLiteral("d.M.yyyy"));
}

QTime parseTime(const QString& text) {
    const QString trimmed = text.trimmed();
    // The form with seconds is tried first; "23:59" fails it and is then read by the shorter
    // pattern, with seconds set to zero.
    const QTime withSeconds = QTime::fromString(trimmed, QStringLiteral("H:m:s"));
    return withSeconds.isValid() ? withSeconds : QTime::fromString(trimmed, QStringLiteral("H:m"));
}

QString formatDecimalPlain(const db::Decimal& value) {
    const std::int64_t units = value.units();
    // Through unsigned arithmetic so that the most negative value has a magnitude too.
    const std::uint64_t magnitude = units < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(units)
                                              : static_cast<std::uint64_t>(units);
    QString digits = QString::number(magnitude);
    const int scale = value.scale();
    // Example: units -12345, scale 2 gives digits "12345", a comma before the last two, then
    // "-123,45". Units 5, scale 3 is padded to "0005" first, giving "0,005".
    if (scale > 0) {
        if (digits.size() <= scale)
            digits.prepend(QString(scale + 1 - digits.size(), u'0'));
        digits.insert(digits.size() - scale, decimalSeparator);
    } else if (scale < 0 && magnitude != 0) {
        digits.append(QString(-scale, u'0'));
    }
    if (units < 0)
        digits.prepend(u'-');
    return digits;
}

std::optional<db::Decimal> parseNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    // Only one leading sign is taken; a second sign fails as an unexpected character.
    if (i < trimmed.size() && (trimmed.at(i) == u'-' || trimmed.at(i) == u'+')) {
        negative = trimmed.at(i) == u'-';
        ++i;
    }

    QString digits;      // every digit, integer part then decimals
    int scale = 0;       // digits after the decimal separator
    int groupDigits = 0; // digits since the last group separator
    bool grouped = false;
    bool afterDecimal = false;
    for (; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        if (c >= u'0' && c <= u'9') {
            digits.append(c);
            if (afterDecimal)
                ++scale;
            else
                ++groupDigits;
        } else if (c == thousandSeparator && !afterDecimal) {
            // Groups: one to three digits first, then exactly three after each separator.
            if (groupDigits == 0 || groupDigits > 3 || (grouped && groupDigits != 3))
                return std::nullopt;
            grouped = true;
            groupDigits = 0;
        } else if (c == decimalSeparator && !afterDecimal) {
            // The integer part must end in a full group before the decimals: "1.234,5" is read,
            // but "1.23,5" is refused.
            if (grouped && groupDigits != 3)
                return std::nullopt;
            afterDecimal = true;
        } else {
            return std::nullopt;
        }
    }
    // A bare sign or lone separators leave no digits. A grouped integer with no decimals must also
    // end in a full group, so "1.234" is read while "12.6" and "1.23" are not.
    if (digits.isEmpty() || (grouped && !afterDecimal && groupDigits != 3))
        return std::nullopt;

    // Decimals beyond what an exact decimal keeps are accepted only when they are zeros.
    while (scale > db::Decimal::maxScale && digits.endsWith(u'0')) {
        digits.chop(1);
        --scale;
    }
    if (scale > db::Decimal::maxScale)
        return std::nullopt;

    std::uint64_t magnitude = 0;
    constexpr std::uint64_t limit = std::numeric_limits<std::int64_t>::max();
    for (const QChar c : digits) {
        const auto digit = static_cast<std::uint64_t>(c.unicode() - u'0');
        // This tests magnitude * 10 + digit <= limit without computing it, so the accumulation
        // cannot pass the int64 maximum.
        if (magnitude > (limit - digit) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    // The magnitude is at most the int64 maximum here, so both the cast and the negation keep the
    // value.
    const auto units = static_cast<std::int64_t>(magnitude);
    return db::Decimal(negative ? -units : units, scale);
}

} // namespace data
