// GS1 codes as scanners deliver them and as people type them, read into product, lot,
// expiry, serial and count.
#include "lots/gs1_scan.h"

#include <QDate>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

const QString GS = QString(lots::gs1GroupSeparator);
const QDate today(2026, 12, 13);

struct Gs1Case {
    const char* name = "";
    QString scan = {};
    QString gtin = {};
    QString lot = {};
    QDate expiry = {};
    QString serial = {};
    std::optional<qint64> count = std::nullopt;
    int notes = 0;
    bool error = false;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const Gs1Case& c, std::ostream* out) {
    *out << c.name;
}

class Gs1ScanTable : public ::testing::TestWithParam<Gs1Case> {};

TEST_P(Gs1ScanTable, ReadsTheFields) {
    const Gs1Case& c = GetParam();
    const lots::Gs1Scan scan = lots::parseGs1(c.scan, today);
    EXPECT_EQ(!scan.ok(), c.error) << scan.error.toStdString();
    if (!c.error) {
        EXPECT_EQ(scan.gtin, c.gtin);
        EXPECT_EQ(scan.lot, c.lot);
        EXPECT_EQ(scan.expiry, c.expiry);
        EXPECT_EQ(scan.serial, c.serial);
        EXPECT_EQ(scan.count, c.count);
        EXPECT_EQ(scan.notes.size(), c.notes) << scan.notes.join(u" | "_s).toStdString();
    } else {
        EXPECT_FALSE(scan.error.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scans, Gs1ScanTable,
    ::testing::Values(
        // GS1-128 with its symbology identifier; fixed fields need no separator.
        Gs1Case{"Gs1128", u"]C1010950600013435217261231"_s + u"10ABC123"_s, u"09506000134352"_s,
                u"ABC123"_s, QDate(2026, 12, 31)},
        // The lot ended by the group separator, a serial after it; day 00 of June 2027.
        Gs1Case{"SeparatorAndDayZero",
                u"]C10109506000134352"_s + u"10L-7/A"_s + GS + u"17270600"_s + u"21SN0042"_s,
                u"09506000134352"_s, u"L-7/A"_s, QDate(2027, 6, 30), u"SN0042"_s},
        // Day 00 of a February in a leap year.
        Gs1Case{"DayZeroLeapFebruary",
                u"]d2010950600013435217280200"_s,
                u"09506000134352"_s,
                {},
                QDate(2028, 2, 29)},
        // DataMatrix with FNC1 sent as a group separator in front too.
        Gs1Case{"DataMatrixLeadingFnc1",
                u"]d2"_s + GS + u"01195060001343591027B"_s + GS + u"3712"_s,
                u"19506000134359"_s,
                u"27B"_s,
                {},
                {},
                12},
        Gs1Case{"QrCode", u"]Q301095060001343521727013110X"_s, u"09506000134352"_s, u"X"_s,
                QDate(2027, 1, 31)},
        Gs1Case{
            "DataBar", u"]e00109506000134352"_s + u"3024"_s, u"09506000134352"_s, {}, {}, {}, 24},
        // No symbology identifier: the group separator alone marks it.
        Gs1Case{"NoSymbologyId", u"010950600013435210LOT9"_s + GS + u"17261130"_s,
                u"09506000134352"_s, u"LOT9"_s, QDate(2026, 11, 30)},
        // Typed by hand.
        Gs1Case{"Bracketed", u"(01)09506000134352(17)261231(10)ABC123"_s, u"09506000134352"_s,
                u"ABC123"_s, QDate(2026, 12, 31)},
        Gs1Case{"BracketedWithSerialAndCount", u"(02)19506000134359(37)6(10)A1(21)77(15)270300"_s,
                u"19506000134359"_s, u"A1"_s, QDate(2027, 3, 31), u"77"_s, 6},
        // Best before stands for the expiry only without 17.
        Gs1Case{"BestBeforeAndExpiry", u"]C10109506000134352152701011726063010Q"_s,
                u"09506000134352"_s, u"Q"_s, QDate(2026, 6, 30)},
        // Sliding window: 50 years ahead still in this century, 51 in the last.
        Gs1Case{"WindowAhead",
                u"]C1010950600013435217760101"_s,
                u"09506000134352"_s,
                {},
                QDate(2076, 1, 1)},
        Gs1Case{"WindowBack",
                u"]C1010950600013435217770101"_s,
                u"09506000134352"_s,
                {},
                QDate(1977, 1, 1)},
        // A known AI the program does not use is skipped, with a note.
        Gs1Case{"KnownAiSkipped",
                u"]C10109506000134352112601153102001250"_s + u"10K"_s,
                u"09506000134352"_s,
                u"K"_s,
                {},
                {},
                {},
                2},
        // An AI not in the table stops the reading; what was read counts.
        Gs1Case{"UnknownAiStops",
                u"]C1010950600013435210L1"_s + GS + u"7007260101"_s + GS + u"21S"_s,
                u"09506000134352"_s,
                u"L1"_s,
                {},
                {},
                {},
                1},
        Gs1Case{"UnknownAiBracketedSkipped",
                u"(01)09506000134352(7007)260101(10)L2"_s,
                u"09506000134352"_s,
                u"L2"_s,
                {},
                {},
                {},
                1},
        // Malformed.
        Gs1Case{"WrongCheckDigit", u"]C1010950600013435317261231"_s, {}, {}, {}, {}, {}, 0, true},
        Gs1Case{
            "WrongCheckDigitBracketed", u"(01)19506000134352(10)A"_s, {}, {}, {}, {}, {}, 0, true},
        Gs1Case{"MonthThirteen", u"]C1010950600013435217261301"_s, {}, {}, {}, {}, {}, 0, true},
        Gs1Case{
            "FebruaryThirtieth", u"(01)09506000134352(17)260230"_s, {}, {}, {}, {}, {}, 0, true},
        // Without the separator the lot swallows the serial and is too long.
        Gs1Case{"MissingSeparator",
                u"]C1010950600013435210LOT1234567821SERIAL0000001"_s,
                {},
                {},
                {},
                {},
                {},
                0,
                true},
        Gs1Case{"FixedFieldCutShort", u"]C101095060001343"_s, {}, {}, {}, {}, {}, 0, true},
        Gs1Case{"CountNotDigits", u"]C101095060001343523012A"_s, {}, {}, {}, {}, {}, 0, true},
        Gs1Case{"CountTooLong", u"]C1010950600013435230123456789"_s, {}, {}, {}, {}, {}, 0, true},
        Gs1Case{"NoAi", u"]C1ABC123"_s, {}, {}, {}, {}, {}, 0, true},
        Gs1Case{"OnlySymbologyId", u"]C1"_s, {}, {}, {}, {}, {}, 0, true},
        Gs1Case{"BracketsWithoutAi", u"(AB)123"_s, {}, {}, {}, {}, {}, 0, true}),
    [](const ::testing::TestParamInfo<Gs1Case>& info) { return std::string(info.param.name); });

TEST(Gs1Scan, MarksAreRecognisedAndPlainCodesAreNot) {
    EXPECT_TRUE(lots::isMarkedGs1(u"]C10109506000134352"_s));
    EXPECT_TRUE(lots::isMarkedGs1(u"]d20109506000134352"_s));
    EXPECT_TRUE(lots::isMarkedGs1(u"]Q30109506000134352"_s));
    EXPECT_TRUE(lots::isMarkedGs1(u"]e00109506000134352"_s));
    EXPECT_TRUE(lots::isMarkedGs1(u"(01)09506000134352"_s));
    EXPECT_TRUE(lots::isMarkedGs1(u"010950600013435210A"_s + GS + u"21B"_s));
    // What the program reads today: EAN-13, UPC, Code 128 with letters, other symbologies'
    // identifiers, a code with brackets not at its start.
    for (const QString& plain :
         {u"8690000000005"_s, u"869000000000"_s, u"ABC-123"_s, u"0112345678901234"_s,
          u"]E08690000000005"_s, u"]C0ABC"_s, u"KOD(01)"_s, u"(A)1"_s, QString()})
        EXPECT_FALSE(lots::isMarkedGs1(plain)) << plain.toStdString();
}

TEST(Gs1Scan, UnmarkedCodeReadsOnlyWhenItsGtinIsRight) {
    const std::optional<lots::Gs1Scan> scan =
        lots::unmarkedGs1(u"010950600013435217261231"_s + u"10ABC"_s, today);
    ASSERT_TRUE(scan);
    EXPECT_EQ(scan->gtin, u"09506000134352"_s);
    EXPECT_EQ(scan->lot, u"ABC"_s);
    EXPECT_EQ(scan->expiry, QDate(2026, 12, 31));
    for (const QString& plain :
         {u"8690000000005"_s, u"0109506000134352"_s, u"010950600013435317261231"_s,
          u"0112345678901234567"_s, u"01095060001343521726133110A"_s, u"ABC"_s})
        EXPECT_FALSE(lots::unmarkedGs1(plain, today)) << plain.toStdString();
}

TEST(Gs1Scan, GtinIsLookedForAsStoredOnCards) {
    EXPECT_EQ(lots::gtinLookupCodes(u"08690000000012"_s),
              (QStringList{u"08690000000012"_s, u"8690000000012"_s}));
    EXPECT_EQ(lots::gtinLookupCodes(u"00869000000003"_s),
              (QStringList{u"00869000000003"_s, u"0869000000003"_s, u"869000000003"_s}));
    // A package of another level is only itself.
    EXPECT_EQ(lots::gtinLookupCodes(u"38690000000013"_s), QStringList{u"38690000000013"_s});
}

TEST(Gs1Scan, SearchTextIsTheShortestStoredForm) {
    EXPECT_EQ(lots::gs1SearchText(u"]C10108690000000012"_s + u"10A"_s), u"8690000000012"_s);
    EXPECT_EQ(lots::gs1SearchText(u"(01)38690000000013(10)A"_s), u"38690000000013"_s);
    EXPECT_EQ(lots::gs1SearchText(u"8690000000012"_s), u"8690000000012"_s);
    // A code that cannot be read is searched for as typed.
    EXPECT_EQ(lots::gs1SearchText(u"]C10108690000000013"_s), u"]C10108690000000013"_s);
}

TEST(Gs1Scan, CheckDigit) {
    EXPECT_EQ(lots::gs1CheckDigit(u"0950600013435"), 2);
    EXPECT_EQ(lots::gs1CheckDigit(u"869000000000"), 5);
    EXPECT_EQ(lots::gs1CheckDigit(u"1950600013435"), 9);
}

TEST(Gs1Scan, ErrorsAreTurkishAndNameTheField) {
    const lots::Gs1Scan wrong = lots::parseGs1(u"]C1010950600013435317261231"_s, today);
    EXPECT_EQ(wrong.error, u"GTIN kontrol hanesi hatalı: 09506000134353"_s);
    const lots::Gs1Scan date = lots::parseGs1(u"(01)09506000134352(17)261301"_s, today);
    EXPECT_EQ(date.error, u"GS1 (17) tarihi geçersiz: 261301"_s);
    EXPECT_EQ(date.gtin, u"09506000134352"_s); // what was read before stays
    const lots::Gs1Scan unknown = lots::parseGs1(u"]C1010950600013435272301"_s, today);
    ASSERT_TRUE(unknown.ok());
    ASSERT_EQ(unknown.notes.size(), 1);
    EXPECT_TRUE(unknown.notes.front().contains(u"(7230)"_s)) << unknown.notes.front().toStdString();
}

TEST(Gs1Scan, VisibleScanShowsTheSeparator) {
    EXPECT_EQ(lots::visibleScan(u"10A"_s + GS + u"21B"_s), u"10A<GS>21B"_s);
}

} // namespace
