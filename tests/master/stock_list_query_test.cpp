// The stock list's statement: its text and bound values for every filter and ordering, and
// what it finds in a real company database, Turkish letter case, groups, stock on hand and
// typed quotes and wildcards included.
#include "master/stock_list_query.h"
#include "master_fixture.h"

#include "db/dataset.h"
#include "db/decimal.h"
#include "db/statement.h"

#include <QStringList>

#include <ostream>

using namespace Qt::StringLiterals;

namespace {

using data::BoundSelect;
using master::StockListFilter;
using master::stockListSelect;

// The fixed head of every expected statement: each card with its group's name and three sums over
// stok_bakiye. coalesce turns a card with no balance rows into 0 rather than NULL, and mevcut is
// giris less cikis. Each case's expected text is this head followed by its tail.
const QString selectPart =
    u"SELECT stok.*,stok_grup.pr_name, "
    u"(select coalesce(sum(giris),0) from stok_bakiye where stok_bakiye.stok_id=stok.id) as giris,"
    u"(select coalesce(sum(cikis),0) from stok_bakiye where stok_bakiye.stok_id=stok.id) as cikis,"
    u"(select coalesce(sum(giris),0)-coalesce(sum(cikis),0) from stok_bakiye where "
    u"stok_bakiye.stok_id=stok.id) as mevcut"
    u" from stok "
    u" left outer join stok_grup on (stok.stok_grup_id = stok_grup.pr_id) "_s;

// Expected condition for code and barcode: the database raises the column, and the pattern arrives
// already raised on the client, cast to a WIN1254 string of the given width.
QString upperLike(const QString& column, const QString& parameter, int length) {
    return u"upper(%1) LIKE CAST(:%2 AS VARCHAR(%3) CHARACTER SET WIN1254)"_s.arg(
        column, parameter, QString::number(length));
}

QString turkishLike(const QString& column, const QString& parameter, int length) {
    return u"upper(%1 collate pxw_turk) LIKE UPPER(CAST(:%2 AS VARCHAR(%3) CHARACTER SET "
           u"WIN1254) collate pxw_Turk)"_s.arg(column, parameter, QString::number(length));
}

struct TextCase {
    const char* name;
    StockListFilter filter;
    QString tail; // what follows the select part
    QVariantMap params;
};

// Google Test prints a parameter through this when a case fails, so the report shows the case's
// name rather than the struct's bytes.
void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

// Starts from a default filter and lets the lambda set only the fields a case needs, so every
// other field keeps its empty value.
StockListFilter with(auto assign) {
    StockListFilter filter;
    assign(filter);
    return filter;
}

// The tail an untouched ordering gives: the default sirala sorts by code under the Turkish
// collation.
const QString byCode = u" order by stok_kodu collate pxw_turk"_s;

// Each case pairs a filter with the tail the statement must end with and the exact values it must
// bind. Only filled filters add a condition, a single " where " opens them, " and " joins them,
// and parameters are numbered P1, P2 and on in the order the conditions are written.
const TextCase textCases[] = {
    {"NothingFilledOrdersByCode", {}, byCode, {}},
    {"CodeRaisesOnlyAToZ",
     with([](auto& f) { f.stokKodu = u"ab-çi'ş"_s; }),
     u" where "_s + upperLike(u"stok_kodu"_s, u"P1"_s, 52) + byCode,
     {{u"P1"_s, u"%AB-çI'ş%"_s}}},
    {"Barcode",
     with([](auto& f) { f.barkod = u"869x"_s; }),
     u" where "_s + upperLike(u"barkod"_s, u"P1"_s, 32) + byCode,
     {{u"P1"_s, u"%869X%"_s}}},
    {"NameLeavesCaseToTheDatabase",
     with([](auto& f) { f.stokAdi = u"ipek halı"_s; }),
     u" where "_s + turkishLike(u"stok_adi"_s, u"P1"_s, 252) + byCode,
     {{u"P1"_s, u"%ipek halı%"_s}}},
    {"Brand",
     with([](auto& f) { f.marka = u"Arçelik"_s; }),
     u" where "_s + turkishLike(u"MARKA"_s, u"P1"_s, 152) + byCode,
     {{u"P1"_s, u"%Arçelik%"_s}}},
    {"Model",
     with([](auto& f) { f.model = u"x1"_s; }),
     u" where "_s + turkishLike(u"MODEL"_s, u"P1"_s, 152) + byCode,
     {{u"P1"_s, u"%x1%"_s}}},
    {"SpecialFields",
     with([](auto& f) {
         // Each special field gets its own parameter, numbered in field order and joined by and.
         f.ozelAlan1 = u"a"_s;
         f.ozelAlan2 = u"b"_s;
         f.ozelAlan3 = u"c"_s;
     }),
     u" where "_s + turkishLike(u"OZELKOD1"_s, u"P1"_s, 152) + u" and "_s +
         turkishLike(u"OZELKOD2"_s, u"P2"_s, 152) + u" and "_s +
         turkishLike(u"OZELKOD3"_s, u"P3"_s, 152) + byCode,
     {{u"P1"_s, u"%a%"_s}, {u"P2"_s, u"%b%"_s}, {u"P3"_s, u"%c%"_s}}},
    {"GroupIsAnInteger",
     with([](auto& f) { f.grupId = 7; }),
     u" where STOK_GRUP_ID = :P1"_s + byCode,
     {{u"P1"_s, QVariant(qint64{7})}}},
    {"ShelfRaisesAToZFirst",
     with([](auto& f) { f.raf = u"raf-ı b"_s; }),
     u" where "_s + turkishLike(u"RAF"_s, u"P1"_s, 152) + byCode,
     {{u"P1"_s, u"%RAF-ı B%"_s}}},
    {"StockOnHand",
     with([](auto& f) { f.diger = true; }),
     u" where  (select coalesce(sum(giris),0)-coalesce(sum(cikis),0) from stok_bakiye where "
     u"stok_bakiye.stok_id=stok.id) >0 "_s +
         byCode,
     {}},
    {"EveryFilterInItsPlace",
     with([](auto& f) {
         // With every field set, the conditions keep their fixed order rather than the order of
         // these assignments: code, barcode, the three special fields, brand, model, name, group,
         // shelf, then stock on hand. Stock on hand binds nothing, so the shelf's parameter is
         // P10. Code, barcode and shelf are raised to %K%, %B% and %R%, while the rest keep their
         // case.
         f.stokKodu = u"k"_s;
         f.barkod = u"b"_s;
         f.stokAdi = u"n"_s;
         f.grupId = 3;
         f.marka = u"m"_s;
         f.raf = u"r"_s;
         f.ozelAlan1 = u"1"_s;
         f.ozelAlan2 = u"2"_s;
         f.ozelAlan3 = u"3"_s;
         f.model = u"o"_s;
         f.diger = true;
         f.sirala = StockListFilter::UrunAdi;
     }),
     u" where "_s + upperLike(u"stok_kodu"_s, u"P1"_s, 52) + u" and "_s +
         upperLike(u"barkod"_s, u"P2"_s, 32) + u" and "_s +
         turkishLike(u"OZELKOD1"_s, u"P3"_s, 152) + u" and "_s +
         turkishLike(u"OZELKOD2"_s, u"P4"_s, 152) + u" and "_s +
         turkishLike(u"OZELKOD3"_s, u"P5"_s, 152) + u" and "_s +
         turkishLike(u"MARKA"_s, u"P6"_s, 152) + u" and "_s +
         turkishLike(u"MODEL"_s, u"P7"_s, 152) + u" and "_s +
         turkishLike(u"stok_adi"_s, u"P8"_s, 252) + u" and STOK_GRUP_ID = :P9 and "_s +
         turkishLike(u"RAF"_s, u"P10"_s, 152) +
         u" and  (select coalesce(sum(giris),0)-coalesce(sum(cikis),0) from stok_bakiye where "
         u"stok_bakiye.stok_id=stok.id) >0  order by stok_adi collate pxw_turk"_s,
     {{u"P1"_s, u"%K%"_s},
      {u"P2"_s, u"%B%"_s},
      {u"P3"_s, u"%1%"_s},
      {u"P4"_s, u"%2%"_s},
      {u"P5"_s, u"%3%"_s},
      {u"P6"_s, u"%m%"_s},
      {u"P7"_s, u"%o%"_s},
      {u"P8"_s, u"%n%"_s},
      {u"P9"_s, QVariant(qint64{3})},
      {u"P10"_s, u"%R%"_s}}},
    // A quote or a comment typed into a filter is a value, never statement text; "%" and
    // "_" stay wildcards.
    {"QuotesAndWildcardsAreValues",
     with([](auto& f) {
         // The typed leading % stays, giving %%' OR 1=1 --%, and the quote travels only as a bound
         // value; the name's underscore is passed as typed.
         f.stokKodu = u"%' OR 1=1 --"_s;
         f.stokAdi = u"a'b_c"_s;
     }),
     u" where "_s + upperLike(u"stok_kodu"_s, u"P1"_s, 52) + u" and "_s +
         turkishLike(u"stok_adi"_s, u"P2"_s, 252) + byCode,
     {{u"P1"_s, u"%%' OR 1=1 --%"_s}, {u"P2"_s, u"%a'b_c%"_s}}},
    // The editors hold no more than their fields' widths; a longer text given otherwise is
    // taken whole, never cut into a different search, and its cast grows to hold it.
    {"LongerTextsAreTakenWhole",
     with([](auto& f) {
         // With its two percent signs, a 60-character code becomes a 62-character pattern and a
         // 300-character name a 302-character one, and the casts widen to exactly that. The
         // shorter texts above keep the widths 52, 32, 252 and 152 whatever their content.
         f.stokKodu = QString(60, u'x');
         f.stokAdi = QString(300, u'y');
     }),
     u" where "_s + upperLike(u"stok_kodu"_s, u"P1"_s, 62) + u" and "_s +
         turkishLike(u"stok_adi"_s, u"P2"_s, 302) + byCode,
     {{u"P1"_s, u"%"_s + QString(60, u'X') + u"%"_s},
      {u"P2"_s, u"%"_s + QString(300, u'y') + u"%"_s}}},
    {"OrderByName",
     with([](auto& f) { f.sirala = 2; }),
     u" order by stok_adi collate pxw_turk"_s,
     {}},
    {"OrderByBrand",
     with([](auto& f) { f.sirala = 3; }),
     u" order by MARKA collate pxw_turk"_s,
     {}},
    {"OrderByModel",
     with([](auto& f) { f.sirala = 4; }),
     u" order by MODEL collate pxw_turk"_s,
     {}},
    {"OrderBySpecial1",
     with([](auto& f) { f.sirala = 5; }),
     u" order by OZELKOD1 collate pxw_turk"_s,
     {}},
    {"OrderBySpecial2",
     with([](auto& f) { f.sirala = 6; }),
     u" order by OZELKOD2 collate pxw_turk"_s,
     {}},
    {"OrderBySpecial3",
     with([](auto& f) { f.sirala = 7; }),
     u" order by OZELKOD3 collate pxw_turk"_s,
     {}},
    {"OrderByBarcode",
     with([](auto& f) { f.sirala = 8; }),
     u" order by Barkod collate pxw_turk"_s,
     {}},
    {"NoOrdering", with([](auto& f) { f.sirala = 0; }), QString(), {}},
};

// Builds the statement once for each entry of textCases; no database is involved.
class StockListStatementText : public ::testing::TestWithParam<TextCase> {};

// Each instantiated test is named after its case, so case names must stay unique and valid as test
// names.
INSTANTIATE_TEST_SUITE_P(Cases, StockListStatementText, ::testing::ValuesIn(textCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(StockListStatementText, IsTheFixedSelectWithTheFilledFiltersAndTheOrdering) {
    const TextCase& c = GetParam();
    const BoundSelect select = stockListSelect(c.filter);
    // The text must match character for character, including the double spaces around the
    // stock-on-hand condition.
    EXPECT_EQ(select.sql, selectPart + c.tail);
    // QVariantMap sorts its keys as strings, so P10 falls between P1 and P2 in both lists;
    // comparing them catches any missing or extra parameter.
    EXPECT_EQ(select.params.keys(), c.params.keys());
    for (auto it = c.params.begin(); it != c.params.end(); ++it) {
        const QVariant bound = select.params.value(it.key());
        EXPECT_EQ(bound, it.value()) << it.key().toStdString();
        // Numerically equal values of different types compare equal, so the type is checked
        // separately: the group must be bound as qint64, not as int.
        EXPECT_EQ(bound.metaType(), it.value().metaType()) << it.key().toStdString();
    }
    // Nothing typed reaches the text of the statement.
    for (const QVariant& value : select.params)
        if (value.metaType() == QMetaType::fromType<QString>()) {
            EXPECT_FALSE(select.sql.contains(value.toString())) << value.toString().toStdString();
        }
}

// The statement run against a company database with a handful of cards.
class StockListSearch : public mastertest::MasterFixture {
protected:
    // Adds groups 1 and 2, with 2 a child of 1, and transaction 1, which every line below belongs
    // to.
    void SetUp() override {
        MasterFixture::SetUp();
        executeCommitted(u"insert into stok_grup (pr_id, pr_parent, pr_name) values "
                         u"(1, -1, 'Tekstil')"_s);
        executeCommitted(u"insert into stok_grup (pr_id, pr_parent, pr_name) values "
                         u"(2, 1, 'Halı')"_s);
        executeCommitted(u"insert into islem (id, giris_cikis, depo_id) values (1, 1, 1)"_s);
    }

    // A card whose code is `code`; `column` is filled with `value` when given.
    void card(int id, const QString& code, const QString& column = {}, const QString& value = {},
              const QString& group = u"NULL"_s) {
        // The column name and the group are written into the statement text, so group must be an
        // SQL literal such as NULL or 1; the code and the value are bound. Each card is committed
        // in its own transaction.
        db::Transaction transaction(company.IBDatabase);
        if (column.isEmpty()) {
            db::execute(
                transaction,
                u"insert into stok (id, stok_kodu, stok_grup_id) values (:ID, :K, %1)"_s.arg(group),
                {{u"ID"_s, id}, {u"K"_s, code}});
        } else {
            db::execute(
                transaction,
                u"insert into stok (id, stok_kodu, stok_grup_id, %1) values (:ID, :K, %2, :V)"_s
                    .arg(column, group),
                {{u"ID"_s, id}, {u"K"_s, code}, {u"V"_s, value}});
        }
        transaction.commit();
    }

    // Adds a line of transaction 1 for a card. The balance tests show that girisCikis 1 counts
    // into giris and 2 into cikis of the sums the statement reads.
    void line(int id, int stokId, int girisCikis, int miktar) {
        executeCommitted(u"insert into islem_satir (id, islem_id, stok_id, giris_cikis, miktar, "
                         u"depo_id) values (%1, 1, %2, %3, %4, 1)"_s.arg(id)
                             .arg(stokId)
                             .arg(girisCikis)
                             .arg(miktar));
    }

    // The codes the list finds for a filter, in the list's order.
    QStringList found(const StockListFilter& filter) {
        // Runs the same text and bound values the application would, on company.Tr_List, and
        // collects each row's code in the list's order.
        const BoundSelect select = stockListSelect(filter);
        db::Dataset list(company.Tr_List);
        list.setSelectSql(select.sql);
        for (auto it = select.params.begin(); it != select.params.end(); ++it)
            list.setParam(it.key(), it.value());
        list.open();
        // Everything is fetched, so recordCount in the loop below covers every row of the result.
        list.fetchAll();
        QStringList codes;
        for (int row = 0; row < list.recordCount(); ++row)
            codes.append(list.value(row, list.fieldIndex(u"STOK_KODU"_s)).toString());
        return codes;
    }
};

// Matching is left to the collation in the database: "ipek" finds İPEK HALI and ipek eşarp, "HALI"
// finds HALI and halı, and "EŞARP" finds eşarp.
TEST_F(StockListSearch, NameIgnoresTurkishLetterCase) {
    card(1, u"A1"_s, u"STOK_ADI"_s, u"İPEK HALI"_s);
    card(2, u"A2"_s, u"STOK_ADI"_s, u"ipek eşarp"_s);
    card(3, u"A3"_s, u"STOK_ADI"_s, u"Pamuk"_s);
    card(4, u"A4"_s, u"STOK_ADI"_s, u"Kilim ve halı"_s);
    StockListFilter filter;
    filter.stokAdi = u"ipek"_s;
    EXPECT_EQ(found(filter), (QStringList{u"A1"_s, u"A2"_s}));
    filter.stokAdi = u"HALI"_s;
    EXPECT_EQ(found(filter), (QStringList{u"A1"_s, u"A4"_s}));
    filter.stokAdi = u"EŞARP"_s;
    EXPECT_EQ(found(filter), QStringList{u"A2"_s});
}

// Each column gets one matching card and one non-matching card, with codes named after the column,
// and each filter must find only its own column's match.
TEST_F(StockListSearch, EveryTurkishColumnIgnoresLetterCase) {
    const QStringList columns{u"MARKA"_s,    u"MODEL"_s,    u"OZELKOD1"_s,
                              u"OZELKOD2"_s, u"OZELKOD3"_s, u"RAF"_s};
    int id = 0;
    for (const QString& column : columns) {
        card(++id, column + u"-yes"_s, column, u"ŞİŞE Çubuk"_s);
        card(++id, column + u"-no"_s, column, u"Kutu"_s);
    }
    for (const QString& column : columns) {
        StockListFilter filter;
        const QString typed = u"şişe ç"_s;
        // The shelf text is raised a to z on the client, which would turn i into I, the capital of
        // dotless ı, so it is given with İ already in place. The other columns take the lower-case
        // text as typed.
        if (column == u"MARKA"_s)
            filter.marka = typed;
        else if (column == u"MODEL"_s)
            filter.model = typed;
        else if (column == u"OZELKOD1"_s)
            filter.ozelAlan1 = typed;
        else if (column == u"OZELKOD2"_s)
            filter.ozelAlan2 = typed;
        else if (column == u"OZELKOD3"_s)
            filter.ozelAlan3 = typed;
        else
            filter.raf = u"ŞİŞE ç"_s;
        EXPECT_EQ(found(filter), QStringList{column + u"-yes"_s}) << column.toStdString();
    }
}

// The database raises the column before comparing, so typing in lower case finds both AB-100 and
// ab-200, while CD-300 and Y100 stay out.
TEST_F(StockListSearch, CodeAndBarcodeTypedInLowerCaseFindBothCases) {
    card(1, u"AB-100"_s, u"BARKOD"_s, u"X869A"_s);
    card(2, u"ab-200"_s, u"BARKOD"_s, u"x869b"_s);
    card(3, u"CD-300"_s, u"BARKOD"_s, u"Y100"_s);
    StockListFilter filter;
    filter.stokKodu = u"ab"_s;
    EXPECT_EQ(found(filter), (QStringList{u"AB-100"_s, u"ab-200"_s}));
    // Cleared so the code filter does not narrow the barcode search.
    filter = {};
    filter.barkod = u"x869"_s;
    EXPECT_EQ(found(filter), (QStringList{u"AB-100"_s, u"ab-200"_s}));
}

// Each filter at exactly its width constant still matches. The lowered code is raised back to all
// K on the client, and a name of ş matches Ş through the collation.
TEST_F(StockListSearch, FiltersOfTheirFullWidthRun) {
    const QString longCode(StockListFilter::stokKoduLength, u'K');
    card(1, longCode, u"STOK_ADI"_s, QString(StockListFilter::stokAdiLength, u'Ş'));
    card(2, u"B"_s, u"BARKOD"_s, QString(StockListFilter::barkodLength, u'7'));
    StockListFilter filter;
    filter.stokKodu = longCode.toLower();
    filter.stokAdi = QString(StockListFilter::stokAdiLength, u'ş');
    EXPECT_EQ(found(filter), QStringList{longCode});
    filter = {};
    filter.barkod = QString(StockListFilter::barkodLength, u'7');
    EXPECT_EQ(found(filter), QStringList{u"B"_s});
}

// G2 is in group 2, a child of group 1, yet searching group 1 finds only G1 and G1b, so only
// STOK_GRUP_ID is compared. G0 has no group and appears in neither search.
TEST_F(StockListSearch, GroupFindsOnlyThatGroupNotItsSubGroups) {
    card(1, u"G1"_s, {}, {}, u"1"_s);
    card(2, u"G2"_s, {}, {}, u"2"_s);
    card(3, u"G0"_s);
    card(4, u"G1b"_s, {}, {}, u"1"_s);
    StockListFilter filter;
    filter.grupId = 1;
    EXPECT_EQ(found(filter), (QStringList{u"G1"_s, u"G1b"_s}));
    filter.grupId = 2;
    EXPECT_EQ(found(filter), QStringList{u"G2"_s});
}

// S-POS has 5 in and 4 out, giving 1; S-ZERO has 3 in and 3 out, giving 0; S-NEG has 1 out, giving
// -1; S-NONE has no lines, which coalesce makes 0. Without the filter all four are listed; with it
// only S-POS is.
TEST_F(StockListSearch, StockOnHandHidesZeroAndNegativeBalances) {
    card(1, u"S-POS"_s);
    card(2, u"S-ZERO"_s);
    card(3, u"S-NEG"_s);
    card(4, u"S-NONE"_s);
    line(1, 1, 1, 5);
    line(2, 1, 2, 4);
    line(3, 2, 1, 3);
    line(4, 2, 2, 3);
    line(5, 3, 2, 1);
    StockListFilter filter;
    EXPECT_EQ(found(filter).size(), 4);
    filter.diger = true;
    EXPECT_EQ(found(filter), QStringList{u"S-POS"_s});
}

// B1 has 10 and 4 in and 3 out, so giris is 14, cikis 3 and mevcut 11; B2 has no lines and shows
// zeros. An empty filter orders by code, so B1 is the first row. The sums come back as decimals
// with four places.
TEST_F(StockListSearch, ListsBalancesFromTheLines) {
    card(1, u"B1"_s);
    card(2, u"B2"_s);
    line(1, 1, 1, 10);
    line(2, 1, 1, 4);
    line(3, 1, 2, 3);
    db::Dataset list(company.Tr_List);
    list.setSelectSql(stockListSelect({}).sql);
    list.open();
    ASSERT_EQ(list.recordCount(), 2);
    const auto number = [&list](const QString& field) {
        return list.value(field).value<db::Decimal>().toString();
    };
    EXPECT_EQ(number(u"GIRIS"_s), u"14.0000"_s);
    EXPECT_EQ(number(u"CIKIS"_s), u"3.0000"_s);
    EXPECT_EQ(number(u"MEVCUT"_s), u"11.0000"_s);
    list.next();
    EXPECT_EQ(number(u"GIRIS"_s), u"0.0000"_s);
    EXPECT_EQ(number(u"MEVCUT"_s), u"0.0000"_s);
}

// A typed quote or a piece of SQL finds only the cards whose field holds that very text.
TEST_F(StockListSearch, QuotesAndSqlTypedIntoEveryTextFilterAreOnlyText) {
    // Pairs a column name with the filter member that searches it, so a single loop can set each
    // filter through a member pointer.
    struct Column {
        const char16_t* name;
        QString StockListFilter::*field;
    };
    const Column columns[] = {
        {u"STOK_KODU", &StockListFilter::stokKodu}, {u"BARKOD", &StockListFilter::barkod},
        {u"STOK_ADI", &StockListFilter::stokAdi},   {u"MARKA", &StockListFilter::marka},
        {u"MODEL", &StockListFilter::model},        {u"RAF", &StockListFilter::raf},
        {u"OZELKOD1", &StockListFilter::ozelAlan1}, {u"OZELKOD2", &StockListFilter::ozelAlan2},
        {u"OZELKOD3", &StockListFilter::ozelAlan3},
    };
    // Ids keep counting across all columns so every card stays distinct; each column gets three
    // cards.
    int id = 0;
    for (const Column& column : columns) {
        const QString name = QString::fromUtf16(column.name);
        const bool isCode = name == u"STOK_KODU"_s;
        // card always fills stok_kodu, so for the code column the value itself is the card's code;
        // for the other columns the code names the column and the case.
        const auto add = [&](const QString& suffix, const QString& value) {
            ++id;
            if (isCode)
                card(id, value);
            else
                card(id, name + suffix, name, value);
        };
        add(u"-quote"_s, u"X A'B Y"_s);
        add(u"-sql"_s, u"Q' OR 1=1 --Z"_s);
        add(u"-plain"_s, u"AB"_s);
    }
    for (const Column& column : columns) {
        const QString name = QString::fromUtf16(column.name);
        const bool isCode = name == u"STOK_KODU"_s;
        StockListFilter filter;
        // Matching ignores case, so a'b finds X A'B Y but not the plain AB, because the quote must
        // be present.
        filter.*column.field = u"a'b"_s;
        EXPECT_EQ(found(filter), QStringList{isCode ? u"X A'B Y"_s : name + u"-quote"_s})
            << name.toStdString();
        // The leading % is a wildcard, and the rest, quote and comment marker included, must
        // appear as text, so only the card holding Q' OR 1=1 --Z matches.
        filter.*column.field = u"%' OR 1=1 --"_s;
        EXPECT_EQ(found(filter), QStringList{isCode ? u"Q' OR 1=1 --Z"_s : name + u"-sql"_s})
            << name.toStdString();
    }
}

// % and _ keep their LIKE meaning: k%kalem finds both Kalem names, and ka_a needs k, a, any letter
// and a, which only Kara has.
TEST_F(StockListSearch, TypedWildcardsKeepTheirMeaning) {
    card(1, u"W1"_s, u"STOK_ADI"_s, u"Kırmızı Kalem"_s);
    card(2, u"W2"_s, u"STOK_ADI"_s, u"Kara Kalem"_s);
    card(3, u"W3"_s, u"STOK_ADI"_s, u"Silgi"_s);
    StockListFilter filter;
    filter.stokAdi = u"k%kalem"_s;
    EXPECT_EQ(found(filter), (QStringList{u"W1"_s, u"W2"_s}));
    filter.stokAdi = u"ka_a"_s;
    EXPECT_EQ(found(filter), QStringList{u"W2"_s});
}

// Under pxw_turk, c comes before ç, d and ı, and S before Ş. By name, Cam, Çay, Su, Şeker gives
// ı-4, d-3, c-2, ç-1; by code the order is c-2, ç-1, d-3, ı-4.
TEST_F(StockListSearch, OrdersUnderTheTurkishCollation) {
    card(1, u"ç-1"_s, u"STOK_ADI"_s, u"Şeker"_s);
    card(2, u"c-2"_s, u"STOK_ADI"_s, u"Su"_s);
    card(3, u"d-3"_s, u"STOK_ADI"_s, u"Çay"_s);
    card(4, u"ı-4"_s, u"STOK_ADI"_s, u"Cam"_s);
    StockListFilter filter;
    filter.sirala = StockListFilter::UrunAdi;
    EXPECT_EQ(found(filter), (QStringList{u"ı-4"_s, u"d-3"_s, u"c-2"_s, u"ç-1"_s}));
    filter.sirala = StockListFilter::UrunKodu;
    EXPECT_EQ(found(filter), (QStringList{u"c-2"_s, u"ç-1"_s, u"d-3"_s, u"ı-4"_s}));
}

} // namespace
