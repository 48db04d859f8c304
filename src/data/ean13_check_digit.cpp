/*
 * Computes the EAN-13 check digit and appends it to twelve digits.
 */
#include "data/ean13_check_digit.h"

namespace data {

int ean13CheckDigit(QStringView twelveDigits) {
    if (twelveDigits.size() != 12)
        return -1;
    int sum = 0;
    for (qsizetype i = 0; i < 12; ++i) {
        const QChar c = twelveDigits[i];
        if (c < u'0' || c > u'9')
            return -1;
        // Example: 400638133393 weighs to 89, so the check digit is 1.
        sum += (c.unicode() - u'0') * (i % 2 == 0 ? 1 : 3);
    }
    // The outer modulo turns a sum that is already a multiple of ten into 0, not 10.
    return (10 - sum % 10) % 10;
}

QString withEan13CheckDigit(QStringView twelveDigits) {
    const int check = ean13CheckDigit(twelveDigits);
    if (check < 0)
        return {};
    return twelveDigits.toString() + QChar(static_cast<char16_t>(u'0' + check));
}

} // namespace data
