#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

namespace data {

// One of the two shared number formats: money (up to 6 decimals) and quantities (up to 4).
// Every grid column and editor that shows such a value refers to one of them and redraws
// on changed(), so a changed company setting reaches every screen at once.
//
// The decimals, the display format and the edit format always change together, from one
// table of format strings (",0.00 ;-,0.00 " for 2 decimals). Formatting rounds a copy of
// the value to the decimals shown, half away from zero; the value itself is never changed.
class NumberFormat : public QObject {
    Q_OBJECT
public:
    static constexpr int moneyMaxDecimals = 6;
    static constexpr int quantityMaxDecimals = 4;

    // `initialDecimals` outside 0..maxDecimals starts at 0.
    NumberFormat(int maxDecimals, int initialDecimals, QObject* parent = nullptr);

    int maxDecimals() const { return m_maxDecimals; }
    int decimals() const { return m_decimals; }
    QString displayFormat() const { return m_displayFormat; }
    QString editFormat() const { return m_editFormat; }

    // Sets the decimals with their two format strings and emits changed() when anything
    // changed. A value outside 0..maxDecimals changes nothing and gives false.
    bool setDecimals(int decimals);

    // The value as shown (display format) and as shown while being edited (edit format).
    // Values may be db::Decimal, integers, doubles or numeric text; NULL and text that is
    // not a number give an empty text.
    QString format(const QVariant& value) const;
    QString formatForEdit(const QVariant& value) const;

    static QString displayFormatFor(int decimals);
    static QString editFormatFor(int decimals);

signals:
    void changed();

private:
    int m_maxDecimals;
    int m_decimals = 0;
    QString m_displayFormat;
    QString m_editFormat;
};

// Applies a decimals column of the settings row (PARA_ONDALIK, MIKTAR_ONDALIK): NULL or
// empty reads as 0; a whole number within 0..maxDecimals is applied; anything else -
// negative, too large, a fraction, text that is not a whole number - leaves the format as
// it was, so a hand-edited settings row can never break the screens. True when applied.
bool applyDecimalsSetting(NumberFormat& format, const QVariant& columnValue);

// Formats a value with a format string in the manner of the screens' number formats:
// sections split by ";" (zero and positive; negative; zero), "0" a digit always written,
// "#" a digit written when significant, "." the place of the decimal separator, "," in a
// section groups thousands, text in quotes and any other character written as it stands.
// The negative section carries its own "-"; without one the first section is used with a
// leading "-". Thousands are separated by "." and decimals by ",". The section is chosen
// after rounding, so a value rounding to zero shows without a sign.
QString formatNumber(const QVariant& value, const QString& format);

} // namespace data
