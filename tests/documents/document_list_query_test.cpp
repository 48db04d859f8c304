// The document list's statement: its text and bound values for every criterion, and what
// it finds in a real company database - the order by date and entry, the date range, match
// anywhere in the number, Turkish letter case in the account title, the directions, and
// typed quotes and comment marks that stay plain characters.
#include "documents/document_list_query.h"
#include "master_fixture.h"

#include "db/dataset.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <QStringList>

#include <ostream>

using namespace Qt::StringLiterals;

namespace {

using documents::DocumentListFilter;
using documents::documentListSelect;

// Every expected statement starts with exactly this text. A change of spacing, such as the two
// spaces after islem.*, breaks every text case.
const QString selectPart = u"SELECT islem.*,  islem_tipi.islem_tipi,depo.depo_adi,cari.unvani,"
                           u"DEPO1.DEPO_ADI AS TRANSFERDEPO  from islem "
                           u"left outer join islem_tipi on (islem.islem_tipi_id = islem_tipi.id) "
                           u"left outer join depo on (islem.depo_id = depo.id) "
                           u"left outer join cari on (islem.cari_id = cari.id) "
                           u"left outer join depo depo1 on (islem.transfer_depo = depo1.id)"_s;
// Appended after any where part: by date first, then by id, which is the entry order.
const QString orderPart = u" order by islem.tarih,islem.id "_s;

QString turkishLike(const QString& column, const QString& parameter, int length) {
    return u"upper(%1 collate pxw_turk) LIKE UPPER(CAST(:%2 AS VARCHAR(%3) CHARACTER SET "
           u"WIN1254) collate pxw_Turk)"_s.arg(column, parameter, QString::number(length));
}

struct TextCase {
    const char* name;
    DocumentListFilter filter;
    QString where; // between the select part and the ordering
    // Expected bound values by name; names run P1, P2 … in the order their conditions appear in
    // the where part.
    QVariantMap params;
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

// Starts from a default filter and lets the lambda set fields, so each case names only the
// criteria it fills.
DocumentListFilter with(auto assign) {
    DocumentListFilter filter;
    assign(filter);
    return filter;
}

const QDate first(2024, 3, 1);
const QDate last(2024, 3, 31);

// Only filled criteria add a condition and a parameter. The number "a-12ç" is bound as "%A-12ç%":
// ASCII a is raised, ç is kept, and % at both ends matches anywhere. Warehouse and operation type
// are bound as qint64 and direction as int.
const TextCase textCases[] = {
    {"NothingFilled", {}, QString(), {}},
    {"NumberRaisesOnlyAToZ",
     with([](auto& f) { f.evrakNo = u"a-12ç"_s; }),
     u" where upper(evrak_no) LIKE CAST(:P1 AS VARCHAR(52) CHARACTER SET WIN1254)"_s,
     {{u"P1"_s, u"%A-12ç%"_s}}},
    {"AccountTitleUnderTheTurkishCollation",
     with([](auto& f) { f.cari = u"İpek"_s; }),
     u" where "_s + turkishLike(u"cari.unvani"_s, u"P1"_s, 202),
     {{u"P1"_s, u"%İpek%"_s}}},
    {"Warehouse",
     with([](auto& f) { f.depoId = 4; }),
     u" where depo_id = :P1"_s,
     {{u"P1"_s, QVariant(qint64{4})}}},
    {"BothDates",
     with([](auto& f) {
         // A range needs both ends and gives one between with two parameters; either end alone
         // adds no date condition, as the next two cases show.
         f.ftarih = first;
         f.etarih = last;
     }),
     u" where tarih between :P1 and :P2"_s,
     {{u"P1"_s, first}, {u"P2"_s, last}}},
    {"FirstDateAloneBoundsNothing", with([](auto& f) { f.ftarih = first; }), QString(), {}},
    {"LastDateAloneBoundsNothing", with([](auto& f) { f.etarih = last; }), QString(), {}},
    {"OperationType",
     with([](auto& f) { f.islemTipi = 9; }),
     u" where islem_tipi_id = :P1"_s,
     {{u"P1"_s, QVariant(qint64{9})}}},
    {"Direction",
     with([](auto& f) { f.girisCikis = 2; }),
     u" where islem.giris_cikis = :P1"_s,
     {{u"P1"_s, 2}}},
    {"DeliveredByAndTo",
     with([](auto& f) {
         // Both delivery names use the Turkish match, P1 for teslim_eden and P2 for teslim_alan.
         // The values are wrapped in % but not upper-cased, since SQL does the upper-casing.
         f.teslimEden = u"ali"_s;
         f.teslimAlan = u"veli"_s;
     }),
     u" where "_s + turkishLike(u"teslim_eden"_s, u"P1"_s, 202) + u" and "_s +
         turkishLike(u"teslim_alan"_s, u"P2"_s, 202),
     {{u"P1"_s, u"%ali%"_s}, {u"P2"_s, u"%veli%"_s}}},
    {"EveryCriterionInItsPlace",
     with([](auto& f) {
         // With all nine set, the where part runs number, account, warehouse, dates, type,
         // direction, delivered by, delivered to, regardless of assignment order. "n" is bound as
         // "%N%", while account "c" stays "%c%".
         f.evrakNo = u"n"_s;
         f.ftarih = first;
         f.etarih = last;
         f.cari = u"c"_s;
         f.depoId = 1;
         f.islemTipi = 2;
         f.girisCikis = 1;
         f.teslimEden = u"e"_s;
         f.teslimAlan = u"a"_s;
     }),
     u" where upper(evrak_no) LIKE CAST(:P1 AS VARCHAR(52) CHARACTER SET WIN1254) and "_s +
         turkishLike(u"cari.unvani"_s, u"P2"_s, 202) +
         u" and depo_id = :P3 and tarih between :P4 and :P5 and islem_tipi_id = :P6 and "
         u"islem.giris_cikis = :P7 and "_s +
         turkishLike(u"teslim_eden"_s, u"P8"_s, 202) + u" and "_s +
         turkishLike(u"teslim_alan"_s, u"P9"_s, 202),
     {{u"P1"_s, u"%N%"_s},
      {u"P2"_s, u"%c%"_s},
      {u"P3"_s, QVariant(qint64{1})},
      {u"P4"_s, first},
      {u"P5"_s, last},
      {u"P6"_s, QVariant(qint64{2})},
      {u"P7"_s, 1},
      {u"P8"_s, u"%e%"_s},
      {u"P9"_s, u"%a%"_s}}},
    // A quote or a comment typed into a filter is a value, never statement text.
    {"QuotesAreValues",
     with([](auto& f) {
         // The quote and comment mark stay inside the bound value, and the statement text matches
         // the plain case. The typed leading % is kept unescaped, so "%' OR 1=1 --" becomes "%%'
         // OR 1=1 --%".
         f.evrakNo = u"%' OR 1=1 --"_s;
         f.cari = u"a'b"_s;
     }),
     u" where upper(evrak_no) LIKE CAST(:P1 AS VARCHAR(52) CHARACTER SET WIN1254) and "_s +
         turkishLike(u"cari.unvani"_s, u"P2"_s, 202),
     {{u"P1"_s, u"%%' OR 1=1 --%"_s}, {u"P2"_s, u"%a'b%"_s}}},
};

class DocumentListStatementText : public ::testing::TestWithParam<TextCase> {};

// Each case's name becomes its test name; the names are single words, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Cases, DocumentListStatementText, ::testing::ValuesIn(textCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(DocumentListStatementText, IsTheFixedSelectWithTheFilledCriteriaAndTheOrdering) {
    const TextCase& c = GetParam();
    const data::BoundSelect select = documentListSelect(c.filter);
    // The whole text is compared, so the order and spacing of conditions matter.
    EXPECT_EQ(select.sql, selectPart + c.where + orderPart);
    // QVariantMap keys come sorted, so this checks the same set of parameter names.
    EXPECT_EQ(select.params.keys(), c.params.keys());
    for (auto it = c.params.begin(); it != c.params.end(); ++it) {
        const QVariant bound = select.params.value(it.key());
        EXPECT_EQ(bound, it.value()) << it.key().toStdString();
        // The type is compared on its own, so an int bound where qint64 is expected fails even if
        // the values compare equal.
        EXPECT_EQ(bound.metaType(), it.value().metaType()) << it.key().toStdString();
    }
    // No text value, % marks included, may appear in the statement text itself.
    for (const QVariant& value : select.params)
        if (value.metaType() == QMetaType::fromType<QString>()) {
            EXPECT_FALSE(select.sql.contains(value.toString())) << value.toString().toStdString();
        }
}

// The statement run against a company database with a handful of documents.
class DocumentListSearch : public mastertest::MasterFixture {
protected:
    // One document header. QVariant fields left empty are bound as null columns; girisCikis
    // defaults to 1.
    struct Document {
        QString evrakNo{};
        QVariant tarih{}; // a QDate, or none
        int girisCikis = 1;
        QVariant transfer{};
        QVariant cariId{};
        QVariant depoId{};
        QVariant islemTipiId{};
        QVariant teslimEden{};
        QVariant teslimAlan{};
        QVariant transferDepo{};
    };

