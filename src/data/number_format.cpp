/*
 * Formats a value with a format string of up to three ";"-separated sections, for positive,
 * negative and zero. A section is built from "0", "#", ".", "," and literal text. The value is
 * first turned into its decimal digits by toDigits, rounded half away from zero on those digits,
 * and laid out by render() following the Section that parseSection built. A double enters only as
 * its shortest exact text. NumberFormat holds a count of decimals within its maximum, derives a
 * display and an edit format from it, and emits changed() when the count changes.
 * applyDecimalsSetting sets that count from a stored column value.
 */
#include "data/number_format.h"

#include "data/process_formats.h"
#include "db/decimal.h"

#include <QLocale>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace data {

namespace {

// A number as its decimal digits, so that rounding for display is exact and has no limit
// of size: 12,6 is "12" and "6", never the double nearest to it.
struct Digits {
    bool negative = false;
    QString integer;  // no leading zeros; empty for zero
    QString fraction; // as many decimals as the value has
};

// Empty parts count as zero, as does "-0.00", so formatNumber drops the sign of a negative zero.
bool isZero(const Digits& digits) {
    const auto allZero = [](const QString& text) {
        for (const QChar c : text) {
            if (c != u'0')
                return false;
        }
        return true;
    };
    return allZero(digits.integer) && allZero(digits.fraction);
}

// From "-1234,50" or "1234.5" (sign, digits, at most one separator).
Digits digitsFromPlain(QString plain) {
    Digits digits;
    if (plain.startsWith(u'-')) {
        digits.negative = true;
        plain.remove(0, 1);
    }
    // The program's decimal separator is tried first, and "." only when that separator is absent.
    // Trailing zeros of the fraction are kept: "-0012.50" gives negative, "12" and "50".
    qsizetype point = plain.indexOf(decimalSeparator);
    if (point < 0)
        point = plain.indexOf(u'.');
    digits.integer = point < 0 ? plain : plain.left(point);
    digits.fraction = point < 0 ? QString() : plain.mid(point + 1);
    qsizetype leadingZeros = 0;
    while (leadingZeros < digits.integer.size() && digits.integer.at(leadingZeros) == u'0')
        ++leadingZeros;
    digits.integer.remove(0, leadingZeros);
    return digits;
}

std::optional<Digits> digitsFromText(const QString& text) {
    std::optional<db::Decimal> parsed = parseNumber(text);
    // Text written by a program rather than typed here ("12.6") has "." before decimals.
    if (!parsed && !text.contains(decimalSeparator) && text.count(u'.') == 1) {
        QString typed = text;
        typed.replace(u'.', decimalSeparator);
        parsed = parseNumber(typed);
    }
    if (!parsed)
        return std::nullopt;
    // The parsed decimal is printed plainly and split again, so every source reaches the same
    // Digits form.
    return digitsFromPlain(formatDecimalPlain(*parsed));
}

std::optional<Digits> toDigits(const QVariant& value) {
    // Null and invalid values, infinities, NaN, unparsable text and other types give nullopt,
    // which formatNumber shows as an empty string.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    const int type = value.metaType().id();
    // Tested before the switch because qMetaTypeId is a runtime value and cannot be a case label.
    if (type == qMetaTypeId<db::Decimal>())
        return digitsFromPlain(formatDecimalPlain(value.value<db::Decimal>()));
    switch (type) {
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::SChar:
        return digitsFromPlain(QString::number(value.toLongLong()));
    // Unsigned types are read apart from signed ones so that a ULongLong above the signed range
    // keeps its digits.
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return digitsFromPlain(QString::number(value.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float: {
        // The shortest text that reads back as the same double: 2.675 rounds as the 2.675
        // that was typed, not as the binary 2.67499999... behind it.
        const double number = value.toDouble();
        if (!std::isfinite(number))
            return std::nullopt;
        // The 'f' form never uses an exponent, so 1e20 comes out as "1" followed by twenty zeros.
        return digitsFromPlain(QString::number(number, 'f', QLocale::FloatingPointShortest));
    }
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return digitsFromText(value.toString());
    default:
        return std::nullopt;
    }
}

// Rounds half away from zero to `decimals` decimals, on the digits themselves.
Digits rounded(Digits digits, int decimals) {
    // Too few decimals are padded with zeros: fraction "5" to 3 decimals becomes "500". render()
    // may strip them again.
    if (digits.fraction.size() <= decimals) {
        digits.fraction.append(QString(decimals - digits.fraction.size(), u'0'));
        return digits;
    }
    // Only the first dropped digit decides. Fraction "2449" to 2 decimals looks at the "4" and
    // keeps "24". The sign is held apart, so rounding works on the magnitude and is half away from
    // zero.
    const bool up = digits.fraction.at(decimals) >= u'5';
    digits.fraction.truncate(decimals);
    if (!up)
        return digits;
    // The carry runs over the integer digits and the kept decimals as one string. For 0.96 to 1
    // decimal, the integer is empty and all is "9". It becomes "0", then gets "1" prepended,
    // giving "10", which splits into integer "1" and fraction "0".
    QString all = digits.integer + digits.fraction;
    qsizetype i = all.size() - 1;
    while (i >= 0 && all.at(i) == u'9') {
        all[i] = u'0';
        --i;
    }
    if (i < 0)
        all.prepend(u'1');
    else
        all[i] = QChar(all.at(i).unicode() + 1);
    digits.integer = all.left(all.size() - decimals);
    digits.fraction = all.right(decimals);
    return digits;
}

// Text of a section standing between digit placeholders, placed by how many placeholders
// lie to its right (integer part) or to its left (decimals).
struct Literal {
    // Key, as the number of placeholders to the literal's right (integer part) or left (decimals).
    qsizetype key = 0;
    QString text;
};

struct Section {
    QString prefix;
    QString suffix;
    std::vector<Literal> integerLiterals;
    std::vector<Literal> fractionLiterals;
    // Placeholders from the first integer "0" to the point: "#0.##" gives 1.
    int minIntegerDigits = 0;
    // The number of decimals the value is rounded to.
    int fractionPlaceholders = 0;
    // Decimals kept even when zero, up to the last "0": "0.0#" gives 1 of 2.
    int minFractionDigits = 0;
    // True when a "," stands anywhere in the section.
    bool grouping = false;
};

enum class TokenKind { Zero, Hash, Point, Comma, Text };

struct Token {
    TokenKind kind;
    QString text;
};

std::vector<Token> tokenize(const QString& section) {
    std::vector<Token> tokens;
    const auto addText = [&tokens](const QString& text) {
        if (!tokens.empty() && tokens.back().kind == TokenKind::Text)
            tokens.back().text += text;
        else
            tokens.push_back({TokenKind::Text, text});
    };
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        // Quoted text runs to the same quote character or to the end of the section, and the
        // quotes are dropped. Every unlisted character, a blank or "-" too, is literal text.
        if (c == u'"' || c == u'\'') {
            qsizetype end = section.indexOf(c, i + 1);
            if (end < 0)
                end = section.size();
            addText(section.mid(i + 1, end - i - 1));
            i = end;
        } else if (c == u'0') {
            tokens.push_back({TokenKind::Zero, {}});
        } else if (c == u'#') {
            tokens.push_back({TokenKind::Hash, {}});
        } else if (c == u'.') {
            tokens.push_back({TokenKind::Point, {}});
        } else if (c == u',') {
            tokens.push_back({TokenKind::Comma, {}});
        } else {
            addText(QString(c));
        }
    }
    return tokens;
}

Section parseSection(const QString& text) {
    const std::vector<Token> tokens = tokenize(text);
    const auto isNumeric = [](const Token& token) {
        return token.kind == TokenKind::Zero || token.kind == TokenKind::Hash ||
               token.kind == TokenKind::Point;
    };
    // The first and last numeric tokens split the section into prefix, body and suffix. With no
    // numeric token at all, the whole section is prefix.
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < static_cast<qsizetype>(tokens.size()); ++i) {
        if (isNumeric(tokens[i])) {
            if (first < 0)
                first = i;
            last = i;
        }
    }

    Section section;
    QString integerPlaceholders; // "0" and "#" in order
    QString fractionPlaceholders;
    std::vector<Literal> integerLiterals; // keyed by placeholders to the left, for now
    bool afterPoint = false;
    for (qsizetype i = 0; i < static_cast<qsizetype>(tokens.size()); ++i) {
        const Token& token = tokens[i];
        // A comma anywhere, even in the prefix or suffix, turns grouping on and is never written
        // itself.
        if (token.kind == TokenKind::Comma) {
            section.grouping = true;
            continue;
        }
        if (first < 0 || i < first) {
            if (token.kind == TokenKind::Text)
                section.prefix += token.text;
            continue;
        }
        if (i > last) {
            if (token.kind == TokenKind::Text)
                section.suffix += token.text;
            continue;
        }
        switch (token.kind) {
        case TokenKind::Zero:
        case TokenKind::Hash: {
            const QChar placeholder = token.kind == TokenKind::Zero ? u'0' : u'#';
            (afterPoint ? fractionPlaceholders : integerPlaceholders).append(placeholder);
            break;
        }
        case TokenKind::Point:
            if (!afterPoint) {
                afterPoint = true;
                break;
            }
            [[fallthrough]]; // a second point is written as it stands
        case TokenKind::Text: {
            const QString literal =
                token.kind == TokenKind::Point ? QStringLiteral(".") : token.text;
            if (afterPoint)
                section.fractionLiterals.push_back({fractionPlaceholders.size(), literal});
            else
                integerLiterals.push_back({integerPlaceholders.size(), literal});
            break;
        }
        case TokenKind::Comma:
            break;
        }
    }
    // Integer digits are aligned from the point, so each key turns from placeholders on the left
    // into placeholders on the right. In "0-00", "-" has 1 placeholder to its left and becomes key
    // 2, so 123 is written "1-23".
    for (Literal& literal : integerLiterals)
        literal.key = integerPlaceholders.size() - literal.key;
    section.integerLiterals = std::move(integerLiterals);
    const qsizetype firstZero = integerPlaceholders.indexOf(u'0');
    section.minIntegerDigits =
        firstZero < 0 ? 0 : static_cast<int>(integerPlaceholders.size() - firstZero);
    section.fractionPlaceholders = static_cast<int>(fractionPlaceholders.size());
    section.minFractionDigits = static_cast<int>(fractionPlaceholders.lastIndexOf(u'0') + 1);
    return section;
}

QString render(const Section& section, const Digits& digits, bool minus) {
    QString integer = digits.integer;
    if (integer.size() < section.minIntegerDigits)
        integer.prepend(QString(section.minIntegerDigits - integer.size(), u'0'));
    QString fraction = digits.fraction;
    // Trailing zeros beyond the minimum are stripped: 1.50 under "0.0#" shows "1.5".
    while (fraction.size() > section.minFractionDigits && fraction.endsWith(u'0'))
        fraction.chop(1);

    QString out;
    if (minus)
        out += u'-';
    out += section.prefix;
    const qsizetype count = integer.size();
    // A literal keyed at or beyond the digit count would have stood before the first digit, so it
    // is written ahead of it: 5 under "#-##" gives "-5".
    for (const Literal& literal : section.integerLiterals) {
        if (literal.key >= count && count > 0)
            out += literal.text;
    }
    for (qsizetype i = 0; i < count; ++i) {
        out += integer.at(i);
        const qsizetype right = count - 1 - i;
        // Grouping follows digit positions from the right: in 1234567 a separator follows the "1"
        // and the "4".
        if (section.grouping && right > 0 && right % 3 == 0)
            out += thousandSeparator;
        for (const Literal& literal : section.integerLiterals) {
            if (literal.key == right)
                out += literal.text;
        }
    }
    // With no integer digits, as 0.5 under "#.0", no digit placed the integer literals, so each is
    // written once here.
    if (count == 0) {
        for (const Literal& literal : section.integerLiterals)
            out += literal.text;
    }
    // No separator is written when no decimals remain, so 12 under "#,0.##" ends without one.
    if (!fraction.isEmpty())
        out += decimalSeparator;
    for (qsizetype j = 0; j < fraction.size(); ++j) {
        for (const Literal& literal : section.fractionLiterals) {
            if (literal.key == j)
                out += literal.text;
        }
        out += fraction.at(j);
    }
    // Fraction literals keyed past the decimals shown are written after them.
    for (const Literal& literal : section.fractionLiterals) {
        if (literal.key >= fraction.size())
            out += literal.text;
    }
    out += section.suffix;
    return out;
}

// Splits at ";" outside quoted text.
QStringList splitSections(const QString& format) {
    QStringList sections{QString()};
    QChar quote;
    for (const QChar c : format) {
        // Quote state toggles only on the same quote character, so a ";" inside quotes stays in
        // its section. The quotes are kept here for tokenize().
        if (quote.isNull() && c == u';') {
            sections.append(QString());
            continue;
        }
        if (c == u'"' || c == u'\'')
            quote = quote.isNull() ? c : (quote == c ? QChar() : quote);
        sections.last().append(c);
    }
    return sections;
}

bool inRange(int decimals, int maxDecimals) {
    return decimals >= 0 && decimals <= maxDecimals;
}

} // namespace

