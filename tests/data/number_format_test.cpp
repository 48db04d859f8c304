/*
 * Checks data::NumberFormat, which holds a decimals count limited by its kind (money accepts up to
 * 6, quantities up to 4) and derives a display and an edit format string from it, and
 * data::formatNumber, which applies a format string to a QVariant holding a db::Decimal, an
 * integer, a double or text. Output uses '.' between thousands, ',' before decimals and, for
 * display, a trailing blank. Rounding is half away from zero and works on a copy. setDecimals
 * rejects values out of range and emits changed only when the count really changes;
 * applyDecimalsSetting turns a settings column value into a decimals count.
 */
#include "data/number_format.h"
#include "db/decimal.h"
#include "support/text.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using test::q;
// Builds a Decimal worth units / 10^scale; for example dec(12345, 1) is 1234.5 and shows as
// "1.234,50 " with 2 decimals.
QVariant dec(std::int64_t units, int scale) {
    return QVariant::fromValue(db::Decimal(units, scale));
}

struct FormatStrings {
    int decimals;
    const char* display;
    const char* edit;
};

class FormatStringsTest : public ::testing::TestWithParam<FormatStrings> {};

// A money format starting at 3 accepts every row of the table; a quantity format accepts only rows
// up to 4, and where it accepts, it gives the same display string as money.
TEST_P(FormatStringsTest, DecimalsSetBothFormatStringsTogether) {
    const FormatStrings& c = GetParam();
    data::NumberFormat money(data::NumberFormat::moneyMaxDecimals, 3);
    ASSERT_TRUE(money.setDecimals(c.decimals));
    EXPECT_EQ(money.decimals(), c.decimals);
    EXPECT_EQ(money.displayFormat(), q(c.display));
    EXPECT_EQ(money.editFormat(), q(c.edit));

    data::NumberFormat quantity(data::NumberFormat::quantityMaxDecimals, 0);
    EXPECT_EQ(quantity.setDecimals(c.decimals), c.decimals <= 4);
    if (c.decimals <= 4) {
        EXPECT_EQ(quantity.displayFormat(), q(c.display));
    }
}

// Each string holds a positive and a negative section separated by ';'. For 0 decimals the edit
// string has no trailing blanks, while for 1 to 6 it equals the display string.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatStringsTest,
    ::testing::Values(FormatStrings{0, ",0 ;-,0 ", ",0;-,0"},
                      FormatStrings{1, ",0.0 ;-,0.0 ", ",0.0 ;-,0.0 "},
                      FormatStrings{2, ",0.00 ;-,0.00 ", ",0.00 ;-,0.00 "},
                      FormatStrings{3, ",0.000 ;-,0.000 ", ",0.000 ;-,0.000 "},
                      FormatStrings{4, ",0.0000 ;-,0.0000 ", ",0.0000 ;-,0.0000 "},
                      FormatStrings{5, ",0.00000 ;-,0.00000 ", ",0.00000 ;-,0.00000 "},
                      FormatStrings{6, ",0.000000 ;-,0.000000 ", ",0.000000 ;-,0.000000 "}));

// The second constructor argument is the starting decimals count, so format strings are correct
// before any setDecimals call.
TEST(NumberFormatTest, StartsWithTheDecimalsItsOwnerGives) {
    const data::NumberFormat money(data::NumberFormat::moneyMaxDecimals, 3);
    EXPECT_EQ(money.decimals(), 3);
    EXPECT_EQ(money.displayFormat(), q(",0.000 ;-,0.000 "));
    const data::NumberFormat quantity(data::NumberFormat::quantityMaxDecimals, 0);
    EXPECT_EQ(quantity.editFormat(), q(",0;-,0"));
}

struct DisplayCase {
    int decimals;
    QVariant value;
    const char* shown;
};

class DisplayTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayTest, ShowsTheValueRoundedWithTurkishSeparators) {
    const DisplayCase& c = GetParam();
    data::NumberFormat format(data::NumberFormat::moneyMaxDecimals, c.decimals);
    EXPECT_EQ(format.format(c.value), q(c.shown)) << c.value.toString().toStdString();
}

