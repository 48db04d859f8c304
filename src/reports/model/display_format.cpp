/*
 * Turns a template value into display text. formatValue picks a money, quantity, custom number or
 * Turkish date rendering from the format's name or prefix. When the value does not suit the format
 * it falls back to plain, which writes numbers with a decimal comma, dates with dots and booleans
 * as Evet or Hayır.
 */
#include "reports/model/display_format.h"

#include "reports/model/expression.h"

#include "data/number_format.h"
#include "db/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

using namespace Qt::StringLiterals;

namespace reports {
namespace {

QString plain(const QVariant& value) {
    if (value.typeId() == qMetaTypeId<db::Decimal>()) {
        return value.value<db::Decimal>().toString(u',');
    }
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Writes up to 15 significant digits and drops trailing zeros, so 1234.50 gives "1234,5";
        // very large values switch to exponent form.
        return QString::number(value.toDouble(), 'g', 15).replace(u'.', u',');
    case QMetaType::QDate:
        return value.toDate().toString(u"dd.MM.yyyy"_s);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(u"dd.MM.yyyy HH:mm:ss"_s);
    case QMetaType::QTime:
        return value.toTime().toString(u"HH:mm:ss"_s);
    case QMetaType::Bool:
        return value.toBool() ? u"Evet"_s : u"Hayır"_s;
    default:
        return value.toString();
    }
}

} // namespace

QString formatValue(const QVariant& value, const QString& format, const NumberSettings& numbers) {
    if (value.isNull() || !value.isValid()) {
        return {};
    }
    if (format.isEmpty()) {
        return plain(value);
    }
    // The number formats apply only to numbers, so a date under "para" or a text under "n:..."
    // reaches plain at the end.
    if (isNumber(value)) {
        if (format == u"para") {
            return data::formatNumber(value,
                                      data::NumberFormat::displayFormatFor(numbers.moneyDecimals));
        }
        if (format == u"miktar") {
            return data::formatNumber(
                value, data::NumberFormat::displayFormatFor(numbers.quantityDecimals));
        }
        if (format.startsWith(u"n:")) {
            return data::formatNumber(value, format.mid(2));
        }
    }
    if (format.startsWith(u"d:")) {
        // The Turkish locale gives month and day names, so "d:MMMM yyyy" on a date writes the
        // month in Turkish.
        const QLocale turkish(QLocale::Turkish);
        if (value.typeId() == QMetaType::QDate) {
            return turkish.toString(value.toDate(), format.mid(2));
        }
        if (value.typeId() == QMetaType::QDateTime) {
            return turkish.toString(value.toDateTime(), format.mid(2));
        }
    }
    return plain(value);
}

} // namespace reports