QString formatNumber(const QVariant& value, const QString& format) {
    const std::optional<Digits> digits = toDigits(value);
    if (!digits)
        return {};
    if (format.isEmpty()) {
        // Without a format, the value is written with all its decimals and no grouping, and an
        // empty integer part shows as "0".
        QString plain = digits->integer.isEmpty() ? QStringLiteral("0") : digits->integer;
        if (!digits->fraction.isEmpty())
            plain += decimalSeparator + digits->fraction;
        return digits->negative && !isZero(*digits) ? u'-' + plain : plain;
    }
    const QStringList sections = splitSections(format);
    const auto sectionText = [&sections](qsizetype index) {
        return index < sections.size() ? sections.at(index) : QString();
    };

    const bool negative = digits->negative && !isZero(*digits);
    // An empty or missing second section makes negatives use the first one, with render() adding
    // "-". A section of their own gets no automatic sign.
    const bool ownNegativeSection = negative && !sectionText(1).isEmpty();
    const Section section = parseSection(ownNegativeSection ? sectionText(1) : sections.at(0));
    // Zero is judged after rounding to the chosen section's decimals, so 0.004 under two decimals
    // goes to the zero section.
    const Digits shown = rounded(*digits, section.fractionPlaceholders);
    if (!isZero(shown))
        return render(section, shown, negative && !ownNegativeSection);

    const Section zeroSection =
        parseSection(sectionText(2).isEmpty() ? sections.at(0) : sectionText(2));
    // The zero section renders a fresh zero and never a sign, so -0.004 shows no "-".
    return render(zeroSection, rounded(Digits{}, zeroSection.fractionPlaceholders), false);
}

