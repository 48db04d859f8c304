// The stock status report's statement over a real company: the same rows in the same order
// as the plain grouped join for every grouping, balance condition and filter, and every
// figure equal to the test's own sums over the document lines.
#include "joined_select.h"
#include "status_fixture.h"

#include "data/stock_totals.h"
#include "reports/status/stock_status_query.h"

#include <functional>
#include <string>

using namespace Qt::StringLiterals;

namespace statustest {

namespace {

using reports::StockStatusFilter;
using reports::stockStatusSelect;

StockStatusFilter with(const std::function<void(StockStatusFilter&)>& assign) {
    StockStatusFilter filter;
    assign(filter);
    return filter;
}

struct FilterCase {
    const char* name;
    StockStatusFilter filter;
};

const FilterCase filterCases[] = {
    {"none", {}},
    {"code in small letters", with([](auto& f) { f.urunKodu = u"k00"_s; })},
    {"code stored in small letters", with([](auto& f) { f.urunKodu = u"AB"_s; })},
    {"barcode", with([](auto& f) { f.barkod = u"8690"_s; })},
    {"name, Turkish small letters", with([](auto& f) { f.urunAdi = u"ipek"_s; })},
    {"name with a quote", with([](auto& f) { f.urunAdi = u"a'b"_s; })},
    {"name with a statement in it", with([](auto& f) { f.urunAdi = u"%' OR 1=1 --"_s; })},
    {"shelf with a quote", with([](auto& f) { f.raf = u"a'b"_s; })},
    {"group", with([](auto& f) { f.urunGrup = 2; })},
    {"account", with([](auto& f) { f.cariId = 1; })},
    {"date range", with([](auto& f) {
         f.ftarih = QDate(2024, 2, 1);
         f.etarih = QDate(2024, 3, 31);
     })},
    {"first date only", with([](auto& f) { f.ftarih = QDate(2024, 3, 1); })},
    {"last date only", with([](auto& f) { f.etarih = QDate(2024, 1, 31); })},
    {"warehouse", with([](auto& f) { f.depoId = 2; })},
    {"warehouse without lines", with([](auto& f) { f.depoId = 3; })},
    {"place of use", with([](auto& f) { f.sarfId = 1; })},
    {"every filter on the lines", with([](auto& f) {
         f.cariId = 1;
         f.ftarih = QDate(2024, 1, 1);
         f.etarih = QDate(2024, 12, 31);
         f.depoId = 1;
         f.sarfId = 1;
     })},
    {"cards and lines", with([](auto& f) {
         f.urunKodu = u"K"_s;
         f.urunGrup = 1;
         f.depoId = 1;
     })},
};

class StockStatusQuery : public StatusFixture {
protected:
    // Every grouping, condition and filter: the report's statement - from the running totals
    // when no date or account is asked for, from the lines otherwise - gives exactly the rows
    // of the plain grouped join over the lines, value for value and in its order. Returns
    // the number of rows compared.
    int compareWithTheGroupedJoin() {
        int compared = 0;
        for (int grup = 1; grup <= 3; ++grup)
            for (int diger = 0; diger <= 5; ++diger)
                for (const FilterCase& c : filterCases) {
                    StockStatusFilter filter = c.filter;
                    filter.grup = grup;
                    filter.diger = diger;
                    SCOPED_TRACE(std::string(c.name) + ", grouping " + std::to_string(grup) +
                                 ", condition " + std::to_string(diger));
                    const Result expected = run(statustest::joinedStockStatusSelect(filter));
                    const Result actual = run(stockStatusSelect(filter));
                    EXPECT_EQ(actual.columns, expected.columns);
                    EXPECT_EQ(actual.rows.size(), expected.rows.size());
                    if (actual.columns != expected.columns ||
                        actual.rows.size() != expected.rows.size())
                        continue;
                    for (std::size_t row = 0; row < expected.rows.size(); ++row)
                        for (int column = 0; column < expected.columns.size(); ++column) {
                            const QVariant& want = expected.rows[row][column];
                            const QVariant& got = actual.rows[row][column];
                            EXPECT_EQ(got.isNull(), want.isNull())
                                << "row " << row << ' ' << expected.columns[column].toStdString();
                            EXPECT_EQ(got, want)
                                << "row " << row << ' ' << expected.columns[column].toStdString();
                        }
                    compared += static_cast<int>(expected.rows.size());
                }
        return compared;
    }
};

TEST_F(StockStatusQuery, GivesTheRowsOfThePlainGroupedJoin) {
    // The table is not vacuous: most combinations find rows.
    EXPECT_GT(compareWithTheGroupedJoin(), 500);
}

// The running totals after a history of changes: lines moved to another warehouse and place
// of use, changed, deleted until a key has no line left, a transfer deleted, some of it
// folded and some not. The rows stay those of the lines.
TEST_F(StockStatusQuery, GivesTheRowsOfTheLinesAfterChangesFoldedOrNot) {
    // K007 leaves Merkez for Şube and the Atölye; K001's lines change their quantity.
    executeCommitted(u"update islem_satir set depo_id = 2, sarf_id = 1 where stok_id = 7"_s);
    executeCommitted(u"update islem_satir set miktar = miktar + 1 where stok_id = 1"_s);
    data::consolidateStockTotals(company.IBDatabase);
    // Every line of K008 in Merkez goes: its key holds rows that sum to nothing.
    executeCommitted(u"delete from islem_satir where stok_id = 8"_s);
    // The transfer goes with its receiving line.
    executeCommitted(u"delete from islem_satir where transfer = 1"_s);
    executeCommitted(u"update islem_satir set stok_id = 3 where stok_id = 4"_s);
    EXPECT_GT(compareWithTheGroupedJoin(), 400);
    data::consolidateStockTotals(company.IBDatabase);
    EXPECT_GT(compareWithTheGroupedJoin(), 400);
}

TEST_F(StockStatusQuery, GroupingByProductListsEveryCardOnceWithZerosForTheUnmoved) {
    const Result result = run(stockStatusSelect({}));
    EXPECT_EQ(result.column(u"STOK_KODU"_s),
              QStringList({u"K001"_s, u"K002"_s, u"K003"_s, u"K004"_s, u"K005"_s, u"K006"_s,
                           u"K007"_s, u"K008"_s, u"ab-9"_s}));
    const int unmoved = 4;
    for (const char* figure : {"TGIRIS", "TCIKIS", "MEVCUT", "IHTIYAC", "GMEVCUT"})
        EXPECT_EQ(result.column(QLatin1StringView(figure)).at(unmoved), u"0"_s) << figure;
    expectFiguresMatchLines(result, {});
}

TEST_F(StockStatusQuery, GroupingByWarehouseGivesOneRowPerProductAndWarehouse) {
    const StockStatusFilter filter =
        with([](auto& f) { f.grup = StockStatusFilter::DepolaraGore; });
    const Result result = run(stockStatusSelect(filter));
    QStringList pairs;
    for (int row = 0; row < static_cast<int>(result.rows.size()); ++row)
        pairs << result.value(row, u"STOK_KODU"_s).toString() + u" / "_s +
                     result.value(row, u"DEPO_ADI"_s).toString();
    EXPECT_EQ(pairs,
              QStringList({u"K001 / Merkez Depo"_s, u"K001 / Şube Depo"_s, u"K002 / Merkez Depo"_s,
                           u"K002 / Şube Depo"_s, u"K003 / Merkez Depo"_s, u"K003 / Şube Depo"_s,
                           u"K004 / Şube Depo"_s, u"K005 / "_s, u"K006 / Merkez Depo"_s,
                           u"K007 / Merkez Depo"_s, u"K008 / Merkez Depo"_s, u"ab-9 / "_s,
                           u"ab-9 / Merkez Depo"_s}));
    expectFiguresMatchLines(result, filter);
}

TEST_F(StockStatusQuery, GroupingByPlaceOfUseSplitsTheLinesByTheirOwnPlace) {
    const StockStatusFilter filter =
        with([](auto& f) { f.grup = StockStatusFilter::SarfYerineGore; });
    const Result result = run(stockStatusSelect(filter));
    // K003's three rows: lines without a place of use come after the others (key order).
    EXPECT_EQ(result.column(u"SARFYERI"_s).mid(4, 3),
              QStringList({u"Atölye"_s, u"Ofis"_s, u"<null>"_s}));
    expectFiguresMatchLines(result, filter);
}

TEST_F(StockStatusQuery, OverallBalanceIgnoresTheWarehouseFilterWhileTheBalanceFollowsIt) {
    for (const int grup : {1, 2}) {
        const StockStatusFilter filter = with([grup](auto& f) {
            f.grup = grup;
            f.depoId = StatusFixture::Sube;
        });
        SCOPED_TRACE(grup);
        const Result result = run(stockStatusSelect(filter));
        // Only the cards with lines in that warehouse.
        EXPECT_EQ(result.column(u"STOK_KODU"_s),
                  QStringList({u"K001"_s, u"K002"_s, u"K003"_s, u"K004"_s}));
        EXPECT_EQ(result.column(u"MEVCUT"_s), QStringList({u"7"_s, u"2"_s, u"20"_s, u"1.75"_s}));
        EXPECT_EQ(result.column(u"GMEVCUT"_s), QStringList({u"13"_s, u"5"_s, u"90"_s, u"1.75"_s}));
        expectFiguresMatchLines(result, filter);
    }
}

// Each balance condition lists exactly the cards whose balance meets it; the never moved
// card counts as zero.
TEST_F(StockStatusQuery, EachBalanceConditionListsTheCardsThatMeetIt) {
    struct Case {
        int diger;
        QStringList codes;
    };
    const Case cases[] = {
        {StockStatusFilter::TumUrunler,
         {u"K001"_s, u"K002"_s, u"K003"_s, u"K004"_s, u"K005"_s, u"K006"_s, u"K007"_s, u"K008"_s,
          u"ab-9"_s}},
        {StockStatusFilter::StoktaBulunanlar,
         {u"K001"_s, u"K002"_s, u"K003"_s, u"K004"_s, u"K007"_s, u"ab-9"_s}},
        {StockStatusFilter::MinimumSeviyede,
         {u"K002"_s, u"K004"_s, u"K005"_s, u"K007"_s, u"K008"_s, u"ab-9"_s}},
        {StockStatusFilter::MaksimumSeviyede, {u"K003"_s, u"K007"_s, u"K008"_s}},
        {StockStatusFilter::EksideOlanlar, {u"K006"_s}},
        {StockStatusFilter::MevcutSifir, {u"K005"_s, u"K008"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diger);
        const StockStatusFilter filter = with([&](auto& f) { f.diger = c.diger; });
        const Result result = run(stockStatusSelect(filter));
        EXPECT_EQ(result.column(u"STOK_KODU"_s), c.codes);
        expectFiguresMatchLines(result, filter);
    }
}

// A typed quote or statement is only text to look for: each finds the one card that
// contains it, nothing else.
TEST_F(StockStatusQuery, TypedQuotesAndStatementsFindOnlyWhatContainsThem) {
    struct Case {
        StockStatusFilter filter;
        QStringList codes;
    };
    const Case cases[] = {
        {with([](auto& f) { f.urunAdi = u"a'b"_s; }), {u"K002"_s}},
        {with([](auto& f) { f.raf = u"a'b"_s; }), {u"K003"_s}},
        {with([](auto& f) { f.urunAdi = u"%' OR 1=1 --"_s; }), {u"K007"_s}},
        {with([](auto& f) { f.urunKodu = u"%' OR 1=1 --"_s; }), {}},
        {with([](auto& f) { f.barkod = u"a'b"_s; }), {}},
    };
    for (const Case& c : cases) {
        const Result result = run(stockStatusSelect(c.filter));
        EXPECT_EQ(result.column(u"STOK_KODU"_s), c.codes);
    }
}

TEST_F(StockStatusQuery, CaseOfCodesAndTurkishNamesDoesNotMatter) {
    EXPECT_EQ(
        run(stockStatusSelect(with([](auto& f) { f.urunKodu = u"ab-"_s; }))).column(u"STOK_KODU"_s),
        QStringList({u"ab-9"_s}));
    EXPECT_EQ(run(stockStatusSelect(with([](auto& f) {
                  f.urunAdi = u"ipek halı"_s;
              }))).column(u"STOK_KODU"_s),
              QStringList({u"K004"_s}));
}

TEST_F(StockStatusQuery, OneDateAloneImposesNothingWhileARangeNarrowsTheLines) {
    const Result all = run(stockStatusSelect({}));
    const Result firstOnly =
        run(stockStatusSelect(with([](auto& f) { f.ftarih = QDate(2024, 3, 1); })));
    EXPECT_EQ(firstOnly.rows, all.rows);
    const StockStatusFilter range = with([](auto& f) {
        f.ftarih = QDate(2024, 2, 1);
        f.etarih = QDate(2024, 3, 31);
    });
    const Result result = run(stockStatusSelect(range));
    // Documents 2, 3 and the transfer fall in the range; a card without such lines is out.
    EXPECT_EQ(result.column(u"STOK_KODU"_s),
              QStringList({u"K001"_s, u"K002"_s, u"K003"_s, u"K004"_s, u"K006"_s, u"K008"_s}));
    expectFiguresMatchLines(result, range);
}

TEST_F(StockStatusQuery, AccountAndPlaceOfUseNarrowTheLines) {
    const StockStatusFilter byAccount = with([](auto& f) {
        f.cariId = StatusFixture::Kaya;
        f.grup = StockStatusFilter::DepolaraGore;
    });
    const Result accountRows = run(stockStatusSelect(byAccount));
    EXPECT_EQ(accountRows.column(u"STOK_KODU"_s), QStringList({u"K001"_s, u"K003"_s, u"K004"_s}));
    expectFiguresMatchLines(accountRows, byAccount);

    const StockStatusFilter byPlace = with([](auto& f) {
        f.sarfId = StatusFixture::Atolye;
        f.grup = StockStatusFilter::SarfYerineGore;
    });
    const Result placeRows = run(stockStatusSelect(byPlace));
    EXPECT_EQ(placeRows.column(u"STOK_KODU"_s), QStringList({u"K001"_s, u"K003"_s, u"K006"_s}));
    expectFiguresMatchLines(placeRows, byPlace);
}

// A product group takes only its own cards; the texts and keys travel as parameters.
TEST_F(StockStatusQuery, BindsEveryTypedTextAndKey) {
    const StockStatusFilter filter = with([](auto& f) {
        f.urunKodu = u"k'1"_s;
        f.urunAdi = u"x"_s;
        f.urunGrup = 7;
        f.depoId = 9;
        f.ftarih = QDate(2024, 1, 1);
        f.etarih = QDate(2024, 1, 31);
    });
    const data::BoundSelect select = stockStatusSelect(filter);
    EXPECT_FALSE(select.sql.contains(u"k'1"_s));
    EXPECT_FALSE(select.sql.contains(u"2024"_s));
    EXPECT_EQ(select.params.value(u"URUN_KODU"_s), QVariant(u"%K'1%"_s));
    EXPECT_EQ(select.params.value(u"URUN_ADI"_s), QVariant(u"%x%"_s));
    EXPECT_EQ(select.params.value(u"URUN_GRUP"_s), QVariant(qint64{7}));
    EXPECT_EQ(select.params.value(u"DEPO_ID"_s), QVariant(qint64{9}));
    EXPECT_EQ(select.params.value(u"FTARIH"_s), QVariant(QDate(2024, 1, 1)));
    EXPECT_EQ(run(stockStatusSelect(with([](auto& f) {
                  f.urunGrup = StatusFixture::Hirdavat;
              }))).column(u"STOK_KODU"_s),
              QStringList({u"K003"_s, u"K004"_s, u"K007"_s}));
}

} // namespace

} // namespace statustest