    // The base fixture is set up first, and the committed master rows are added to its company
    // database. Warehouses 1 Merkez and 2 Şube and operation types 1 and 2 are what documents
    // refer to by id.
    void SetUp() override {
        MasterFixture::SetUp();
        executeCommitted(u"insert into depo (id, depo_adi) values (1, 'Merkez')"_s);
        executeCommitted(u"insert into depo (id, depo_adi) values (2, 'Şube')"_s);
        executeCommitted(u"insert into islem_tipi (id, islem_tipi) values (1, 'Satış')"_s);
        executeCommitted(u"insert into islem_tipi (id, islem_tipi) values (2, 'İade')"_s);
    }

    // Inserts an account with the next id and the code "C<id>", commits it, and returns the id for
    // a document's cariId.
    qint64 account(const QString& unvani) {
        const qint64 id = ++m_accounts;
        db::Transaction transaction(company.IBDatabase);
        db::execute(transaction, u"insert into cari (id, kodu, unvani) values (:ID, :K, :U)"_s,
                    {{u"ID"_s, id}, {u"K"_s, u"C%1"_s.arg(id)}, {u"U"_s, unvani}});
        transaction.commit();
        return id;
    }

    // A committed header; its ID is the entry order.
    qint64 document(const Document& d) {
        // Ids start at 1 and rise in insert order, giving the entry order the list sorts by after
        // the date.
        const qint64 id = ++m_documents;
        db::Transaction transaction(company.IBDatabase);
        db::execute(transaction,
                    u"insert into islem (id, evrak_no, tarih, giris_cikis, transfer, cari_id, "
                    u"depo_id, islem_tipi_id, teslim_eden, teslim_alan, transfer_depo) values "
                    u"(:ID, :NO, :T, :GC, :TR, :CARI, :DEPO, :TIP, :EDEN, :ALAN, :TDEPO)"_s,
                    {{u"ID"_s, id},
                     {u"NO"_s, d.evrakNo},
                     {u"T"_s, d.tarih},
                     {u"GC"_s, d.girisCikis},
                     {u"TR"_s, d.transfer},
                     {u"CARI"_s, d.cariId},
                     {u"DEPO"_s, d.depoId},
                     {u"TIP"_s, d.islemTipiId},
                     {u"EDEN"_s, d.teslimEden},
                     {u"ALAN"_s, d.teslimAlan},
                     {u"TDEPO"_s, d.transferDepo}});
        // Committed in its own transaction, so the list transaction in found() sees it.
        transaction.commit();
        return id;
    }

