/*
 * Makes random EAN-13 barcodes with a fixed three-digit start, either from a caller's generator or
 * from one shared clock-seeded generator.
 */
#include "data/ean13_generator.h"

#include "data/ean13_check_digit.h"

#include <chrono>

namespace data {

QString randomEan13(std::mt19937& generator) {
    // The nine random digits are drawn from 0 to 8 only.
    std::uniform_int_distribution<int> digit(0, 8);
    // Three fixed digits plus nine drawn ones make exactly twelve, so withEan13CheckDigit never
    // returns empty here.
    QString body = QStringLiteral("869");
    for (int i = 0; i < 9; ++i)
        body.append(QChar(static_cast<char16_t>(u'0' + digit(generator))));
    return withEan13CheckDigit(body);
}

QString randomEan13() {
    // Seeded once from the clock on the first call and reused by later calls.
    static std::mt19937 generator(static_cast<std::mt19937::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    return randomEan13(generator);
}

} // namespace data