// Showing 12.6 with 0 decimals gives "13 ", but the stored Decimal keeps units 126 at scale 1, so
// a later format with "0.0" still shows 12,6.
TEST(NumberFormatTest, ShowingRoundsACopyNeverTheValue) {
    const data::NumberFormat quantity(data::NumberFormat::quantityMaxDecimals, 0);
    const QVariant stored = dec(126, 1);
    EXPECT_EQ(quantity.format(stored), q("13 "));
    EXPECT_EQ(stored.value<db::Decimal>().units(), 126);
    EXPECT_EQ(stored.value<db::Decimal>().scale(), 1);
    EXPECT_EQ(data::formatNumber(stored, q("0.0")), q("12,6"));
}

// Carries run across groups: 999.995 at 2 decimals becomes "1.000,00 ". int64 max at 6 decimals
// only gains zeros. int64 min at scale 4 is -922337203685477.5808, and its dropped "08" rounds
// down to ",58". Text is read with either ',' or '.' as the decimal mark, and text that cannot be
// read, empty text, a null value and NaN all show as an empty string.
INSTANTIATE_TEST_SUITE_P(
    Values, DisplayTest,
    ::testing::Values(
        DisplayCase{2, dec(12345, 1), "1.234,50 "}, DisplayCase{2, dec(-12345, 1), "-1.234,50 "},
        DisplayCase{2, dec(-5, 1), "-0,50 "}, DisplayCase{0, dec(126, 1), "13 "},
        DisplayCase{0, dec(126000, 4), "13 "}, DisplayCase{3, dec(0, 6), "0,000 "},
        DisplayCase{2, dec(12345675, 1), "1.234.567,50 "},
        DisplayCase{2, dec(999995, 3), "1.000,00 "}, DisplayCase{0, dec(9999995, 1), "1.000.000 "},
        DisplayCase{0, dec(-1000, 0), "-1.000 "}, DisplayCase{0, dec(-100, 0), "-100 "},
        DisplayCase{6, dec(1, 6), "0,000001 "},
        // A negative value that rounds to zero shows no sign.
        DisplayCase{2, dec(-4, 3), "0,00 "},
        DisplayCase{6, dec(std::numeric_limits<std::int64_t>::max(), 0),
                    "9.223.372.036.854.775.807,000000 "},
        DisplayCase{2, dec(std::numeric_limits<std::int64_t>::min(), 4),
                    "-922.337.203.685.477,58 "},
        DisplayCase{0, QVariant(1234567), "1.234.567 "},
        DisplayCase{1, QVariant(qlonglong{-42}), "-42,0 "},
        DisplayCase{2, QVariant(1234567.5), "1.234.567,50 "},
        DisplayCase{2, QVariant(0.1 + 0.2), "0,30 "},
        DisplayCase{0, QVariant(1e20), "100.000.000.000.000.000.000 "},
        DisplayCase{2, QVariant(q("1.234,5")), "1.234,50 "},
        DisplayCase{2, QVariant(q(" -0,5 ")), "-0,50 "},
        DisplayCase{2, QVariant(q("12.6")), "12,60 "}, DisplayCase{2, QVariant(q("abc")), ""},
        DisplayCase{2, QVariant(q("")), ""}, DisplayCase{2, QVariant(), ""},
        DisplayCase{2, QVariant(std::numeric_limits<double>::quiet_NaN()), ""}));

class TieTest : public ::testing::TestWithParam<DisplayCase> {};

// A tie exactly halfway between two shown values moves away from zero for both signs.
TEST_P(TieTest, ExactHalvesRoundAwayFromZero) {
    const DisplayCase& c = GetParam();
    const data::NumberFormat format(data::NumberFormat::moneyMaxDecimals, c.decimals);
    EXPECT_EQ(format.format(c.value), q(c.shown));
}