NumberFormat::NumberFormat(int maxDecimals, int initialDecimals, QObject* parent)
    : QObject(parent)
    , m_maxDecimals(maxDecimals) {
    m_decimals = inRange(initialDecimals, maxDecimals) ? initialDecimals : 0;
    m_displayFormat = displayFormatFor(m_decimals);
    m_editFormat = editFormatFor(m_decimals);
}

bool NumberFormat::setDecimals(int decimals) {
    if (!inRange(decimals, m_maxDecimals))
        return false;
    // An unchanged count succeeds without emitting changed().
    if (decimals == m_decimals)
        return true;
    m_decimals = decimals;
    m_displayFormat = displayFormatFor(decimals);
    m_editFormat = editFormatFor(decimals);
    emit changed();
    return true;
}

QString NumberFormat::format(const QVariant& value) const {
    return formatNumber(value, m_displayFormat);
}

QString NumberFormat::formatForEdit(const QVariant& value) const {
    return formatNumber(value, m_editFormat);
}

QString NumberFormat::displayFormatFor(int decimals) {
    // For 2 decimals this gives ",0.00 ;-,0.00 ": grouping, at least one integer digit, fixed
    // decimals, and a trailing blank in both sections. There is no zero section, so zero uses the
    // first.
    const QString positive =
        decimals > 0 ? QStringLiteral(",0.") + QString(decimals, u'0') : QStringLiteral(",0");
    return positive + QStringLiteral(" ;-") + positive + u' ';
}

