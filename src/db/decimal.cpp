/*
 * Implements exact decimal arithmetic on a 64-bit unit count and a scale. Intermediate results use
 * a 128-bit integer, and narrow turns them back into 64 bits, throwing std::overflow_error when
 * they do not fit. Addition, subtraction and comparison first bring both operands to the larger
 * scale through aligned. Multiplication adds the scales and division picks one. Rounding, wherever
 * digits are dropped, is half away from zero.
 */
#include "db/decimal.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace db {

namespace {

// A 128-bit integer holds products of two 64-bit unit counts and scale-aligned values without
// wrapping. __extension__ keeps GCC and Clang from warning about the non-standard type.
__extension__ typedef __int128 Wide;

// Only called with n up to 18, which fits in int64 because 10^18 < 2^63.
constexpr std::int64_t pow10(int n) {
    std::int64_t result = 1;
    for (int i = 0; i < n; ++i)
        result *= 10;
    return result;
}

std::int64_t narrow(Wide value) {
    if (value > std::numeric_limits<std::int64_t>::max() ||
        value < std::numeric_limits<std::int64_t>::min())
        throw std::overflow_error("decimal value out of range");
    return static_cast<std::int64_t>(value);
}

// Brings both values to the larger scale so their units can be compared or added.
std::pair<Wide, Wide> aligned(const Decimal& a, const Decimal& b, int* scale) {
    *scale = std::max(a.scale(), b.scale());
    // The 128-bit values can be scaled by up to 10^18 without wrapping; callers narrow or compare
    // them afterwards.
    Wide ua = a.units();
    Wide ub = b.units();
    for (int i = a.scale(); i < *scale; ++i)
        ua *= 10;
    for (int i = b.scale(); i < *scale; ++i)
        ub *= 10;
    return {ua, ub};
}

} // namespace

std::optional<Decimal> Decimal::parse(QStringView text) {
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool negative = false;
    qsizetype pos = 0;
    // At most one leading sign is taken; a second one fails the digit check below.
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        pos = 1;
    }
    Wide units = 0;
    // -1 means no decimal point seen yet; after the point it counts the decimals kept so far.
    int scale = -1;
    int digits = 0;
    for (; pos < text.size(); ++pos) {
        const QChar c = text[pos];
        if (c == u'.' || c == u',') {
            // A second separator of either kind, such as "1.2,3", rejects the text.
            if (scale >= 0)
                return std::nullopt;
            scale = 0;
            continue;
        }
        // isDigit alone would accept non-ASCII digits, which cannot be converted by subtracting
        // '0'.
        if (!c.isDigit() || c.unicode() > u'9')
            return std::nullopt;
        // Decimals past the 18th are ignored without rounding; integer digits are never skipped.
        if (scale >= maxScale)
            continue; // digits beyond what can be kept are dropped
        units = units * 10 + (c.unicode() - u'0');
        // For example, "-12,50" reads 1, 12, then the comma, then 125 and 1250, ending with units
        // 1250, scale 2, negated.
        if (units > std::numeric_limits<std::int64_t>::max())
            return std::nullopt;
        ++digits;
        if (scale >= 0)
            ++scale;
    }
    // Text without any digit, such as "-" or ",", gives no value; "5." gives 5 with scale 0.
    if (digits == 0)
        return std::nullopt;
    // The check above keeps the magnitude within int64 before the sign is applied.
    return Decimal(static_cast<std::int64_t>(negative ? -units : units), std::max(scale, 0));
}

Decimal Decimal::fromDouble(double value, int scale) {
    // For example, 2.5 at scale 0 becomes 3, because std::round rounds halves away from zero.
    const double scaled = std::round(value * static_cast<double>(pow10(scale)));
    // The bound keeps the cast within int64's range and rejects infinities and NaN.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18)
        throw std::overflow_error("decimal value out of range");
    return {static_cast<std::int64_t>(scaled), scale};
}

