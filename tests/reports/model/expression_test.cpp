/*
 * Checks the report expression language through a fake context. Templates are parsed and rendered
 * against fixed fields, variables and an aggregate answer. Parsed expressions report the fields,
 * variables and aggregates they use. Malformed templates and expressions that are too long, too
 * deep or too long a chain are refused with a message naming the object. Expressions just under
 * those limits still evaluate.
 */
#include "db/decimal.h"
#include "reports/model/display_format.h"
#include "reports/model/expression.h"
#include "reports/model/report_error.h"
#include "reports/model/text_template.h"

#include <QDate>
#include <QMap>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds a decimal from scaled units, so dec(123450, 2) is 1234,50 and dec(125, 1) is 12,5.
QVariant dec(std::int64_t units, int scale) {
    return QVariant::fromValue(db::Decimal(units, scale));
}

// A row of two datasets and a few variables; aggregates answer 42.
class Context : public reports::ExpressionContext {
public:
    // Looks up "dataset.field" in the map. A key that is not there gives an invalid QVariant, the
    // same as the null BOS field.
    QVariant field(const QString& dataset, const QString& field) const override {
        return fields.value(dataset + u'.' + field);
    }
    QVariant variable(const QString& name) const override {
        // Lowercases the name before the lookup, so both Page# and PAGE# find "page#". An unknown
        // name such as Bitis gives an invalid value, which renders as nothing.
        return variables.value(name.toLower());
    }
    // Every aggregate call, whatever its function or band, evaluates to 42, so SUM and COUNT both
    // print 42.
    QVariant aggregate(const reports::AggregateCall&) const override { return 42; }
    // The cases show money rendered with 2 decimals and quantities with none under these settings,
    // e.g. "miktar" turns 12,5 into "13 ".
    reports::NumberSettings numberSettings() const override { return {2, 0}; }

    QMap<QString, QVariant> fields{
        {u"Fr_Rapor_Ust.STOK_KODU"_s, u"A-1"_s}, {u"Fr_Rapor_Ust.FIYAT"_s, dec(123450, 2)},
        {u"Fr_Rapor_Alt.MIKTAR"_s, dec(125, 1)}, {u"Fr_Rapor_Alt.TARIH"_s, QDate(2026, 3, 9)},
        {u"Fr_Rapor_Alt.BOS"_s, QVariant()},
    };
    QMap<QString, QVariant> variables{{u"page#"_s, 3}, {u"baslangic"_s, u"01.01.2026"_s}};
};

// One rendering case: the template text, the format handed to render, and the text expected back.
struct Case {
    const char* text;
    const char* format;
    const char* shown;
};

// Names a failing parameter by its template text in test output instead of by raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.text;
}

class TextTemplateTest : public ::testing::TestWithParam<Case> {};

// Parses each template for the object Memo1 and renders it with the case's format, which applies
// to every bracketed expression that has no FORMAT call of its own.
TEST_P(TextTemplateTest, ShowsTheValues) {
    const Case& c = GetParam();
    const Context context;
    const auto text = reports::TextTemplate::parse(QString::fromUtf8(c.text), u"Memo1"_s);
    EXPECT_EQ(text.render(context, QString::fromUtf8(c.format)), QString::fromUtf8(c.shown))
        << c.text;
}

