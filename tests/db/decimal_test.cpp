/*
 * Tests db::Decimal, an exact number held as whole units and a scale, as Decimal(126, 1) = 12.6:
 * parsing with either decimal mark, exact arithmetic and comparison, rounding half away from zero
 * when the scale is reduced, and division to a chosen scale.
 */
#include "db/decimal.h"

#include <gtest/gtest.h>

using db::Decimal;

TEST(Decimal, ParsesBothDecimalMarksAndRejectsGarbage) {
    struct Case {
        const char16_t* text;
        std::optional<Decimal> expected;
    };
    // Surrounding spaces are dropped and the scale is kept as written: " -0,50 " gives units -50
    // at scale 2, not -5 at scale 1; a lone sign, letters, two marks or empty text give no value.
    const Case cases[] = {
        {u"12,6", Decimal(126, 1)}, {u"12.6", Decimal(126, 1)}, {u" -0,50 ", Decimal(-50, 2)},
        {u"+7", Decimal(7, 0)},     {u"0,1", Decimal(1, 1)},    {u"", std::nullopt},
        {u"1,2,3", std::nullopt},   {u"12a", std::nullopt},     {u"-", std::nullopt},
        {u"1.234,5", std::nullopt}, // grouping is for display only
    };
    for (const Case& c : cases) {
        const auto parsed = Decimal::parse(QString::fromUtf16(c.text));
        ASSERT_EQ(parsed.has_value(), c.expected.has_value())
            << QString::fromUtf16(c.text).toStdString();
        if (parsed) {
            EXPECT_EQ(parsed->units(), c.expected->units());
            EXPECT_EQ(parsed->scale(), c.expected->scale());
        }
    }
}

TEST(Decimal, ArithmeticIsExact) {
    // 0.1 + 0.2 equals 0.3 exactly, and 12.6 × 0.1 gives 1.26 with scale 1 + 1 = 2, which toString
    // prints with a dot.
    EXPECT_EQ(*Decimal::parse(u"0,1") + *Decimal::parse(u"0,2"), *Decimal::parse(u"0,3"));
    EXPECT_EQ((*Decimal::parse(u"12,6") * *Decimal::parse(u"0,1")).toString(), u"1.26");
    EXPECT_EQ((Decimal(5, 0) - Decimal(125, 2)).toString(u','), u"3,75");
    // Equality and order compare values across scales: 0.50 equals 0.5, and -1 is below 0.0001.
    EXPECT_TRUE(Decimal(50, 2) == Decimal(5, 1));
    EXPECT_TRUE(Decimal(-1, 0) < Decimal(1, 4));
}

TEST(Decimal, RescalingRoundsHalfAwayFromZero) {
    struct Case {
        Decimal value;
        int scale;
        const char16_t* expected;
    };
    // A half rounds away from zero either way: 12.5 gives 13 and -12.5 gives -13; raising the
    // scale pads with zeros, as 5 becomes 5.000.
    const Case cases[] = {
        {Decimal(126, 1), 0, u"13"},     {Decimal(125, 1), 0, u"13"},
        {Decimal(-125, 1), 0, u"-13"},   {Decimal(124, 1), 0, u"12"},
        {Decimal(12345, 4), 2, u"1.23"}, {Decimal(5, 0), 3, u"5.000"},
        {Decimal(-5, 1), 2, u"-0.50"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.rescaled(c.scale).toString(), QString::fromUtf16(c.expected));
}

TEST(Decimal, QuotientRoundsTheLastDecimalHalfAwayFromZero) {
    struct Case {
        const char* a;
        const char* b;
        int scale;
        const char* expected;
    };
    // Each quotient is rounded at the last digit of the scale: 20/3 gives 6.666667, 0.000001/2 =
    // 0.0000005 rounds up to 0.000001, and 7/-2 = -3.5 gives -4.
    const Case cases[] = {
        {"10", "4", 6, "2.500000"},   {"10", "3", 6, "3.333333"}, {"20", "3", 6, "6.666667"},
        {"-20", "3", 6, "-6.666667"}, {"1.5", "0.25", 2, "6.00"}, {"0.000001", "2", 6, "0.000001"},
        {"7", "-2", 0, "-4"},
    };
    for (const Case& c : cases) {
        const auto a = db::Decimal::parse(QString::fromLatin1(c.a));
        const auto b = db::Decimal::parse(QString::fromLatin1(c.b));
        ASSERT_TRUE(a && b);
        EXPECT_EQ(db::Decimal::quotient(*a, *b, c.scale).toString(),
                  QString::fromLatin1(c.expected))
            << c.a << " / " << c.b;
    }
    // A default-built Decimal is used as a zero divisor and must raise std::domain_error.
    EXPECT_THROW(db::Decimal::quotient(db::Decimal::fromInteger(1), db::Decimal{}, 2),
                 std::domain_error);
}
