// The movement list's statement: its text and bound values, what each filter finds in a
// real company database (transfers, the line's own place of use, Turkish letter case,
// typed quotes and wildcards, one date alone), the same rows in the same order as the
// statement written out in full with every join outer and the long ordering, and its
// quantities against sums over ISLEM_SATIR written here.
#include "documents/movement_list_query.h"
#include "movement_fixture.h"

#include "db/dataset.h"
#include "db/decimal.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <ostream>

using namespace Qt::StringLiterals;

namespace {

using documents::MovementListFilter;
using documents::movementListSelect;
using documents::MovementListStart;

// Starts from a default filter and lets the lambda set only the fields a case needs. For example,
// with([](auto& f) { f.depoId = 2; }) leaves every other field empty.
MovementListFilter with(auto assign) {
    MovementListFilter filter;
    assign(filter);
    return filter;
}

// The statement as the list's definition writes it: every join outer, in its order, the
// conditions in their order (with the typed values bound) and the four ordering keys.
data::BoundSelect writtenOut(const MovementListFilter& filter) {
    using F = MovementListFilter;
    data::BoundSelect select;
    // Every table is joined outer, so lines with no account, type or place of use (those of
    // documents 3 and 5) still appear. The second depot join is aliased depo1 and gives the
    // destination name as TRANSFERDEPO.
    select.sql =
        u"select islem_satir.*, cari.unvani, islem.tarih, islem.saat, islem.evrak_no, "
        u"islem_tipi.islem_tipi, islem.islem_tipi_id, islem.teslim_alan, islem.teslim_eden, "
        u"islem.teslim_yeri, islem.teslim_tarihi, islem.teslim_sekli, islem.gonderim_tarihi, "
        u"islem.kayit_tarihi, islem.notlar, depo.depo_adi, depo1.depo_adi AS TRANSFERDEPO, "
        u"sarf_yeri.sarfyeri, stok.stok_kodu, stok.barkod, stok.stok_adi, stok.birim, "
        u"stok.marka, stok.model, stok.uretici, stok.uretici_kodu, stok.ozelkod1, "
        u"stok.ozelkod2, stok.ozelkod3, stok.RAF, stok.GOZ, stok_grup.pr_name, stok.stok_tipi "
        u"from islem_satir left join islem on (islem_satir.islem_id = islem.id) "
        u"left join cari on (islem.cari_id = cari.id) "
        u"left join islem_tipi on (islem.islem_tipi_id = islem_tipi.id) "
        u"left join depo on (islem_satir.depo_id = depo.id) "
        u"left join sarf_yeri on (islem_satir.sarf_id = sarf_yeri.id) "
        u"left join stok on (islem_satir.stok_id = stok.id) "
        u"left outer join stok_grup on (stok.stok_grup_id = stok_grup.pr_id) "
        u"left outer join depo depo1 on (islem_satir.transfer_depo = depo1.id)"_s;
    // Conditions are added in the list's own order. Typed text goes through addUpperLike or
    // addTurkishLike with the filter's length limit; ids and dates go through bind.
    data::FilterConditions where(select);
    where.addUpperLike(u"evrak_no"_s, filter.evrakNo, F::evrakNoLength);
    where.addTurkishLike(u"cari.unvani"_s, filter.cari, F::cariLength);
    // Only the optional fields that are set add a condition. An unset group, warehouse or place of
    // use imposes nothing.
    if (filter.urunGrup)
        where.add(u"stok.stok_grup_id = "_s + where.bind(*filter.urunGrup));
    if (filter.depoId)
        where.add(u"islem_satir.depo_id = "_s + where.bind(*filter.depoId));
    if (filter.sarfId)
        where.add(u"islem_satir.sarf_id = "_s + where.bind(*filter.sarfId));
    // The range applies only when both ends are valid, so one date alone adds nothing. The
    // FirstDateAloneImposesNothing and LastDateAloneImposesNothing cases expect every line for
    // this reason.
    if (filter.ftarih.isValid() && filter.etarih.isValid())
        where.add(u"tarih between "_s + where.bind(filter.ftarih) + u" and "_s +
                  where.bind(filter.etarih));
    if (filter.islemTipiId)
        where.add(u"islem_tipi_id = "_s + where.bind(*filter.islemTipiId));
    // The direction is widened to qint64 before binding, the same type the key filters bind.
    if (filter.girisCikis)
        where.add(u"islem_satir.giris_cikis = "_s + where.bind(qint64{*filter.girisCikis}));
    where.addUpperLike(u"stok_kodu"_s, filter.urunKodu, F::urunKoduLength);
    where.addTurkishLike(u"stok_adi"_s, filter.urunAdi, F::urunAdiLength);
    // islem_satir.id comes first and is unique, so the three later keys never decide the order.
    // The list's statement, which orders by id alone, must therefore give the same sequence.
    select.sql += u" order by islem_satir.id,islem.tarih,stok.stok_kodu,stok.stok_adi"_s;
    return select;
}

// Line 51 is the receiving line the database made for the transfer's line 5.
struct SearchCase {
    // The name becomes the test's suffix and its printed form.
    const char* name;
    MovementListFilter filter;
    // The expected line keys, in the order the list returns them.
    QList<qint64> ids;
};

// Lets googletest print a case as its name.
void PrintTo(const SearchCase& c, std::ostream* out) {
    *out << c.name;
}

// These match the fixture's document dates: jan10 is "2012-5", feb15 "A12", mar1 "T-1" and mar31
// "a'b".
const QDate jan10(2024, 1, 10);
const QDate feb15(2024, 2, 15);
const QDate mar1(2024, 3, 1);
const QDate mar31(2024, 3, 31);

const SearchCase searchCases[] = {
    {"NothingListsEveryLineInEntryOrder", {}, {1, 2, 3, 4, 5, 6, 7, 8, 51}},
    {"DocumentNumberContains", with([](auto& f) { f.evrakNo = u"12"_s; }), {1, 2, 3, 4}},
    {"DocumentNumberInLowerCase", with([](auto& f) { f.evrakNo = u"t-"_s; }), {5, 51}},
    {"DocumentNumberUnderscoreIsAWildcard", with([](auto& f) { f.evrakNo = u"x_"_s; }), {8}},
    {"DocumentNumberWithAQuote", with([](auto& f) { f.evrakNo = u"a'b"_s; }), {6, 7}},
    {"OperationType", with([](auto& f) { f.islemTipiId = 1; }), {3, 4}},
    {"BothDatesIncludeTheirEnds",
     with([](auto& f) {
         // The range takes A12 on its first day and "a'b" on its last, plus both lines of T-1, so
         // both ends are included.
         f.ftarih = feb15;
         f.etarih = mar31;
     }),
     {3, 4, 5, 6, 7, 51}},
    {"OneDayOnly",
     with([](auto& f) {
         // Equal ends select the single day: only the two lines of "2012-5".
         f.ftarih = jan10;
         f.etarih = jan10;
     }),
     {1, 2}},
    {"FirstDateAloneImposesNothing",
     with([](auto& f) { f.ftarih = mar1; }),
     {1, 2, 3, 4, 5, 6, 7, 8, 51}},
    {"LastDateAloneImposesNothing",
     with([](auto& f) { f.etarih = jan10; }),
     {1, 2, 3, 4, 5, 6, 7, 8, 51}},
    {"AccountTitleIgnoresTurkishCase", with([](auto& f) { f.cari = u"ipek"_s; }), {1, 2}},
    {"AccountTitleWithAQuote", with([](auto& f) { f.cari = u"a'b"_s; }), {3, 4}},
    {"AccountTitleWithAnInjection", with([](auto& f) { f.cari = u"%' OR 1=1 --"_s; }), {6, 7}},
    {"WarehouseOfTheLineFindsTheReceivingLineInTheDestination",
     with([](auto& f) { f.depoId = 2; }),
     {6, 7, 8, 51}},
    {"SourceWarehouseWithIssueFindsTheIssuingLine",
     with([](auto& f) {
         f.depoId = 1;
         f.girisCikis = 2;
     }),
     {3, 4, 5}},
    {"DestinationWithReceiptFindsTheReceivingLine",
     with([](auto& f) {
         f.depoId = 2;
         f.girisCikis = 1;
         f.urunKodu = u"a1"_s;
     }),
     {51}},
    {"PlaceOfUseOfTheLineItself", with([](auto& f) { f.sarfId = 2; }), {2}},
    {"PlaceOfUseOfTheHeaderAndTheLine", with([](auto& f) { f.sarfId = 1; }), {1}},
    {"Receipts", with([](auto& f) { f.girisCikis = 1; }), {1, 2, 6, 7, 8, 51}},
    {"Issues", with([](auto& f) { f.girisCikis = 2; }), {3, 4, 5}},
    {"ProductCodeContainsInEitherCase",
     with([](auto& f) { f.urunKodu = u"a1"_s; }),
     {1, 2, 3, 5, 51}},
    {"ProductCodeWithAQuote", with([](auto& f) { f.urunKodu = u"c'd"_s; }), {6}},
    {"ProductCodeWithAnInjection", with([](auto& f) { f.urunKodu = u"%' OR 1=1 --"_s; }), {7}},
    {"ProductNameIgnoresTurkishCase",
     with([](auto& f) { f.urunAdi = u"vida"_s; }),
     {1, 2, 3, 5, 51}},
    {"ProductNameWithAQuote", with([](auto& f) { f.urunAdi = u"a'b"_s; }), {6}},
    {"StockListPresetCodeAndName",
     with([](auto& f) {
         // "A1" also contains-matches A10, and "VİDA" matches "vida uzun" under Turkish case.
         // Together they find the same lines as either alone.
         f.urunKodu = u"A1"_s;
         f.urunAdi = u"VİDA"_s;
     }),
     {1, 2, 3, 5, 51}},
    {"ProductGroup", with([](auto& f) { f.urunGrup = 2; }), {4, 8}},
    {"EveryFilterAtOnce",
     with([](auto& f) {
         f.evrakNo = u"2012"_s;
         f.islemTipiId = 2;
         f.ftarih = jan10;
         f.etarih = jan10;
         f.cari = u"TEKSTİL"_s;
         f.depoId = 1;
         f.sarfId = 2;
         f.girisCikis = 1;
         f.urunKodu = u"a10"_s;
         f.urunAdi = u"UZUN"_s;
         f.urunGrup = 1;
     }),
     {2}},
};

// Each case gets a freshly committed company from the fixture.
class MovementSearch : public movementtest::MovementFixture,
                       public ::testing::WithParamInterface<SearchCase> {};

// Test names come from the case names, so each must be unique and usable as a googletest name.
INSTANTIATE_TEST_SUITE_P(Cases, MovementSearch, ::testing::ValuesIn(searchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks each case four ways. The keys must equal the expected list. The rows must equal those of
// the written-out statement. Both forced starts and the plan movementListStart picks must give
// those same rows. Finally, no bound text may appear in the statement.
TEST_P(MovementSearch, FindsTheLinesAndTheSameRowsAsTheStatementWrittenOut) {
    const SearchCase& c = GetParam();
    const data::BoundSelect select = movementListSelect(c.filter);
    EXPECT_EQ(idsOf(select), c.ids);
    const QStringList written = rowsOf(writtenOut(c.filter));
    EXPECT_EQ(rowsOf(select), written);
    // Wherever the database starts, the rows and their order are the same.
    for (const MovementListStart start : {MovementListStart::Stocks, MovementListStart::Documents})
        EXPECT_EQ(rowsOf(movementListSelect(c.filter, start)), written) << int(start);
    // And so with the keys of the cards or documents the screen reads first.
    const documents::MovementListPlan plan =
        documents::movementListStart(company.Tr_List, c.filter);
    EXPECT_EQ(rowsOf(movementListSelect(c.filter, plan)), written);
    // Nothing typed reaches the text of the statement.
    for (const QVariant& value : select.params)
        if (value.metaType() == QMetaType::fromType<QString>()) {
            // Only string values are checked; ids and dates are bound with other types.
            EXPECT_FALSE(select.sql.contains(value.toString())) << value.toString().toStdString();
        }
}

using MovementStatement = movementtest::MovementFixture;

// Fixes the exact condition text and bound map with every filter set. Placeholders follow the
// condition order, not the field order, and the dates take P6 and P7. Upper-like patterns arrive
// already upper-cased ("e" becomes "%E%", "k" becomes "%K%"). Turkish-like patterns keep their
// case ("c" becomes "%c%") and are raised by UPPER with the pxw_Turk collation inside the
// statement.
TEST(MovementStatementText, ConditionsInTheirOrderWithEveryValueBound) {
    const MovementListFilter filter = with([](auto& f) {
        f.evrakNo = u"e"_s;
        f.islemTipiId = 4;
        f.ftarih = jan10;
        f.etarih = mar1;
        f.cari = u"c"_s;
        f.depoId = 2;
        f.sarfId = 3;
        f.girisCikis = 1;
        f.urunKodu = u"k"_s;
        f.urunAdi = u"n"_s;
        f.urunGrup = 5;
    });
    const data::BoundSelect select = movementListSelect(filter);
    // Takes everything from " where " to the end, so the ordering clause is part of the compared
    // text.
    const QString where = select.sql.mid(select.sql.indexOf(u" where "_s));
    EXPECT_EQ(where,
              u" where upper(evrak_no) LIKE CAST(:P1 AS VARCHAR(52) CHARACTER SET WIN1254)"
              u" and upper(cari.unvani collate pxw_turk) LIKE UPPER(CAST(:P2 AS VARCHAR(202) "
              u"CHARACTER SET WIN1254) collate pxw_Turk)"
              u" and stok.stok_grup_id = :P3 and islem_satir.depo_id = :P4"
              u" and islem_satir.sarf_id = :P5 and tarih between :P6 and :P7"
              u" and islem_tipi_id = :P8 and islem_satir.giris_cikis = :P9"
              u" and upper(stok_kodu) LIKE CAST(:P10 AS VARCHAR(52) CHARACTER SET WIN1254)"
              u" and upper(stok_adi collate pxw_turk) LIKE UPPER(CAST(:P11 AS VARCHAR(252) "
              u"CHARACTER SET WIN1254) collate pxw_Turk) order by islem_satir.id"_s);
    const QVariantMap expected{
        {u"P1"_s, u"%E%"_s},  {u"P2"_s, u"%c%"_s},  {u"P3"_s, qint64{5}}, {u"P4"_s, qint64{2}},
        {u"P5"_s, qint64{3}}, {u"P6"_s, jan10},     {u"P7"_s, mar1},      {u"P8"_s, qint64{4}},
        {u"P9"_s, qint64{1}}, {u"P10"_s, u"%K%"_s}, {u"P11"_s, u"%n%"_s},
    };
    EXPECT_EQ(select.params, expected);
    // Every joined table has its condition: all joins inner, the outer ones after them.
    EXPECT_TRUE(select.sql.contains(
        u"from islem_satir inner join islem on (islem_satir.islem_id = islem.id) inner join "
        u"cari on (islem.cari_id = cari.id) inner join stok on (islem_satir.stok_id = stok.id) "
        u"left join islem_tipi"_s));
}

// With nothing set there is no where clause and no inner join, and only the id ordering follows
// the last outer join.
TEST(MovementStatementText, WithoutFiltersEveryJoinIsOuterAndNothingIsBound) {
    const data::BoundSelect select = movementListSelect({});
    EXPECT_FALSE(select.sql.contains(u" where "_s));
    EXPECT_FALSE(select.sql.contains(u"inner join"_s));
    EXPECT_TRUE(select.sql.endsWith(
        u"left join depo depo1 on (islem_satir.transfer_depo = depo1.id)  order by "
        u"islem_satir.id"_s));
    EXPECT_TRUE(select.params.isEmpty());
    EXPECT_TRUE(MovementListFilter{}.isEmpty());
    // A filter with only the first date counts as empty, matching the rule that one date imposes
    // nothing.
    EXPECT_TRUE(with([](auto& f) { f.ftarih = jan10; }).isEmpty());
}

// A forced start changes only the join to the named table. Stocks compares stok.id + 0 and
// Documents compares islem.id + 0, while the other table keeps its plain join.
TEST(MovementStatementText, StartingFromCardsOrDocumentsComparesTheirKeyAsAnExpression) {
    const MovementListFilter both = with([](auto& f) {
        f.urunKodu = u"k"_s;
        f.evrakNo = u"e"_s;
    });
    const QString byStock = movementListSelect(both, MovementListStart::Stocks).sql;
    EXPECT_TRUE(byStock.contains(u"inner join stok on (stok.id + 0 = islem_satir.stok_id)"_s));
    EXPECT_TRUE(byStock.contains(u"inner join islem on (islem_satir.islem_id = islem.id)"_s));
    const QString byDocument = movementListSelect(both, MovementListStart::Documents).sql;
    EXPECT_TRUE(
        byDocument.contains(u"inner join islem on (islem.id + 0 = islem_satir.islem_id)"_s));
    EXPECT_TRUE(byDocument.contains(u"inner join stok on (islem_satir.stok_id = stok.id)"_s));
    // With the cards' keys read first, only those are read again.
    const data::BoundSelect keyed = movementListSelect(both, MovementListStart::Stocks, {4, 9});
    EXPECT_TRUE(keyed.sql.endsWith(u" and stok.id in (:K1,:K2) order by islem_satir.id"_s));
    EXPECT_EQ(keyed.params.value(u"K2"_s), QVariant(qint64{9}));
    // Without a condition on the table there is nothing to start from: the lines' own way.
    const QString none = movementListSelect({}, MovementListStart::Stocks).sql;
    // With no condition on cards, a Stocks start leaves the statement unchanged. Likewise a code
    // filter gives Documents nothing to start from.
    EXPECT_EQ(none, movementListSelect({}).sql);
    EXPECT_EQ(
        movementListSelect(with([](auto& f) { f.urunKodu = u"k"_s; }), MovementListStart::Documents)
            .sql,
        movementListSelect(with([](auto& f) { f.urunKodu = u"k"_s; })).sql);
}

// The 250 extra cards and documents have no lines, so the list's rows don't change; only the
// counts behind the choice of start do. Their keys start at 1000, clear of the fixture's own.
TEST_F(MovementStatement, StartsFromTheFewCardsOrDocumentsTheConditionsLeave) {
    // 250 more cards coded "Z..." and 250 more documents numbered "Z...", none with lines.
    executeCommitted(u"execute block as declare i integer = 0; begin while (i < 250) do begin "
                     u"insert into stok (id, stok_kodu, stok_adi) values (1000 + :i, 'Z' || :i, "
                     u"'Zımba'); insert into islem (id, evrak_no, tarih) values (1000 + :i, "
                     u"'Z' || :i, '2024-06-01'); i = i + 1; end end"_s);
    struct Case {
        const char* name;
        MovementListFilter filter;
        MovementListStart start;
    };
    // A filter that matches all 250 "Z" rows starts from the lines, and one that leaves few starts
    // from that table. "the fewer side" matches 250 documents but one card, so it starts from
    // stocks. An account title is a document condition, and dates alone never choose documents.
    const Case cases[] = {
        {"nothing", {}, MovementListStart::Lines},
        {"warehouse only", with([](auto& f) { f.depoId = 1; }), MovementListStart::Lines},
        {"one code", with([](auto& f) { f.urunKodu = u"a10"_s; }), MovementListStart::Stocks},
        {"every Z card", with([](auto& f) { f.urunKodu = u"z"_s; }), MovementListStart::Lines},
        {"Z cards of one name", with([](auto& f) {
             f.urunKodu = u"z"_s;
             f.urunAdi = u"vida"_s;
         }),
         MovementListStart::Stocks},
        {"one number", with([](auto& f) { f.evrakNo = u"a12"_s; }), MovementListStart::Documents},
        {"every Z number", with([](auto& f) { f.evrakNo = u"z"_s; }), MovementListStart::Lines},
        {"account", with([](auto& f) { f.cari = u"ipek"_s; }), MovementListStart::Documents},
        {"the fewer side", with([](auto& f) {
             f.evrakNo = u"z"_s;
             f.urunKodu = u"B2"_s;
         }),
         MovementListStart::Stocks},
        {"a month of Z documents", with([](auto& f) {
             f.ftarih = QDate(2024, 6, 1);
             f.etarih = QDate(2024, 6, 30);
         }),
         MovementListStart::Lines},
    };
    // Each failure is tagged with its case's name.
    for (const Case& c : cases)
        EXPECT_EQ(documents::movementListStart(company.Tr_List, c.filter).start, c.start) << c.name;
}

TEST_F(MovementStatement, ShowsEachLineWithItsDocumentStockAndNames) {
    const data::BoundSelect select =
        movementListSelect(with([](auto& f) { f.evrakNo = u"T-1"_s; }));
    db::Dataset list(company.Tr_List);
    list.setSelectSql(select.sql);
    for (auto it = select.params.begin(); it != select.params.end(); ++it)
        list.setParam(it.key(), it.value());
    list.open();
    list.fetchAll();
    ASSERT_EQ(list.recordCount(), 2);
    // The issuing line in the source, the receiving line in the destination.
    const auto text = [&list](int row, const char* field) {
        // Reads a cell by row and field index as text, resolving the field index on each call.
        return list.value(row, list.fieldIndex(QString::fromLatin1(field))).toString();
    };
    EXPECT_EQ(text(0, "TRANSFER"), u"1"_s);
    EXPECT_EQ(text(0, "DEPO_ADI"), u"Merkez"_s);
    EXPECT_EQ(text(0, "TRANSFERDEPO"), u"Şube"_s);
    EXPECT_EQ(text(0, "GIRIS_CIKIS"), u"2"_s);
    EXPECT_EQ(text(1, "TRANSFER"), u"2"_s);
    EXPECT_EQ(text(1, "DEPO_ADI"), u"Şube"_s);
    EXPECT_EQ(text(1, "GIRIS_CIKIS"), u"1"_s);
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(text(row, "STOK_KODU"), u"A1"_s);
        EXPECT_EQ(text(row, "STOK_ADI"), u"VİDA"_s);
        EXPECT_EQ(text(row, "PR_NAME"), u"Vida"_s);
        EXPECT_EQ(text(row, "BIRIM"), u"Adet"_s);
        EXPECT_EQ(text(row, "EVRAK_NO"), u"T-1"_s);
        EXPECT_EQ(list.value(row, list.fieldIndex(u"TARIH"_s)).toDate(), mar1);
        EXPECT_EQ(list.value(row, list.fieldIndex(u"ISLEM_ID"_s)).toLongLong(), 3);
    }
    list.close();
}

// The received, issued and net quantities and the amounts of what the list shows for a
// filter, summed here from its rows, against the same sums taken straight from
// ISLEM_SATIR (with ISLEM for the date) by statements of the test's own.
TEST_F(MovementStatement, QuantitiesAgreeWithSumsOverTheLines) {
    struct Check {
        MovementListFilter filter;
        QString independent; // count, sum(giris), sum(cikis), sum(tutar)
    };
    const QString sums = u"select count(*), sum(s.giris), sum(s.cikis), sum(s.tutar) from "
                         u"islem_satir s "_s;
    const Check checks[] = {
        {{}, sums},
        {with([](auto& f) { f.depoId = 1; }), sums + u"where s.depo_id = 1"_s},
        {with([](auto& f) { f.depoId = 2; }), sums + u"where s.depo_id = 2"_s},
        {with([](auto& f) { f.urunKodu = u"A10"_s; }), sums + u"where s.stok_id = 2"_s},
        {with([](auto& f) { f.urunGrup = 1; }), sums + u"where s.stok_id in (1, 2)"_s},
        {with([](auto& f) { f.sarfId = 2; }), sums + u"where s.sarf_id = 2"_s},
        {with([](auto& f) { f.girisCikis = 2; }), sums + u"where s.giris_cikis = 2"_s},
        {with([](auto& f) {
             f.ftarih = feb15;
             f.etarih = mar31;
         }),
         sums + u"join islem i on i.id = s.islem_id where i.tarih >= '2024-02-15' and "
                u"i.tarih <= '2024-03-31'"_s},
    };
    for (const Check& check : checks) {
        const data::BoundSelect select = movementListSelect(check.filter);
        db::Dataset list(company.Tr_List);
        list.setSelectSql(select.sql);
        for (auto it = select.params.begin(); it != select.params.end(); ++it)
            list.setParam(it.key(), it.value());
        list.open();
        list.fetchAll();
        // The sums start as default Decimals and add each row's GIRIS, CIKIS and TUTAR.
        db::Decimal giris, cikis, tutar;
        for (list.first(); !list.eof(); list.next()) {
            giris = giris + list.value(u"GIRIS"_s).value<db::Decimal>();
            cikis = cikis + list.value(u"CIKIS"_s).value<db::Decimal>();
            tutar = tutar + list.value(u"TUTAR"_s).value<db::Decimal>();
        }
        // The row count is taken before the dataset closes.
        const int count = list.recordCount();
        list.close();

        // The direct sums are read in a transaction of their own, apart from the list's Tr_List.
        db::Transaction transaction(company.IBDatabase);
        db::Dataset independent(transaction);
        independent.setSelectSql(check.independent);
        independent.open();
        const auto sum = [&independent](int column) {
            const QVariant value = independent.value(0, column);
            // SQL sum over no rows is null. It maps to a default Decimal so it compares equal to
            // accumulators that saw no rows.
            return value.isNull() ? db::Decimal() : value.value<db::Decimal>();
        };
        // Column 0 is count(*).
        EXPECT_EQ(count, independent.value(0, 0).toInt()) << check.independent.toStdString();
        EXPECT_EQ(giris, sum(1)) << check.independent.toStdString();
        EXPECT_EQ(cikis, sum(2)) << check.independent.toStdString();
        EXPECT_EQ(tutar, sum(3)) << check.independent.toStdString();
        independent.close();
    }
}

} // namespace