Decimal Decimal::quotient(const Decimal& a, const Decimal& b, int scale) {
    if (b.isZero())
        throw std::domain_error("division by zero");
    // a/b = (ua / 10^sa) / (ub / 10^sb); scaled by 10^scale, with one extra digit kept for
    // rounding.
    Wide numerator = a.units();
    Wide denominator = b.units();
    // For example, 2 ÷ 3 at scale 2 has shift 3: 2000 / 3 = 666 tenths of the last digit, and (666
    // + 5) / 10 = 67, which is 0.67.
    const int shift = scale + 1 + b.scale() - a.scale();
    for (int i = 0; i < shift; ++i)
        numerator *= 10;
    // A negative shift scales the denominator instead, so the numerator never has to be divided
    // early.
    for (int i = 0; i < -shift; ++i)
        denominator *= 10;
    Wide tenfold = numerator / denominator;
    // Integer division truncates toward zero, so adding or subtracting 5 before dividing by 10
    // rounds half away from zero on both signs.
    const Wide roundedAway = tenfold >= 0 ? (tenfold + 5) / 10 : (tenfold - 5) / 10;
    return {narrow(roundedAway), scale};
}

Decimal Decimal::rescaled(int scale) const {
    if (scale < 0 || scale > maxScale)
        throw std::out_of_range("decimal scale out of range");
    if (scale == m_scale)
        return *this;
    // Adding decimals multiplies exactly, for example 1.2 at scale 3 gives 1200; only a result
    // beyond int64 throws.
    if (scale > m_scale)
        return {narrow(static_cast<Wide>(m_units) * pow10(scale - m_scale)), scale};
    const std::int64_t divisor = pow10(m_scale - scale);
    std::int64_t quotient = m_units / divisor;
    const std::int64_t remainder = m_units % divisor;
    // For example, 1.25 to scale 1: 125 / 10 = 12 with remainder 5, and 5 × 2 ≥ 10 rounds to 13;
    // -1.25 likewise becomes -13.
    if (std::abs(remainder) * 2 >= divisor)
        quotient += m_units < 0 ? -1 : 1;
    return {quotient, scale};
}

Decimal Decimal::normalized() const {
    Decimal result = *this;
    // Zero units strip every decimal and end at scale 0.
    while (result.m_scale > 0 && result.m_units % 10 == 0) {
        result.m_units /= 10;
        --result.m_scale;
    }
    return result;
}

double Decimal::toDouble() const {
    // May lose precision for large unit counts or long scales, because double keeps about 15 to 17
    // significant digits.
    return static_cast<double>(m_units) / static_cast<double>(pow10(m_scale));
}

QString Decimal::toString(QChar decimalPoint) const {
    const bool negative = m_units < 0;
    // Unsigned so that the most negative value prints too.
    const auto magnitude = negative ? 0ULL - static_cast<unsigned long long>(m_units)
                                    : static_cast<unsigned long long>(m_units);
    QString digits = QString::number(magnitude);
    if (m_scale > 0) {
        // Left zeros make at least one digit stand before the point, for example units 5 at scale
        // 3 becomes "0005", then "0.005".
        if (digits.size() <= m_scale)
            digits.prepend(QString(m_scale - digits.size() + 1, u'0'));
        digits.insert(digits.size() - m_scale, decimalPoint);
    }
    if (negative)
        digits.prepend(u'-');
    return digits;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    int scale = 0;
    // Differing scales are aligned first, for example 1.5 + 0.25 adds 150 and 25 at scale 2,
    // giving 1.75.
    const auto [ua, ub] = aligned(a, b, &scale);
    return {narrow(ua + ub), scale};
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    int scale = 0;
    const auto [ua, ub] = aligned(a, b, &scale);
    return {narrow(ua - ub), scale};
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    // The 128-bit product cannot wrap, and the scales add, for example 1.5 × 1.5 is 225 at scale
    // 2.
    Wide units = static_cast<Wide>(a.units()) * b.units();
    int scale = a.scale() + b.scale();
    // Drop decimals beyond what a scale can hold, rounding half away from zero.
    while (scale > Decimal::maxScale ||
           (scale > 0 && (units > std::numeric_limits<std::int64_t>::max() ||
                          units < std::numeric_limits<std::int64_t>::min()))) {
        // Each pass drops one decimal and rounds on that digit's remainder. The sign of the
        // remainder follows the sign of units, so negative values round away from zero too.
        const Wide remainder = units % 10;
        units /= 10;
        if (remainder >= 5)
            ++units;
        else if (remainder <= -5)
            --units;
        --scale;
    }
    // At scale 0 nothing more can be dropped, so a product that is still too large throws here.
    return {narrow(units), scale};
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    int scale = 0;
    // Comparing in 128 bits after alignment never throws, so 1.50 and 1.5 compare as equal.
    const auto [ua, ub] = aligned(a, b, &scale);
    return ua <=> ub;
}

} // namespace db