// A quoted or bare field name finds the same field. With no format, 1234,50 shows with a decimal
// comma and no grouping. Doubled "[" gives one literal bracket, and a quote is doubled inside a
// string. In the arithmetic case, 7 / 2 gives 3,5 and 1 / 0 renders as nothing. UPPER and LOWER
// follow Turkish casing, so i becomes İ and ı becomes I. A number joined to text with + becomes
// text, as in "A-1/3".
INSTANTIATE_TEST_SUITE_P(
    Cases, TextTemplateTest,
    ::testing::Values(Case{"Kod: [Fr_Rapor_Ust.\"STOK_KODU\"]", "", "Kod: A-1"},
                      Case{"[Fr_Rapor_Ust.STOK_KODU]", "", "A-1"},
                      Case{"[Fr_Rapor_Ust.\"FIYAT\"]", "para", "1.234,50 "},
                      Case{"[Fr_Rapor_Ust.\"FIYAT\"]", "", "1234,50"},
                      Case{"[Fr_Rapor_Alt.\"MIKTAR\"]", "miktar", "13 "},
                      Case{"[Fr_Rapor_Alt.\"MIKTAR\" * 2]", "n:,0.00", "25,00"},
                      Case{"[-Fr_Rapor_Ust.\"FIYAT\"]", "para", "-1.234,50 "},
                      Case{"[Fr_Rapor_Alt.\"TARIH\"]", "", "09.03.2026"},
                      Case{"[Fr_Rapor_Alt.\"TARIH\"]", "d:d MMMM yyyy", "9 Mart 2026"},
                      Case{"[Fr_Rapor_Alt.\"BOS\"]", "para", ""},
                      Case{"Sayfa [Page#]", "", "Sayfa 3"},
                      Case{"[PAGE#] [BASLANGIC]", "", "3 01.01.2026"}, Case{"[Bitis]", "", ""},
                      Case{"[[kare] ]", "", "[kare] ]"}, Case{"['a]b' + 'c''d']", "", "a]bc'd"},
                      Case{"[1 + 2 * 3] [(1 + 2) * 3] [7 / 2] [1 / 0]", "", "7 9 3,5 "},
                      Case{"[IIF(Fr_Rapor_Alt.\"MIKTAR\" > 10, 'çok', 'az')]", "", "çok"},
                      Case{"[IIF(Fr_Rapor_Ust.\"STOK_KODU\" = 'A-1' and not false, 1, 0)]", "",
                           "1"},
                      Case{"[UPPER('istanbul ılık')] [LOWER('İZMİR')] [TRIM('  x ')]", "",
                           "İSTANBUL ILIK izmir x"},
                      Case{"[FORMAT(Fr_Rapor_Ust.\"FIYAT\", 'para')]", "", "1.234,50 "},
                      Case{"[SUM(Fr_Rapor_Alt.\"MIKTAR\", MasterData1)] [COUNT()]", "", "42 42"},
                      Case{"[Fr_Rapor_Ust.\"STOK_KODU\" + '/' + Page#]", "", "A-1/3"},
                      Case{"düz metin", "", "düz metin"}));

// Lists the fields in the order they appear, as dataset and field pairs. Variable names keep the
// case they were written in. Each SUM call is recorded with its band and function.
TEST(ExpressionTest, ReportsItsFieldsVariablesAndAggregates) {
    const auto e = reports::Expression::parse(
        u"SUM(Fr_Rapor_Alt.\"TUTAR\", Detay) + Fr_Firma.\"ADI\" + Baslangic"_s, u"Memo1"_s);
    const auto fields = e.fields();
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].dataset, u"Fr_Rapor_Alt"_s);
    EXPECT_EQ(fields[0].field, u"TUTAR"_s);
    EXPECT_EQ(fields[1].dataset, u"Fr_Firma"_s);
    ASSERT_EQ(e.variables().size(), 1u);
    EXPECT_EQ(e.variables()[0], u"Baslangic"_s);
    ASSERT_EQ(e.aggregates().size(), 1u);
    EXPECT_EQ(e.aggregates()[0]->band, u"Detay"_s);
    EXPECT_EQ(e.aggregates()[0]->function, reports::AggregateCall::Function::Sum);
}

// One malformed template and a fragment its error message must contain.
struct BadCase {
    const char* text;
    const char* expected;
};

void PrintTo(const BadCase& c, std::ostream* out) {
    *out << c.text;
}

class BadExpressionTest : public ::testing::TestWithParam<BadCase> {};

// Every parse failure must throw a ReportError quoting the object name. Positions inside brackets
// count from the first character after "[", so in "[1 ? 2]" the "?" is at position 3. An unclosed
// "[" is placed by its position in the whole template, which is 3 in "x [...".
TEST_P(BadExpressionTest, NamesTheObjectAndThePosition) {
    try {
        reports::TextTemplate::parse(QString::fromUtf8(GetParam().text), u"MemoToplam"_s);
        FAIL() << GetParam().text;
    } catch (const reports::ReportError& error) {
        EXPECT_TRUE(error.message().contains(u"\"MemoToplam\""_s)) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QString::fromUtf8(GetParam().expected)))
            << error.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadExpressionTest,
    ::testing::Values(BadCase{"[1 +]", "konum 4: ifade eksik"},
                      BadCase{"x [Fr_Rapor_Ust.\"KOD\"", "konum 3'de açılan \"[\" kapanmıyor"},
                      BadCase{"[Fr_Rapor_Ust.]", "konum 14: alan adı bekleniyordu"},
                      BadCase{"['abc]", "kapanmıyor"},
                      BadCase{"[ORTALAMA(1)]", "bilinmeyen işlev \"ORTALAMA\""},
                      BadCase{"[IIF(1, 2)]", "IIF için bağımsız değişken sayısı yanlış"},
                      BadCase{"[SUM(1, 2)]", "bant adı bekleniyordu"},
                      BadCase{"[1 ? 2]", "konum 3: tanınmayan karakter \"?\""},
                      BadCase{"[]", "boş ifade"}, BadCase{"[(1 + 2]", "\")\" bekleniyordu"}));