// 0.125 rounds to 0,13 while 0.124999 stays 0,12, so rounding happens once, at the shown digit.
// The double 2.675 is stored in binary just below 2.675, yet it must show 2,68.
INSTANTIATE_TEST_SUITE_P(
    Ties, TieTest,
    ::testing::Values(DisplayCase{2, dec(125, 3), "0,13 "}, DisplayCase{2, dec(-125, 3), "-0,13 "},
                      DisplayCase{2, dec(124999, 6), "0,12 "}, DisplayCase{0, dec(25, 1), "3 "},
                      DisplayCase{0, dec(-25, 1), "-3 "}, DisplayCase{0, dec(35, 1), "4 "},
                      DisplayCase{0, dec(-5, 1), "-1 "},
                      // Doubles round as the number typed, not as the
                      // binary fraction nearest to it.
                      DisplayCase{2, QVariant(2.675), "2,68 "},
                      DisplayCase{1, QVariant(0.05), "0,1 "},
                      DisplayCase{2, QVariant(q("0,125")), "0,13 "}));

// With 0 decimals the edit text has no trailing blank ("12.345", and -12.6 becomes "-13"), while
// display adds one; once decimals are 2, the edit text carries the blank as well.
TEST(NumberFormatTest, EditFormatOfWholeNumbersHasNoTrailingBlank) {
    data::NumberFormat quantity(data::NumberFormat::quantityMaxDecimals, 0);
    EXPECT_EQ(quantity.formatForEdit(dec(12345, 0)), q("12.345"));
    EXPECT_EQ(quantity.formatForEdit(dec(-126, 1)), q("-13"));
    EXPECT_EQ(quantity.format(dec(12345, 0)), q("12.345 "));
    ASSERT_TRUE(quantity.setDecimals(2));
    EXPECT_EQ(quantity.formatForEdit(dec(12345, 0)), q("12.345,00 "));
}

TEST(NumberFormatTest, ChangedIsEmittedWhenTheDecimalsChange) {
    data::NumberFormat quantity(data::NumberFormat::quantityMaxDecimals, 0);
    int changes = 0;
    QObject::connect(&quantity, &data::NumberFormat::changed, [&changes] { ++changes; });
    EXPECT_TRUE(quantity.setDecimals(2));
    EXPECT_EQ(changes, 1);
    // Setting the current count again succeeds without emitting; 5 is above the quantity limit and
    // -1 is negative, so both fail and leave 2 in place.
    EXPECT_TRUE(quantity.setDecimals(2)); // same value: nothing to redraw
    EXPECT_FALSE(quantity.setDecimals(5));
    EXPECT_FALSE(quantity.setDecimals(-1));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(quantity.decimals(), 2);
    EXPECT_EQ(quantity.displayFormat(), q(",0.00 ;-,0.00 "));
}

// One settings value fed to applyDecimalsSetting, with whether it must be accepted and the
// decimals count expected afterwards.
struct ApplyCase {
    const char* name;
    int maxDecimals;
    QVariant column;
    bool applied;
    int decimals; // afterwards; the format starts at 3
};

class ApplySettingTest : public ::testing::TestWithParam<ApplyCase> {};

// The format starts at 3, so changed fires only when the applied value differs from 3, and a
// rejected value leaves decimals, format string and signal count untouched.
TEST_P(ApplySettingTest, AppliesOnlyAWholeNumberOfTheTable) {
    const ApplyCase& c = GetParam();
    data::NumberFormat format(c.maxDecimals, 3);
    int changes = 0;
    QObject::connect(&format, &data::NumberFormat::changed, [&changes] { ++changes; });
    EXPECT_EQ(data::applyDecimalsSetting(format, c.column), c.applied);
    EXPECT_EQ(format.decimals(), c.decimals);
    EXPECT_EQ(format.displayFormat(), data::NumberFormat::displayFormatFor(c.decimals));
    EXPECT_EQ(changes, c.decimals == 3 ? 0 : 1);
}

