/*
 * Tests the process-wide formatting rules in data. Dates are written as dd.MM.yyyy and times as
 * HH:mm:ss, and both are parsed back. The Turkish locale is installed as the default. db::Decimal
 * numbers are written and read with a comma as the decimal separator and dots only as thousands
 * grouping.
 */
#include "data/process_formats.h"
#include "support/text.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace {

using test::q;

TEST(ProcessFormatsTest, DatesAndTimesUseDotsAndColonsWithLeadingZeros) {
    EXPECT_EQ(data::formatDate(QDate(2024, 3, 5)), q("05.03.2024"));
    // Years below 1000 are padded to four digits.
    EXPECT_EQ(data::formatDate(QDate(999, 12, 31)), q("31.12.0999"));
    EXPECT_EQ(data::formatTime(QTime(7, 5, 9)), q("07:05:09"));
    EXPECT_EQ(data::formatTime(QTime(23, 59, 59)), q("23:59:59"));
    // An invalid date or time gives an empty string.
    EXPECT_EQ(data::formatDate(QDate()), QString());
    EXPECT_EQ(data::formatTime(QTime()), QString());
}

TEST(ProcessFormatsTest, ParsesDatesAndTimesAsTheyAreShown) {
    EXPECT_EQ(data::parseDate(q("05.03.2024")), QDate(2024, 3, 5));
    EXPECT_EQ(data::parseDate(q(" 5.3.2024 ")), QDate(2024, 3, 5));
    EXPECT_EQ(data::parseDate(q("29.02.2024")), QDate(2024, 2, 29));
    // Rejected: impossible calendar days, other separators and two-digit years; padding and
    // surrounding spaces are optional.
    for (const char* wrong : {"", "31.02.2024", "29.02.2023", "2024-03-05", "03/05/2024", "5.3.24"})
        EXPECT_FALSE(data::parseDate(q(wrong)).isValid()) << wrong;

    EXPECT_EQ(data::parseTime(q("07:05:09")), QTime(7, 5, 9));
    EXPECT_EQ(data::parseTime(q("7:05")), QTime(7, 5));
    // Hours run 0 to 23 and minutes 0 to 59; seconds may be left out.
    for (const char* wrong : {"", "24:00:00", "12:60", "12.30", "ab:cd"})
        EXPECT_FALSE(data::parseTime(q(wrong)).isValid()) << wrong;
}

TEST(ProcessFormatsTest, TurkishLocaleBecomesTheDefault) {
    // applyProcessFormats changes the default QLocale for the whole process, so the previous one
    // is kept and restored at the end; failing EXPECTs do not stop the test before that.
    const QLocale previous;
    data::applyProcessFormats();
    const QLocale locale;
    EXPECT_EQ(locale.groupSeparator(), q("."));
    EXPECT_EQ(locale.decimalPoint(), q(","));
    EXPECT_EQ(locale.toString(1234567.5, 'f', 2), q("1.234.567,50"));
    EXPECT_EQ(data::thousandSeparator, u'.');
    EXPECT_EQ(data::decimalSeparator, u',');
    QLocale::setDefault(previous);
}

struct PlainCase {
    std::int64_t units;
    int scale;
    const char* text;
};

class PlainDecimalTest : public ::testing::TestWithParam<PlainCase> {};

// Plain output has no grouping, a leading zero before the comma and no comma at scale 0, and it
// prints the most negative int64 in full.
TEST_P(PlainDecimalTest, WritesEveryDecimalWithACommaAndNoGrouping) {
    const PlainCase& c = GetParam();
    EXPECT_EQ(data::formatDecimalPlain(db::Decimal(c.units, c.scale)), q(c.text));
}

INSTANTIATE_TEST_SUITE_P(Cases, PlainDecimalTest,
                         ::testing::Values(PlainCase{-123450, 2, "-1234,50"},
                                           PlainCase{5, 3, "0,005"}, PlainCase{-5, 3, "-0,005"},
                                           PlainCase{0, 2, "0,00"}, PlainCase{7, 0, "7"},
                                           PlainCase{126, 1, "12,6"},
                                           PlainCase{std::numeric_limits<std::int64_t>::min(), 0,
                                                     "-9223372036854775808"}));

struct ParseCase {
    const char* text;
    std::optional<std::pair<std::int64_t, int>> value; // units and scale
};

class ParseNumberTest : public ::testing::TestWithParam<ParseCase> {};

// Units and scale are compared separately, so 12,6 must give 126 at scale 1, not an equal value at
// another scale.
TEST_P(ParseNumberTest, ReadsNumbersAsTheyAreTypedHere) {
    const ParseCase& c = GetParam();
    const std::optional<db::Decimal> parsed = data::parseNumber(q(c.text));
    ASSERT_EQ(parsed.has_value(), c.value.has_value()) << c.text;
    if (parsed) {
        EXPECT_EQ(parsed->units(), c.value->first) << c.text;
        EXPECT_EQ(parsed->scale(), c.value->second) << c.text;
    }
}

using Units = std::pair<std::int64_t, int>;

// A dot counts only as grouping: the first group has one to three digits and every later group
// exactly three, so 12.6 and 1234.567 fail rather than read as decimals. In
// 1,5000000000000000000000 the zeros beyond 18 decimals are dropped, while a nonzero 19th decimal
// or a value past int64 is refused; zeros within range are kept, as in -0,50.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseNumberTest,
    ::testing::Values(
        ParseCase{"1.234,5", Units{12345, 1}}, ParseCase{"1234,5", Units{12345, 1}},
        ParseCase{",5", Units{5, 1}}, ParseCase{"-0,50", Units{-50, 2}},
        ParseCase{"+3", Units{3, 0}}, ParseCase{" 12 ", Units{12, 0}}, ParseCase{"5,", Units{5, 0}},
        ParseCase{"1.234.567", Units{1234567, 0}}, ParseCase{"12,6", Units{126, 1}},
        ParseCase{"9223372036854775807", Units{std::numeric_limits<std::int64_t>::max(), 0}},
        ParseCase{"1,5000000000000000000000", Units{1500000000000000000, 18}},
        ParseCase{"12.6", std::nullopt}, ParseCase{"1.23", std::nullopt},
        ParseCase{"1.2345", std::nullopt}, ParseCase{"1234.567", std::nullopt},
        ParseCase{".5", std::nullopt}, ParseCase{"1.234.56", std::nullopt},
        ParseCase{"1,234.5", std::nullopt}, ParseCase{"1,2,3", std::nullopt},
        ParseCase{"abc", std::nullopt}, ParseCase{"", std::nullopt}, ParseCase{"-", std::nullopt},
        ParseCase{"1e5", std::nullopt}, ParseCase{"- 5", std::nullopt},
        ParseCase{"9223372036854775808", std::nullopt},
        ParseCase{"0,0000000000000000001", std::nullopt}));

} // namespace