QString NumberFormat::editFormatFor(int decimals) {
    // Only the whole-number edit format goes without the trailing blank.
    return decimals > 0 ? displayFormatFor(decimals) : QStringLiteral(",0;-,0");
}

bool applyDecimalsSetting(NumberFormat& format, const QVariant& columnValue) {
    // Stays empty when the value is not a whole number of decimals, in which case the format is
    // left as it was and false is returned.
    std::optional<int> decimals;
    if (!columnValue.isValid() || columnValue.isNull()) {
        decimals = 0;
    } else if (columnValue.metaType().id() == qMetaTypeId<db::Decimal>()) {
        const db::Decimal value = columnValue.value<db::Decimal>();
        // 2.00 stored as units 200 with scale 2 gives unit 100 and whole 2; 2.50 leaves a
        // remainder and is refused. The ±999 bound keeps the int cast in range, and setDecimals
        // applies the real maximum.
        if (value.scale() >= 0 && value.scale() <= db::Decimal::maxScale) {
            std::int64_t unit = 1;
            for (int i = 0; i < value.scale(); ++i)
                unit *= 10;
            const std::int64_t whole = value.units() / unit;
            if (value.units() % unit == 0 && whole > -1000 && whole < 1000)
                decimals = static_cast<int>(whole);
        }
    } else if (columnValue.metaType().id() == QMetaType::Double ||
               columnValue.metaType().id() == QMetaType::Float) {
        const double value = columnValue.toDouble();
        if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1000)
            decimals = static_cast<int>(value);
    } else {
        // Any other type is read as text: empty or blank means 0, "3" means 3, and "3.0" or
        // letters are refused.
        const QString text = columnValue.toString().trimmed();
        if (text.isEmpty()) {
            decimals = 0;
        } else {
            bool ok = false;
            const int value = text.toInt(&ok);
            if (ok)
                decimals = value;
        }
    }
    return decimals && format.setDecimals(*decimals);
}

} // namespace data