constexpr int money = data::NumberFormat::moneyMaxDecimals;
constexpr int quantity = data::NumberFormat::quantityMaxDecimals;

// Null, typed null and empty text all read as 0, and " 4 " is trimmed. Decimal 1.0 counts as the
// whole number 1, but 2.5 does not. 5 is over the quantity limit, 7 over the money limit, and 2^40
// is far beyond either.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplySettingTest,
    ::testing::Values(ApplyCase{"NullReadsZero", money, QVariant(), true, 0},
                      ApplyCase{"TypedNullReadsZero", quantity,
                                QVariant(QMetaType::fromType<qlonglong>()), true, 0},
                      ApplyCase{"EmptyTextReadsZero", quantity, QVariant(q("")), true, 0},
                      ApplyCase{"Integer", quantity, QVariant(2), true, 2},
                      ApplyCase{"BigInteger", money, QVariant(qlonglong{6}), true, 6},
                      ApplyCase{"Text", money, QVariant(q(" 4 ")), true, 4},
                      ApplyCase{"WholeDecimal", quantity, dec(10, 1), true, 1},
                      ApplyCase{"FiveForQuantities", quantity, QVariant(5), false, 3},
                      ApplyCase{"SevenForMoney", money, QVariant(7), false, 3},
                      ApplyCase{"Negative", money, QVariant(-1), false, 3},
                      ApplyCase{"Fraction", money, dec(25, 1), false, 3},
                      ApplyCase{"FractionDouble", money, QVariant(2.5), false, 3},
                      ApplyCase{"NotANumber", money, QVariant(q("iki")), false, 3},
                      ApplyCase{"Huge", money, QVariant(qlonglong{1} << 40), false, 3}),
    [](const ::testing::TestParamInfo<ApplyCase>& info) { return info.param.name; });

struct InterpreterCase {
    const char* format;
    QVariant value;
    const char* shown;
};

class FormatInterpreterTest : public ::testing::TestWithParam<InterpreterCase> {};

// formatNumber reads the format string given to it, with no NumberFormat involved.
TEST_P(FormatInterpreterTest, ReadsTheFormatStringItIsGiven) {
    const InterpreterCase& c = GetParam();
    EXPECT_EQ(data::formatNumber(c.value, q(c.format)), q(c.shown)) << c.format;
}

// '0' always prints a digit and '#' prints one only when needed, so "#.00" turns 0.5 into ",50".
// Up to three ';' sections cover positive, negative and zero values. An empty negative section
// falls back to a minus sign, and -0.04 at 1 decimal takes the zero section. Quoted text and
// characters like '-' are copied as they stand, and an empty format shows the number plainly.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatInterpreterTest,
    ::testing::Values(
        InterpreterCase{"#,##0.00", dec(12345, 1), "1.234,50"},
        InterpreterCase{"0.##", dec(15, 1), "1,5"}, InterpreterCase{"0.##", dec(1, 0), "1"},
        InterpreterCase{"0.0#", dec(1, 0), "1,0"}, InterpreterCase{"#.00", dec(5, 1), ",50"},
        InterpreterCase{"000", dec(7, 0), "007"}, InterpreterCase{"0", dec(-5, 0), "-5"},
        InterpreterCase{"0;(0)", dec(-5, 0), "(5)"}, InterpreterCase{"0;", dec(-5, 0), "-5"},
        InterpreterCase{"0;-0;'sıfır'", dec(0, 2), "sıfır"},
        InterpreterCase{"0.0;-0.0;'sıfır'", dec(-4, 2), "sıfır"},
        InterpreterCase{"'TL' ,0.00", dec(123456, 2), "TL 1.234,56"},
        InterpreterCase{"0 \"kg\"", dec(3, 0), "3 kg"},
        InterpreterCase{"'a;b' 0", dec(3, 0), "a;b 3"},
        InterpreterCase{"00-00", dec(1234, 0), "12-34"},
        InterpreterCase{"", dec(-12345, 2), "-123,45"}));

} // namespace
