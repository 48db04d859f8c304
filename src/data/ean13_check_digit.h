#pragma once

#include <QString>
#include <QStringView>

namespace data {

// The check digit of an EAN-13 barcode over its first twelve digits: weights 1 and 3
// alternate from the left, and the digit makes the weighted sum a multiple of ten.
// Returns -1 unless `twelveDigits` is exactly twelve digits.
int ean13CheckDigit(QStringView twelveDigits);

// The twelve digits followed by their check digit; empty when they are not twelve digits.
QString withEan13CheckDigit(QStringView twelveDigits);

} // namespace data
