#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <optional>

namespace db {

// An exact decimal number: a 64-bit count of units of 10^-scale. Firebird keeps NUMERIC
// columns exactly this way, so values travel from the database to the screen and back
// without ever passing through binary floating point.
class Decimal {
public:
    static constexpr int maxScale = 18;

    constexpr Decimal() = default;
    constexpr Decimal(std::int64_t units, int scale)
        : m_units(units)
        , m_scale(scale) {}
    static constexpr Decimal fromInteger(std::int64_t value) { return {value, 0}; }

    // Accepts an optional sign, digits and one decimal point, written as "." or ",".
    // Blanks around the number are ignored; anything else gives no value.
    static std::optional<Decimal> parse(QStringView text);
    // The nearest decimal with at most `scale` digits after the point.
    static Decimal fromDouble(double value, int scale);

    constexpr std::int64_t units() const { return m_units; }
    constexpr int scale() const { return m_scale; }
    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_units < 0; }

    // The same value with `scale` decimals, rounded half away from zero when digits are
    // dropped. Throws std::overflow_error when the result does not fit.
    Decimal rescaled(int scale) const;
    // Drops trailing zero decimals: 12.6000 becomes 12.6.
    Decimal normalized() const;
    double toDouble() const;
    // Plain text with every decimal of the scale: "-1234.50".
    QString toString(QChar decimalPoint = u'.') const;

    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    // a ÷ b with `scale` decimals, the last one rounded half away from zero. Throws
    // std::domain_error when b is zero.
    static Decimal quotient(const Decimal& a, const Decimal& b, int scale);
    Decimal operator-() const { return {-m_units, m_scale}; }

    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) {
        return (a <=> b) == std::strong_ordering::equal;
    }

private:
    std::int64_t m_units = 0;
    int m_scale = 0;
};

} // namespace db

Q_DECLARE_METATYPE(db::Decimal)
