/*
 * Orders the values of grid columns for sorting. compareGridValues puts empty values first. It
 * compares two exact numbers as decimals and a mix with floating values as doubles. Otherwise it
 * goes by a's type: dates, times, date-times and booleans compare as such, and anything else
 * compares by its string form. GridOrderKey::compare takes two row indices into its per-row
 * vectors and uses the collation keys for a text column, or compareGridValues otherwise.
 * turkishCollator builds one shared case-insensitive collator on first use.
 */
#include "ui/grid_value_order.h"

#include "db/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

namespace ui {

namespace {

bool isNullValue(const QVariant& value) {
    return !value.isValid() || value.isNull();
}

std::optional<db::Decimal> exactNumber(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<db::Decimal>())
        return value.value<db::Decimal>();
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return db::Decimal::fromInteger(value.toLongLong());
    default:
        return std::nullopt;
    }
}

int sign(auto ordering) {
    return ordering < 0 ? -1 : (ordering > 0 ? 1 : 0);
}

template <typename T> int ordered(const T& x, const T& y) {
    return x < y ? -1 : (y < x ? 1 : 0);
}

} // namespace

int compareGridValues(const QVariant& a, const QVariant& b) {
    const bool aNull = isNullValue(a);
    const bool bNull = isNullValue(b);
    // Two empty values are equal, and an empty value comes before any other.
    if (aNull || bNull)
        return aNull == bNull ? 0 : (aNull ? -1 : 1);
    const auto da = exactNumber(a);
    const auto dbv = exactNumber(b);
    if (da && dbv)
        return sign(*da <=> *dbv);
    const auto isFloating = [](const QVariant& v) {
        return v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float;
    };
    // Example: Int 3 against Double 2.5 compares 3.0 with 2.5 and returns 1.
    if ((da || isFloating(a)) && (dbv || isFloating(b))) {
        const double x = da ? da->toDouble() : a.toDouble();
        const double y = dbv ? dbv->toDouble() : b.toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    // Only a's type picks the comparison; b is converted to that type.
    switch (a.metaType().id()) {
    case QMetaType::QDate:
        return ordered(a.toDate(), b.toDate());
    case QMetaType::QTime:
        return ordered(a.toTime(), b.toTime());
    case QMetaType::QDateTime:
        return ordered(a.toDateTime(), b.toDateTime());
    case QMetaType::Bool:
        // false comes before true.
        return int(a.toBool()) - int(b.toBool());
    default:
        return QString::compare(a.toString(), b.toString());
    }
}

int GridOrderKey::compare(int a, int b) const {
    if (text) {
        const auto& x = textKeys[static_cast<std::size_t>(a)];
        const auto& y = textKeys[static_cast<std::size_t>(b)];
        // A row without a text key comes before one with a key, and two rows without keys are
        // equal.
        if (!x || !y)
            return bool(x) == bool(y) ? 0 : (x ? 1 : -1);
        return sign(x->compare(*y));
    }
    return compareGridValues(values[static_cast<std::size_t>(a)],
                             values[static_cast<std::size_t>(b)]);
}

QCollator& turkishCollator() {
    static QCollator collator = [] {
        QCollator c{QLocale(QLocale::Turkish, QLocale::Turkey)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

} // namespace ui
