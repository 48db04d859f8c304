/*
 * Compares and converts field values in a way that treats integers, Decimals and numeric text as
 * one number space. sameValue decides equality per type family in a fixed order. coerceForField
 * turns a value into what a field of the given FieldType stores and throws db::Error on unreadable
 * numbers.
 */
#include "db/value_compare.h"

#include "db/decimal.h"
#include "db/error.h"
#include "db/field.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <optional>

namespace db {

namespace {

// Bool, Char and Double are not counted as integral.
bool isIntegral(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return true;
    default:
        return false;
    }
}

bool isDecimal(const QVariant& v) {
    return v.metaType() == QMetaType::fromType<Decimal>();
}

// Returns nothing for a Double, a Bool or text that Decimal::parse refuses.
std::optional<Decimal> asDecimal(const QVariant& v) {
    if (isDecimal(v))
        return v.value<Decimal>();
    if (isIntegral(v))
        return Decimal::fromInteger(v.toLongLong());
    if (v.metaType().id() == QMetaType::QString)
        return Decimal::parse(v.toString());
    return std::nullopt;
}

} // namespace

bool sameValue(const QVariant& a, const QVariant& b, bool caseInsensitive) {
    // A null value equals only another null value.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    const bool aNumeric = isDecimal(a) || isIntegral(a);
    const bool bNumeric = isDecimal(b) || isIntegral(b);
    // When either side is an integer or a Decimal, both sides must convert to a Decimal. Int 5
    // equals the text "5" when the text parses. A Double against an integer compares unequal,
    // because asDecimal gives nothing for a Double.
    if (aNumeric || bNumeric) {
        const auto da = asDecimal(a);
        const auto db = asDecimal(b);
        if (da && db)
            return *da == *db;
        return false;
    }
    // This branch is reached only when neither side is integral or Decimal.
    if (a.metaType().id() == QMetaType::Double || b.metaType().id() == QMetaType::Double)
        return a.toDouble() == b.toDouble();
    if (a.metaType().id() == QMetaType::QString || b.metaType().id() == QMetaType::QString)
        return a.toString().compare(b.toString(),
                                    caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
    return a == b;
}

QVariant coerceForField(const QVariant& value, int fieldType, int scale, const QString& fieldName) {
    // A null value stays null for every field type.
    if (value.isNull())
        return {};
    const auto type = static_cast<FieldType>(fieldType);
    const bool isText = value.metaType().id() == QMetaType::QString;
    const auto notANumber = [&] {
        return Error(QStringLiteral("'%1' %2 alanı için geçerli bir sayı değil.")
                         .arg(value.toString(), fieldName));
    };
    switch (type) {
    case FieldType::Decimal: {
        // Blank text clears a NUMERIC field instead of throwing.
        if (isText && value.toString().trimmed().isEmpty())
            return {};
        std::optional<Decimal> decimal;
        if (value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float)
            decimal = Decimal::fromDouble(value.toDouble(), scale);
        else
            decimal = asDecimal(value);
        if (!decimal)
            throw notANumber();
        // Rescaling gives every result the field's scale.
        return QVariant::fromValue(decimal->rescaled(scale));
    }
    case FieldType::Integer: {
        if (isText) {
            const QString text = value.toString().trimmed();
            if (text.isEmpty())
                return {};
            bool ok = false;
            // " 42 " gives 42. "4.2" fails and throws.
            const qlonglong number = text.toLongLong(&ok);
            if (!ok)
                throw notANumber();
            return number;
        }
        if (isDecimal(value)) {
            const Decimal d = value.value<Decimal>();
            // A Decimal of 12.0 normalizes to scale 0 and gives 12. A Decimal of 12.5 throws.
            if (d.normalized().scale() != 0)
                throw notANumber();
            return static_cast<qlonglong>(d.rescaled(0).units());
        }
        if (value.metaType().id() == QMetaType::Bool)
            return value.toBool() ? 1LL : 0LL;
        return value.toLongLong();
    }
    case FieldType::Float:
        if (isDecimal(value))
            return value.value<Decimal>().toDouble();
        if (isText) {
            const auto decimal = Decimal::parse(value.toString());
            if (!decimal)
                throw notANumber();
            return decimal->toDouble();
        }
        return value.toDouble();
    case FieldType::Text:
    case FieldType::TextBlob:
        if (isDecimal(value))
            return value.value<Decimal>().toString();
        return value.toString();
    default:
        // Other field types get the value unchanged.
        return value;
    }
}

} // namespace db