    // A column of every document the list finds, in the list's order.
    QStringList found(const DocumentListFilter& filter, const QString& column = u"EVRAK_NO"_s) {
        // Runs the built statement through a Dataset on the list transaction, binds every
        // parameter by name and fetches all rows. It then reads `column` from each row in the
        // list's order, with null shown as "<null>".
        const data::BoundSelect select = documentListSelect(filter);
        db::Dataset list(company.Tr_List);
        list.setSelectSql(select.sql);
        for (auto it = select.params.begin(); it != select.params.end(); ++it)
            list.setParam(it.key(), it.value());
        list.open();
        list.fetchAll();
        QStringList values;
        for (int row = 0; row < list.recordCount(); ++row) {
            const QVariant value = list.value(row, list.fieldIndex(column));
            values.append(value.isNull() ? u"<null>"_s : value.toString());
        }
        return values;
    }

private:
    // Per fixture object, so ids restart at 1 in each test.
    qint64 m_accounts = 0;
    qint64 m_documents = 0;
};

TEST_F(DocumentListSearch, NoCriterionListsEveryDocumentByDateThenEntryOrder) {
    document({.evrakNo = u"c"_s, .tarih = QDate(2024, 5, 2)});
    document({.evrakNo = u"a"_s, .tarih = QDate(2024, 5, 1)});
    document({.evrakNo = u"d"_s, .tarih = QDate(2024, 5, 2)});
    document({.evrakNo = u"undated"_s});
    document({.evrakNo = u"b"_s,
              .tarih = QDate(2024, 5, 1),
              .girisCikis = 2,
              .transfer = 1,
              .depoId = 1,
              .transferDepo = 2});
    // A document without a date comes first, as the database orders an empty date.
    EXPECT_EQ(found({}), (QStringList{u"undated"_s, u"a"_s, u"b"_s, u"c"_s, u"d"_s}));
    // The undated document (id 4) comes first. Ids 2 and 5 follow, both dated 1 May, in entry
    // order, then 1 and 3, dated 2 May.
    EXPECT_EQ(found({}, u"ID"_s), (QStringList{u"4"_s, u"2"_s, u"5"_s, u"1"_s, u"3"_s}));
    // The joined names.
    EXPECT_EQ(found({}, u"TRANSFERDEPO"_s).at(2), u"Şube"_s);
    // The third row is document b (id 5). Its warehouse 1 comes through the depo join and its
    // transfer warehouse 2 through the depo1 alias.
    EXPECT_EQ(found({}, u"DEPO_ADI"_s).at(2), u"Merkez"_s);
}

TEST_F(DocumentListSearch, DateRangeNeedsBothDatesAndIncludesBothEnds) {
    // 2024 is a leap year, so 29 February is the day just before the range.
    document({.evrakNo = u"before"_s, .tarih = QDate(2024, 2, 29)});
    document({.evrakNo = u"first day"_s, .tarih = QDate(2024, 3, 1)});
    document({.evrakNo = u"inside"_s, .tarih = QDate(2024, 3, 15)});
    document({.evrakNo = u"last day"_s, .tarih = QDate(2024, 3, 31)});
    document({.evrakNo = u"after"_s, .tarih = QDate(2024, 4, 1)});
    document({.evrakNo = u"undated"_s});
    DocumentListFilter filter;
    filter.ftarih = QDate(2024, 3, 1);
    filter.etarih = QDate(2024, 3, 31);
    // Both end days are included; the undated document is outside any range.
    EXPECT_EQ(found(filter), (QStringList{u"first day"_s, u"inside"_s, u"last day"_s}));
    const QStringList everything = found({});
    ASSERT_EQ(everything.size(), 6);
    // With only one end set, the filter finds all six, the same as no filter.
    filter.etarih = QDate();
    EXPECT_EQ(found(filter), everything);
    filter.ftarih = QDate();
    filter.etarih = QDate(2024, 3, 31);
    EXPECT_EQ(found(filter), everything);
}

TEST_F(DocumentListSearch, NumberMatchesAnywhereWhateverTheLetterCase) {
    document({.evrakNo = u"2012-5"_s, .tarih = QDate(2024, 1, 1)});
    document({.evrakNo = u"A12"_s, .tarih = QDate(2024, 1, 2)});
    document({.evrakNo = u"B1-2"_s, .tarih = QDate(2024, 1, 3)});
    document({.evrakNo = u"x120"_s, .tarih = QDate(2024, 1, 4)});
    document({.evrakNo = u"13"_s, .tarih = QDate(2024, 1, 5)});
    DocumentListFilter filter;
    filter.evrakNo = u"12"_s;
    // "12" is found inside "2012-5", "A12" and "x120", but not in "B1-2", where a hyphen splits
    // it, or in "13".
    EXPECT_EQ(found(filter), (QStringList{u"2012-5"_s, u"A12"_s, u"x120"_s}));
    filter.evrakNo = u"a1"_s;
    // "a1" finds "A12" because both sides are compared upper-cased.
    EXPECT_EQ(found(filter), QStringList{u"A12"_s});
    filter.evrakNo = u"X12"_s;
    // Upper-case "X12" finds the lower-case "x120".
    EXPECT_EQ(found(filter), QStringList{u"x120"_s});
}

TEST_F(DocumentListSearch, AccountTitleIgnoresTurkishLetterCase) {
    const qint64 ipek = account(u"ipek tekstil"_s);
    const qint64 istanbul = account(u"İSTANBUL İNŞAAT"_s);
    const qint64 other = account(u"Kılıç Ticaret"_s);
    document({.evrakNo = u"1"_s, .tarih = QDate(2024, 1, 1), .girisCikis = 1, .cariId = ipek});
    document({.evrakNo = u"2"_s, .tarih = QDate(2024, 1, 2), .girisCikis = 1, .cariId = istanbul});
    document({.evrakNo = u"3"_s, .tarih = QDate(2024, 1, 3), .girisCikis = 1, .cariId = other});
    document({.evrakNo = u"4"_s, .tarih = QDate(2024, 1, 4)});
    DocumentListFilter filter;
    filter.cari = u"İPEK"_s;
    // "İPEK" finds "ipek tekstil", because the Turkish upper case of i is İ.
    EXPECT_EQ(found(filter), QStringList{u"1"_s});
    filter.cari = u"istanbul"_s;
    // Lower-case "istanbul" finds "İSTANBUL İNŞAAT".
    EXPECT_EQ(found(filter), QStringList{u"2"_s});
    filter.cari = u"KILIÇ"_s;
    // "KILIÇ" finds "Kılıç", because the upper case of ı is I.
    EXPECT_EQ(found(filter), QStringList{u"3"_s});
    // The dotted and the dotless i stay apart.
    filter.cari = u"IPEK"_s;
    // "IPEK" finds nothing: "ipek" upper-cases to "İPEK", not "IPEK".
    EXPECT_EQ(found(filter), QStringList{});
}

TEST_F(DocumentListSearch, DirectionAllListsReceiptsIssuesAndTransfers) {
    document({.evrakNo = u"receipt"_s, .tarih = QDate(2024, 1, 1), .girisCikis = 1});
    document({.evrakNo = u"issue"_s, .tarih = QDate(2024, 1, 2), .girisCikis = 2});
    document({.evrakNo = u"transfer"_s,
              .tarih = QDate(2024, 1, 3),
              .girisCikis = 2,
              .transfer = 1,
              .depoId = 1,
              .transferDepo = 2});
    DocumentListFilter filter;
    // With no direction set, receipt, issue and transfer are all listed.
    EXPECT_EQ(found(filter), (QStringList{u"receipt"_s, u"issue"_s, u"transfer"_s}));
    filter.girisCikis = 1;
    EXPECT_EQ(found(filter), QStringList{u"receipt"_s});
    // A transfer is an issue of its source warehouse.
    filter.girisCikis = 2;
    // The transfer is stored with giris_cikis 2, so it is listed with the issues.
    EXPECT_EQ(found(filter), (QStringList{u"issue"_s, u"transfer"_s}));
}

TEST_F(DocumentListSearch, WarehouseOperationTypeAndDeliveryPersons) {
    document({.evrakNo = u"1"_s,
              .tarih = QDate(2024, 1, 1),
              .girisCikis = 1,
              .depoId = 1,
              .islemTipiId = 1,
              .teslimEden = u"Ayşe Yılmaz"_s,
              .teslimAlan = u"Depo"_s});
    document({.evrakNo = u"2"_s,
              .tarih = QDate(2024, 1, 2),
              .girisCikis = 1,
              .depoId = 2,
              .islemTipiId = 2,
              .teslimEden = u"Mehmet"_s,
              .teslimAlan = u"ŞOFÖR İSMAİL"_s});
    document({.evrakNo = u"3"_s,
              .tarih = QDate(2024, 1, 3),
              .girisCikis = 2,
              .depoId = 1,
              .islemTipiId = 2});
    DocumentListFilter filter;
    filter.depoId = 1;
    // Warehouse 1 holds documents 1 and 3.
    EXPECT_EQ(found(filter), (QStringList{u"1"_s, u"3"_s}));
    filter = {};
    filter.islemTipi = 2;
    // Operation type 2 is on documents 2 and 3.
    EXPECT_EQ(found(filter), (QStringList{u"2"_s, u"3"_s}));
    filter = {};
    filter.teslimEden = u"AYŞE"_s;
    // "AYŞE" matches the start of "Ayşe Yılmaz"; the match is anywhere in the name.
    EXPECT_EQ(found(filter), QStringList{u"1"_s});
    filter = {};
    filter.teslimAlan = u"şoför ismail"_s;
    // Lower-case "şoför ismail" finds "ŞOFÖR İSMAİL" under the Turkish collation.
    EXPECT_EQ(found(filter), QStringList{u"2"_s});
    filter.depoId = 1;
    // Criteria combine with and: document 2 matches the delivery name but lies in warehouse 2.
    EXPECT_EQ(found(filter), QStringList{});
}

// A quote, a percent sign and a comment mark typed into a filter find exactly the values
// that contain them: the text never ends the statement's literal.
TEST_F(DocumentListSearch, QuotesAndCommentMarksFindOnlyWhatContainsThem) {
    const qint64 quoted = account(u"D'Ambrosio a'b Ltd"_s);
    const qint64 plain = account(u"ab Ltd"_s);
    document({.evrakNo = u"a'b-1"_s,
              .tarih = QDate(2024, 1, 1),
              .girisCikis = 1,
              .cariId = quoted,
              .teslimEden = u"a'b"_s,
              .teslimAlan = u"x"_s});
    document({.evrakNo = u"ab-2"_s,
              .tarih = QDate(2024, 1, 2),
              .girisCikis = 1,
              .cariId = plain,
              .teslimEden = u"ab"_s,
              .teslimAlan = u"%' OR 1=1 --"_s});
    document({.evrakNo = u"%' OR 1=1 -- 3"_s, .tarih = QDate(2024, 1, 3), .girisCikis = 1});
    document({.evrakNo = u"4"_s, .tarih = QDate(2024, 1, 4)});

    const QString quote = u"a'b"_s;
    const QString injection = u"%' OR 1=1 --"_s;
    DocumentListFilter filter;
    filter.evrakNo = quote;
    // "a'b" finds only "a'b-1", not "ab-2", because the quote is matched as a character.
    EXPECT_EQ(found(filter), QStringList{u"a'b-1"_s});
    filter.evrakNo = injection;
    // The text finds only the number that contains it, not every row.
    EXPECT_EQ(found(filter), QStringList{u"%' OR 1=1 -- 3"_s});
    filter = {};
    filter.cari = quote;
    EXPECT_EQ(found(filter), QStringList{u"a'b-1"_s});
    filter.cari = injection;
    // No account title contains that text, so nothing is listed.
    EXPECT_EQ(found(filter), QStringList{});
    filter = {};
    filter.teslimEden = quote;
    EXPECT_EQ(found(filter), QStringList{u"a'b-1"_s});
    filter = {};
    filter.teslimAlan = injection;
    // Only document 2's delivered-to value contains the text.
    EXPECT_EQ(found(filter), QStringList{u"ab-2"_s});
    filter.teslimAlan = quote;
    // Neither "x" nor the other delivered-to value contains "a'b", so nothing is listed.
    EXPECT_EQ(found(filter), QStringList{});
}

} // namespace
