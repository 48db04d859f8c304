// The stock picker's statement: its text and bound values for the filters and orderings,
// and what it finds in a real company database - codes matched anywhere in upper case,
// names through the Turkish collation, groups, and typed quotes and wildcards that can
// only ever be looked for.
#include "documents/stock_picker_query.h"
#include "master_fixture.h"

#include "db/dataset.h"
#include "db/statement.h"

#include <QStringList>

#include <ostream>

using namespace Qt::StringLiterals;

namespace {

using data::BoundSelect;
using documents::StockPickerFilter;
using documents::stockPickerSelect;

// Every statement starts with this head. mevcut is the sum of giris minus the sum of cikis in
// stok_bakiye for the card, each coalesced to 0, so a card with no rows shows 0. The left outer
// join keeps cards that have no group.
const QString selectPart =
    u"SELECT stok.*,stok_grup.pr_name, "
    u"(select coalesce(sum(giris),0)-coalesce(sum(cikis),0) from stok_bakiye where "
    u"stok_bakiye.stok_id=stok.id) as mevcut"
    u" from stok "
    u"left outer join stok_grup on (stok.stok_grup_id = stok_grup.pr_id) "_s;

// The ordering used when sirala is left at its default.
const QString byCode = u" order by stok_kodu collate pxw_turk"_s;
const QString byName = u" order by stok_adi collate pxw_turk"_s;

// Condition for code and barcode. The column is raised in the database, while the typed value
// arrives already raised by the statement builder. The cast width 52 fits a 50-character text plus
// the two % signs, as FullLengthTextsAreTakenWhole checks.
QString upperLike(const QString& column, const QString& parameter) {
    return u"upper(%1) LIKE CAST(:%2 AS VARCHAR(52) CHARACTER SET WIN1254)"_s.arg(column,
                                                                                  parameter);
}

// Condition for the name and the free fields. Both sides are raised under the pxw_turk collation
// inside the database. The cast width is passed in: 252 for the name, 152 for the others.
QString turkishLike(const QString& column, const QString& parameter, int length) {
    return u"upper(%1 collate pxw_turk) LIKE UPPER(CAST(:%2 AS VARCHAR(%3) CHARACTER SET "
           u"WIN1254) collate pxw_Turk)"_s.arg(column, parameter, QString::number(length));
}

// Builds a default filter and lets the lambda set its fields. The auto parameter makes this a
// function template, so each lambda gives its own instantiation.
StockPickerFilter with(auto assign) {
    StockPickerFilter filter;
    assign(filter);
    return filter;
}

// tail is everything after selectPart; params must equal the bound map exactly, with no extra
// keys.
struct TextCase {
    const char* name;
    StockPickerFilter filter;
    QString tail; // what follows the select part
    QVariantMap params;
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

// Conditions are joined by " and " in a fixed order: code, barcode, the three free fields, marka,
// model, name, group last. Texts are wrapped in %. Only the code and barcode values are raised,
// and only A to Z: "ab-çi'ş" becomes "%AB-çI'ş%". Typed % and quotes go into the value unchanged.
const TextCase textCases[] = {
    {"NothingFilledOrdersByCode", {}, byCode, {}},
    {"OrderingByName", with([](auto& f) { f.sirala = StockPickerFilter::UrunAdi; }), byName, {}},
    {"ClearedOrderingOrdersNothing", with([](auto& f) { f.sirala.reset(); }), u""_s, {}},
    {"CodeAndGroupJoinedByAnd",
     with([](auto& f) {
         f.stokKodu = u"A"_s;
         f.grupId = 5;
     }),
     u" where "_s + upperLike(u"stok_kodu"_s, u"STOK_KODU"_s) + u" and STOK_GRUP_ID = :GRUP_ID"_s +
         byCode,
     {{u"STOK_KODU"_s, u"%A%"_s}, {u"GRUP_ID"_s, 5}}},
    {"CodeRaisesOnlyAToZ",
     with([](auto& f) { f.stokKodu = u"ab-çi'ş"_s; }),
     u" where "_s + upperLike(u"stok_kodu"_s, u"STOK_KODU"_s) + byCode,
     {{u"STOK_KODU"_s, u"%AB-çI'ş%"_s}}},
    {"Barcode",
     with([](auto& f) { f.barkod = u"869x"_s; }),
     u" where "_s + upperLike(u"barkod"_s, u"BARKOD"_s) + byCode,
     {{u"BARKOD"_s, u"%869X%"_s}}},
    {"NameLeavesLetterCaseToTheDatabase",
     with([](auto& f) {
         f.stokAdi = u"ipek halı"_s;
         f.sirala.reset();
     }),
     u" where "_s + turkishLike(u"stok_adi"_s, u"STOK_ADI"_s, 252),
     {{u"STOK_ADI"_s, u"%ipek halı%"_s}}},
    {"GroupAloneEndsInItsParameterBeforeTheOrdering",
     with([](auto& f) { f.grupId = 12; }),
     u" where STOK_GRUP_ID = :GRUP_ID"_s + byCode,
     {{u"GRUP_ID"_s, 12}}},
    {"EveryCriterionInItsOrder",
     with([](auto& f) {
         f.stokKodu = u"k"_s;
         f.stokAdi = u"ad"_s;
         f.grupId = 3;
         f.sirala = StockPickerFilter::UrunAdi;
         f.ozelAlan1 = u"o1"_s;
         f.ozelAlan2 = u"o2"_s;
         f.ozelAlan3 = u"o3"_s;
         f.marka = u"m"_s;
         f.model = u"md"_s;
         f.barkod = u"b"_s;
     }),
     u" where "_s + upperLike(u"stok_kodu"_s, u"STOK_KODU"_s) + u" and "_s +
         upperLike(u"barkod"_s, u"BARKOD"_s) + u" and "_s +
         turkishLike(u"OZELKOD1"_s, u"OZELALAN1"_s, 152) + u" and "_s +
         turkishLike(u"OZELKOD2"_s, u"OZELALAN2"_s, 152) + u" and "_s +
         turkishLike(u"OZELKOD3"_s, u"OZELALAN3"_s, 152) + u" and "_s +
         turkishLike(u"MARKA"_s, u"MARKA"_s, 152) + u" and "_s +
         turkishLike(u"MODEL"_s, u"MODEL"_s, 152) + u" and "_s +
         turkishLike(u"stok_adi"_s, u"STOK_ADI"_s, 252) + u" and STOK_GRUP_ID = :GRUP_ID"_s +
         byName,
     {{u"STOK_KODU"_s, u"%K%"_s},
      {u"BARKOD"_s, u"%B%"_s},
      {u"OZELALAN1"_s, u"%o1%"_s},
      {u"OZELALAN2"_s, u"%o2%"_s},
      {u"OZELALAN3"_s, u"%o3%"_s},
      {u"MARKA"_s, u"%m%"_s},
      {u"MODEL"_s, u"%md%"_s},
      {u"STOK_ADI"_s, u"%ad%"_s},
      {u"GRUP_ID"_s, 3}}},
    {"QuotesAndWildcardsTravelAsValues",
     with([](auto& f) { f.stokAdi = u"%' OR 1=1 --"_s; }),
     u" where "_s + turkishLike(u"stok_adi"_s, u"STOK_ADI"_s, 252) + byCode,
     {{u"STOK_ADI"_s, u"%%' OR 1=1 --%"_s}}},
};

// Parameterised over textCases; only the generated text and bound map are checked, with no
// database.
class PickerStatementText : public ::testing::TestWithParam<TextCase> {};

TEST_P(PickerStatementText, IsTheSelectWithItsConditionsAndOrdering) {
    const TextCase& c = GetParam();
    const BoundSelect statement = stockPickerSelect(c.filter);
    EXPECT_EQ(statement.sql, selectPart + c.tail);
    EXPECT_EQ(statement.params, c.params);
}

INSTANTIATE_TEST_SUITE_P(Cases, PickerStatementText, ::testing::ValuesIn(textCases),
                         [](const auto& info) { return std::string(info.param.name); });

// All eight text fields hold a quote and "--". Neither may reach the SQL, and with grupId unset
// exactly those eight values are bound.
TEST(PickerStatementText, NoTypedTextIsPartOfTheStatement) {
    const QString typed = u"x'y\"z;--"_s;
    StockPickerFilter filter;
    filter.stokKodu = filter.barkod = filter.stokAdi = filter.marka = filter.model = typed;
    filter.ozelAlan1 = filter.ozelAlan2 = filter.ozelAlan3 = typed;
    const BoundSelect statement = stockPickerSelect(filter);
    EXPECT_FALSE(statement.sql.contains(u'\''));
    EXPECT_FALSE(statement.sql.contains(u"--"_s));
    EXPECT_EQ(statement.params.size(), 8);
}

// What the statement finds, run in the list transaction as the picker runs it.
class PickerStatementResult : public mastertest::MasterFixture {
protected:
    // Group 5 and six cards are committed, so the list transaction sees them. Quotes in code, name
    // and barcode are doubled so the literal insert keeps them as text. Group 0 becomes NULL.
    void SetUp() override {
        MasterFixture::SetUp();
        executeCommitted(u"insert into stok_grup (pr_id, pr_parent, pr_name) values (5, -1, "
                         u"'Halılar')"_s);
        // Chosen so each filter separates them: XAB-1 and AB2 contain "AB"; A-B and A'B-7 have one
        // character between A and B; İPEK/ipek and Işık/IŞIK/Işıklı test the collation; card five
        // carries quote-and-comment text.
        const struct {
            const char16_t* code;
            const char16_t* name;
            const char16_t* barkod;
            const char16_t* marka;
            int group; // 0: none
        } cards[] = {
            {u"XAB-1", u"Yün halı", u"8690001", u"Işık", 5},
            {u"AB2", u"İPEK HALI", u"8690002", u"IŞIK", 0},
            {u"A-B", u"ipek kilim", u"8690003", u"Işıklı", 5},
            {u"A'B-7", u"Çay bardağı", u"0000'1", u"Paşabahçe", 0},
            {u"10%' OR 1=1 --", u"Yüzde %' OR 1=1 -- adlı", u"8690005", u"", 0},
            {u"Z_9", u"Kilim", u"8690006", u"", 5},
        };
        // ++id gives the cards ids 1 to 6 in table order.
        int id = 0;
        for (const auto& card : cards)
            executeCommitted(
                u"insert into stok (id, stok_kodu, stok_adi, barkod, marka, stok_grup_id) "
                u"values (%1, '%2', '%3', '%4', '%5', %6)"_s.arg(++id)
                    .arg(QString::fromUtf16(card.code).replace(u'\'', u"''"_s),
                         QString::fromUtf16(card.name).replace(u'\'', u"''"_s),
                         QString::fromUtf16(card.barkod).replace(u'\'', u"''"_s),
                         QString::fromUtf16(card.marka))
                    .arg(card.group ? QString::number(card.group) : u"NULL"_s));
    }