// Expressions a template file may carry that would exhaust the stack of the parser, the
// evaluation or the tree's release: each is refused with a message naming the object, and
// the message quotes the expression cut short.
struct Hostile {
    // Used only to name the case in test output.
    const char* description;
    QString text;
    const char* expected;
};

void PrintTo(const Hostile& h, std::ostream* out) {
    *out << h.description;
}

class HostileExpressionTest : public ::testing::TestWithParam<Hostile> {};

// Besides the object name and reason, the message must stay under 300 characters, so the
// expression it quotes is cut short rather than repeated in full.
TEST_P(HostileExpressionTest, IsRefusedWithAMessageNamingTheObject) {
    try {
        reports::Expression::parse(GetParam().text, u"MemoToplam"_s);
        FAIL() << GetParam().description << " was accepted";
    } catch (const reports::ReportError& error) {
        const QString message = error.message();
        EXPECT_TRUE(message.startsWith(u"\"MemoToplam\" nesnesinin ifadesi"_s))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(GetParam().expected)))
            << message.toStdString();
        EXPECT_LT(message.size(), 300) << "the message repeats the whole expression";
    }
}

QString repeated(const QString& part, int times) {
    return part.repeated(times);
}

// The first four cases are hundreds of thousands of characters and fail the length check. The rest
// fit within it, between 7 999 and 9 001 characters, and fail instead on 100 levels of nesting or
// on 1000 operators in one chain. 1200 "and" between 1201 comparisons exceed that chain limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileExpressionTest,
    ::testing::Values(
        Hostile{"100 000 nested brackets",
                repeated(u"("_s, 100000) + u"1"_s + repeated(u")"_s, 100000), "çok uzun"},
        Hostile{"a sum of a million terms", u"1"_s + repeated(u"+1"_s, 999999), "çok uzun"},
        Hostile{"a million signs", repeated(u"-"_s, 1000000) + u"1"_s, "çok uzun"},
        Hostile{"200 000 not", repeated(u"not "_s, 200000) + u"true"_s, "çok uzun"},
        Hostile{"4000 nested brackets within the length",
                repeated(u"("_s, 4000) + u"1"_s + repeated(u")"_s, 4000),
                "iç içe en çok 100 düzey"},
        Hostile{"9000 signs within the length", repeated(u"-"_s, 9000) + u"1"_s,
                "iç içe en çok 100 düzey"},
        Hostile{"2000 not within the length", repeated(u"not "_s, 2000) + u"true"_s,
                "iç içe en çok 100 düzey"},
        Hostile{"nested function calls",
                repeated(u"UPPER("_s, 500) + u"'a'"_s + repeated(u")"_s, 500),
                "iç içe en çok 100 düzey"},
        Hostile{"a sum of 4000 terms", u"1"_s + repeated(u"+1"_s, 3999),
                "en çok 1000 işlem birbirine bağlanabilir"},
        Hostile{"1200 comparisons joined by and", u"1=1"_s + repeated(u" and 1=1"_s, 1200),
                "en çok 1000 işlem birbirine bağlanabilir"}));

// Each of these sits just inside a limit: 99 brackets under 100 levels, 998 additions under 1000
// operations. 98 signs, an even count, cancel out, so -…-5 is 5.
TEST(ExpressionTest, DeepButAllowedExpressionsStillEvaluate) {
    const Context context;
    const QString brackets = repeated(u"("_s, 99) + u"2"_s + repeated(u")"_s, 99);
    EXPECT_EQ(reports::Expression::parse(brackets, u"M"_s).evaluate(context).toDouble(), 2.0);
    const QString sum = u"1"_s + repeated(u"+1"_s, 998);
    EXPECT_EQ(reports::Expression::parse(sum, u"M"_s).evaluate(context).toDouble(), 999.0);
    const QString signs = repeated(u"-"_s, 98) + u"5"_s;
    EXPECT_EQ(reports::Expression::parse(signs, u"M"_s).evaluate(context).toDouble(), 5.0);
}

} // namespace
