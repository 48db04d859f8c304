#include "data/ean13_generator.h"

#include "data/ean13_check_digit.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace {

// Checks one generated code for every property a label printer and the barcode reader
// rely on; returns a description of the first fault.
::testing::AssertionResult wellFormed(const QString& code) {
    if (code.size() != 13)
        return ::testing::AssertionFailure() << code.toStdString() << " has not 13 characters";
    for (const QChar c : code)
        if (c < u'0' || c > u'9')
            return ::testing::AssertionFailure() << code.toStdString() << " is not all digits";
    if (!code.startsWith(QStringLiteral("869")))
        return ::testing::AssertionFailure() << code.toStdString() << " does not begin with 869";
    if (code.mid(3, 9).contains(u'9'))
        return ::testing::AssertionFailure() << code.toStdString() << " has a 9 in its random part";
    if (data::ean13CheckDigit(QStringView(code).left(12)) != code.at(12).digitValue())
        return ::testing::AssertionFailure() << code.toStdString() << " has a wrong check digit";
    return ::testing::AssertionSuccess();
}

TEST(Ean13Generator, EveryDrawIsAWellFormedCode) {
    std::mt19937 generator(20240315);
    for (int i = 0; i < 5000; ++i)
        ASSERT_TRUE(wellFormed(data::randomEan13(generator)));
}

TEST(Ean13Generator, RandomDigitsCoverZeroToEightInEveryPosition) {
    // A generator that dropped a digit or left a position fixed would still pass the
    // format check above.
    std::mt19937 generator(7);
    std::array<std::set<int>, 9> seen;
    for (int i = 0; i < 2000; ++i) {
        const QString code = data::randomEan13(generator);
        for (int position = 0; position < 9; ++position)
            seen[static_cast<std::size_t>(position)].insert(code.at(3 + position).digitValue());
    }
    for (const std::set<int>& digits : seen)
        EXPECT_EQ(digits, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(Ean13Generator, SameSeedSameCodesAndTheProgramSourceVaries) {
    std::mt19937 first(42);
    std::mt19937 second(42);
    EXPECT_EQ(data::randomEan13(first), data::randomEan13(second));

    std::set<QString> codes;
    for (int i = 0; i < 50; ++i) {
        const QString code = data::randomEan13();
        ASSERT_TRUE(wellFormed(code));
        codes.insert(code);
    }
    // 9^9 possible codes: fifty draws of one source repeat only if it is stuck.
    EXPECT_GT(codes.size(), 45u);
}

} // namespace