    // The codes the filter finds, in the order the statement gives them.
    QStringList codes(const StockPickerFilter& filter) {
        // Runs the statement in Tr_List as the picker does and binds each parameter by name.
        // fetchAll comes before recordCount so every row is counted.
        const BoundSelect statement = stockPickerSelect(filter);
        db::Dataset result(company.Tr_List);
        result.setSelectSql(statement.sql);
        for (auto it = statement.params.cbegin(); it != statement.params.cend(); ++it)
            result.setParam(it.key(), it.value());
        result.open();
        result.fetchAll();
        QStringList found;
        for (int row = 0; row < result.recordCount(); ++row)
            found.append(result.value(row, result.fieldIndex(u"STOK_KODU"_s)).toString());
        return found;
    }

    // Used where the order is unspecified or beside the point; QStringList::sort compares plainly,
    // not by Turkish collation.
    static QStringList sorted(QStringList list) {
        list.sort();
        return list;
    }
};

// "ab" is bound as "%AB%": A-B has a hyphen between the letters and does not match. The code
// ordering puts AB2 before XAB-1.
TEST_F(PickerStatementResult, CodeMatchesAnywhereInUpperCase) {
    EXPECT_EQ(codes(with([](auto& f) { f.stokKodu = u"ab"_s; })),
              (QStringList{u"AB2"_s, u"XAB-1"_s}));
}

// "ipek" meets both İPEK HALI and ipek kilim once each side is raised under pxw_turk.
TEST_F(PickerStatementResult, NameMatchesThroughTheTurkishCollation) {
    EXPECT_EQ(sorted(codes(with([](auto& f) { f.stokAdi = u"ipek"_s; }))),
              (QStringList{u"A-B"_s, u"AB2"_s}));
    // The dotless ı meets its own capital I, never the dotted İ.
    EXPECT_EQ(sorted(codes(with([](auto& f) { f.marka = u"ışık"_s; }))),
              (QStringList{u"A-B"_s, u"AB2"_s, u"XAB-1"_s}));
}

// Group 5 alone gives three cards; adding code "a" drops Z_9, which has no A.
TEST_F(PickerStatementResult, GroupKeepsOnlyItsCardsWithTheOtherConditions) {
    EXPECT_EQ(codes(with([](auto& f) { f.grupId = 5; })),
              (QStringList{u"A-B"_s, u"XAB-1"_s, u"Z_9"_s}));
    EXPECT_EQ(codes(with([](auto& f) {
                  f.stokKodu = u"a"_s;
                  f.grupId = 5;
              })),
              (QStringList{u"A-B"_s, u"XAB-1"_s}));
}

// Without a chosen ordering, the result is only compared as a set with the code ordering.
TEST_F(PickerStatementResult, OrdersByCodeOrByNameOrNotAtAll) {
    // Names in the Turkish alphabet: Ç after C, İ and i together before K, letter case
    // aside.
    EXPECT_EQ(
        codes(with([](auto& f) { f.sirala = StockPickerFilter::UrunAdi; })),
        (QStringList{u"A'B-7"_s, u"AB2"_s, u"A-B"_s, u"Z_9"_s, u"XAB-1"_s, u"10%' OR 1=1 --"_s}));
    const QStringList byCodeOrder = codes({});
    EXPECT_EQ(byCodeOrder.size(), 6);
    EXPECT_EQ(byCodeOrder.last(), u"Z_9"_s);
    EXPECT_EQ(sorted(codes(with([](auto& f) { f.sirala.reset(); }))), sorted(byCodeOrder));
}

// Each typed text is only searched for. "a'b" becomes "%A'B%" and finds A'B-7 alone. The
// comment-and-quote text matches card five's code or name literally and widens nothing.
TEST_F(PickerStatementResult, QuotesAreLookedForAndNeverEndTheText) {
    EXPECT_EQ(codes(with([](auto& f) { f.stokKodu = u"a'b"_s; })), QStringList{u"A'B-7"_s});
    EXPECT_EQ(codes(with([](auto& f) { f.stokKodu = u"%' OR 1=1 --"_s; })),
              QStringList{u"10%' OR 1=1 --"_s});
    EXPECT_EQ(codes(with([](auto& f) { f.stokAdi = u"%' OR 1=1 --"_s; })),
              QStringList{u"10%' OR 1=1 --"_s});
    EXPECT_EQ(codes(with([](auto& f) { f.barkod = u"0'1"_s; })), QStringList{u"A'B-7"_s});
}

// Typed % and _ are bound unescaped, so the database still reads them as wildcards.
TEST_F(PickerStatementResult, WildcardsKeepTheirMeaning) {
    // "_" stands for any one character: "a_b" finds A-B and A'B-7 (and XAB-1 does not
    // have a character between its A and B).
    EXPECT_EQ(sorted(codes(with([](auto& f) { f.stokKodu = u"a_b"_s; }))),
              (QStringList{u"A'B-7"_s, u"A-B"_s}));
}

// A 50-character code and a 250-character name are matched whole after the % signs are added. The
// lowercase k and ş typed are raised to meet the stored K and Ş.
TEST_F(PickerStatementResult, FullLengthTextsAreTakenWhole) {
    const QString code = QString(49, u'K') + u'1';
    executeCommitted(u"insert into stok (id, stok_kodu, stok_adi) values (99, '%1', '%2')"_s.arg(
        code, QString(250, u'ş')));
    EXPECT_EQ(codes(with([](auto& f) { f.stokKodu = QString(49, u'k') + u'1'; })),
              QStringList{code});
    EXPECT_EQ(codes(with([](auto& f) { f.stokAdi = QString(250, u'Ş'); })), QStringList{code});
}

} // namespace
