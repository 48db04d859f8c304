/*
 * Fills the fixture's company database with a small company: groups, warehouses, places of use,
 * accounts, cards, documents and lines, each insert committed in its own transaction. run and
 * resultOf turn a bound select into a table with upper-cased column names. expectFiguresMatchLines
 * recomputes each row's receipts, issues, balance, overall balance and need with lineSums, a
 * separate sum over ISLEM_SATIR narrowed by the same line filters and the row's own warehouse or
 * place of use. Each figure is then compared with the report's value as the text of its normalized
 * decimal.
 */
#include "status_fixture.h"

#include "db/dataset.h"
#include "db/decimal.h"
#include "db/statement.h"
#include "db/transaction.h"

using namespace Qt::StringLiterals;

namespace statustest {

namespace {

// Returns the variant's Decimal only when it holds exactly that type. Any other value, such as a
// count or a sum of another type, goes through its text and Decimal::parse.
db::Decimal dec(const QVariant& value) {
    if (value.canConvert<db::Decimal>() && value.userType() == qMetaTypeId<db::Decimal>())
        return value.value<db::Decimal>();
    return *db::Decimal::parse(value.toString());
}

// Both sides of every figure comparison pass through here, so they are compared in the same
// normalized form.
QString text(const db::Decimal& value) {
    return value.normalized().toString();
}

} // namespace

// The base setup runs first; the filling then writes through the company database the base fixture
// holds.
void StatusFixture::SetUp() {
    MasterFixture::SetUp();
    fillSmallCompany();
}

void StatusFixture::fillSmallCompany() {
    // The ids are given explicitly so the Grup, Depo, Sarf and Cari enums in the header name these
    // rows.
    executeCommitted(u"insert into stok_grup (pr_id, pr_parent, pr_name) values "
                     u"(1, -1, 'Gıda')"_s);
    executeCommitted(u"insert into stok_grup (pr_id, pr_parent, pr_name) values "
                     u"(2, -1, 'Hırdavat')"_s);
    executeCommitted(
        u"insert into depo (id, depo_kodu, depo_adi) values (1, 'M', 'Merkez Depo')"_s);
    executeCommitted(u"insert into depo (id, depo_kodu, depo_adi) values (2, 'S', 'Şube Depo')"_s);
    executeCommitted(u"insert into depo (id, depo_kodu, depo_adi) values (3, 'B', 'Boş Depo')"_s);
    executeCommitted(u"insert into sarf_yeri (id, sarfyeri) values (1, 'Atölye')"_s);
    executeCommitted(u"insert into sarf_yeri (id, sarfyeri) values (2, 'Ofis')"_s);
    executeCommitted(u"insert into cari (id, kodu, unvani) values (1, 'C1', 'Yılmaz Gıda')"_s);
    executeCommitted(u"insert into cari (id, kodu, unvani) values (2, 'C2', 'Kaya Hırdavat')"_s);

    // The group, minimum and maximum are SQL text spliced in with arg, so the string "null" writes
    // a literal NULL. The code, name, barcode and shelf are bound as parameters, and a nullptr
    // barcode or shelf is bound as a null QVariant.
    struct Card {
        int id;
        const char16_t* code;
        const char16_t* name;
        const char16_t* barkod;
        const char16_t* raf;
        const char* grup;
        const char* minimum;
        const char* maksimum;
    };
    // The names and shelves hold quotes, a percent sign, SQL-like text, Turkish letters and a
    // lower-case code for the text filters to match against.
    const Card cards[] = {
        {1, u"K001", u"Çay Siyah 1 kg", u"8690001000011", u"A-01", "1", "5", "50"},
        {2, u"K002", u"Kahve a'b Özel", u"8690002000010", u"B-02", "1", "10", "20"},
        {3, u"K003", u"Vida 5 mm", u"X-3", u"a'b rafı", "2", "0", "80"},
        {4, u"K004", u"İPEK HALI", nullptr, u"C-03", "2", "2", "4"},
        {5, u"K005", u"Hareketsiz Ürün", u"8690005000017", u"C-04", "null", "3", "10"},
        {6, u"K006", u"Eksi Ürün", nullptr, nullptr, "1", "null", "null"},
        {7, u"K007", u"Test %' OR 1=1 -- adı", nullptr, u"D-01", "2", "1", "1"},
        {8, u"K008", u"Sıfırlanan Ürün", nullptr, u"D-02", "null", "0", "0"},
        {9, u"ab-9", u"Küçük Kodlu", u"ab9", u"D-03", "null", "5", "6"},
    };
    for (const Card& card : cards) {
        db::Transaction transaction(company.IBDatabase);
        db::execute(
            transaction,
            u"insert into stok (id, stok_kodu, stok_adi, barkod, raf, stok_grup_id, "
            u"\"MINIMUM\", maksimum, uretici_kodu, marka, model, alis_fiyat, "
            u"satis_fiyat, birim) values (:id, :kod, :ad, :barkod, :raf, %1, %2, %3, "
            u"'U-' || :id, 'Marka', 'Model', 1.5, 2.25, 'Adet')"_s.arg(
                QLatin1StringView(card.grup), QLatin1StringView(card.minimum),
                QLatin1StringView(card.maksimum)),
            {{u"id"_s, card.id},
             {u"kod"_s, QString::fromUtf16(card.code)},
             {u"ad"_s, QString::fromUtf16(card.name)},
             {u"barkod"_s, card.barkod ? QVariant(QString::fromUtf16(card.barkod)) : QVariant()},
             {u"raf"_s, card.raf ? QVariant(QString::fromUtf16(card.raf)) : QVariant()}});
        transaction.commit();
    }

    // none is the null QVariant passed for a document without an account or a line without a place
    // of use.
    const QVariant none;
    // Lines carry only a quantity and giris_cikis: 1 counts as a receipt and 2 as an issue in the
    // giris and cikis columns the report sums. For example, K001 gets 10 + 7 − 4 = 13, which is
    // Merkez 6 and Şube 7 as the header's table shows.
    addDocument(1, 1, QDate(2024, 1, 10), Yilmaz, Merkez);
    addLine(1, 1, 1, "10", Merkez, none);
    addLine(1, 2, 1, "5", Merkez, none);
    addLine(1, 3, 1, "100", Merkez, none);
    addLine(1, 8, 1, "4", Merkez, none);
    addLine(1, 7, 1, "1", Merkez, Ofis);
    addDocument(2, 1, QDate(2024, 2, 15), Kaya, Sube);
    addLine(2, 1, 1, "7", Sube, none);
    addLine(2, 3, 1, "20", Sube, Atolye);
    addLine(2, 4, 1, "3", Sube, none);
    addDocument(3, 2, QDate(2024, 3, 5), Yilmaz, Merkez);
    addLine(3, 1, 2, "4", Merkez, Atolye);
    addLine(3, 3, 2, "30", Merkez, Ofis);
    addLine(3, 6, 2, "2", Merkez, Atolye);
    addLine(3, 8, 2, "4", Merkez, none);
    // A transfer from Merkez to Şube: the database adds the receiving line.
    addDocument(4, 2, QDate(2024, 3, 20), none, Merkez);
    // K002 receives 5 in Merkez and sends 2 by transfer, leaving Merkez at 3. The receiving line
    // puts 2 in Şube, so the card's balance stays 5.
    addLine(4, 2, 2, "2", Merkez, none, Sube);
    addDocument(5, 2, QDate(2024, 4, 1), Kaya, Sube);
    addLine(5, 4, 2, "1.25", Sube, Ofis);
    addDocument(6, 1, QDate(2024, 5, 1), none, Merkez);
    addLine(6, 9, 1, "2.5", Merkez, none);
    // Lines the screens never write but a damaged or imported file may hold: one without a
    // warehouse, one whose document is gone, one whose card is gone.
    executeCommitted(u"insert into islem_satir (islem_id, stok_id, miktar, giris_cikis, depo_id) "
                     u"values (6, 9, 0.5, 1, null)"_s);
    // Document 99 is not inserted, so this line of K006 joins no document: its +1 against the −2
    // issue gives −1. Account and date conditions drop it because they test the document's
    // columns.
    executeCommitted(u"insert into islem_satir (islem_id, stok_id, miktar, giris_cikis, depo_id) "
                     u"values (99, 6, 1, 1, 1)"_s);
    // Card 99 does not exist, so the report, which starts from stok, never shows this line, and
    // lineSums, which joins stok by code, never counts it.
    executeCommitted(u"insert into islem_satir (islem_id, stok_id, miktar, giris_cikis, depo_id) "
                     u"values (1, 99, 1, 1, 1)"_s);
}

// The document number is derived from the id, so document 4 gets 'E4'.
void StatusFixture::addDocument(qint64 id, int girisCikis, const QDate& tarih,
                                const QVariant& cariId, qint64 depoId) {
    db::Transaction transaction(company.IBDatabase);
    db::execute(transaction,
                u"insert into islem (id, giris_cikis, cari_id, tarih, evrak_no, depo_id) values "
                u"(:id, :gc, :cari, :tarih, :no, :depo)"_s,
                {{u"id"_s, id},
                 {u"gc"_s, girisCikis},
                 {u"cari"_s, cariId},
                 {u"tarih"_s, tarih},
                 {u"no"_s, u"E%1"_s.arg(id)},
                 {u"depo"_s, depoId}});
    transaction.commit();
}

// The quantity arrives as text and is parsed into a Decimal, so values such as "1.25" are bound as
// exact decimals. The transfer flag is 1 only when a receiving warehouse is given, and otherwise
// both transfer columns are null.
void StatusFixture::addLine(qint64 islemId, qint64 stokId, int girisCikis, const char* miktar,
                            qint64 depoId, const QVariant& sarfId, const QVariant& transferDepo) {
    db::Transaction transaction(company.IBDatabase);
    db::execute(
        transaction,
        u"insert into islem_satir (islem_id, stok_id, miktar, fiyat, giris_cikis, "
        u"depo_id, sarf_id, transfer, transfer_depo) values (:islem, :stok, :miktar, 1, "
        u":gc, :depo, :sarf, :transfer, :tdepo)"_s,
        {{u"islem"_s, islemId},
         {u"stok"_s, stokId},
         {u"miktar"_s, QVariant::fromValue(*db::Decimal::parse(QString::fromLatin1(miktar)))},
         {u"gc"_s, girisCikis},
         {u"depo"_s, depoId},
         {u"sarf"_s, sarfId},
         {u"transfer"_s, transferDepo.isNull() ? QVariant() : QVariant(1)},
         {u"tdepo"_s, transferDepo}});
    transaction.commit();
}

// Names are upper-cased to match the columns resultOf stores. An unknown name records a failure
// and gives a null value, while a row out of range throws from at.
QVariant StatusFixture::Result::value(int row, const QString& name) const {
    const qsizetype index = columns.indexOf(name.toUpper());
    EXPECT_GE(index, 0) << name.toStdString();
    return index < 0 ? QVariant() : rows.at(static_cast<std::size_t>(row)).at(index);
}

// Decimals go through text(dec(...)) so the column reads in the same form the figure comparisons
// use.
QStringList StatusFixture::Result::column(const QString& name) const {
    QStringList values;
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const QVariant v = value(row, name);
        values << (v.isNull()                                   ? u"<null>"_s
                   : v.userType() == qMetaTypeId<db::Decimal>() ? text(dec(v))
                                                                : v.toString());
    }
    return values;
}

// Each parameter is set on the dataset under its own name before it opens.
StatusFixture::Result StatusFixture::run(const data::BoundSelect& select) {
    db::Transaction transaction(company.IBDatabase);
    db::Dataset rows(transaction);
    rows.setSelectSql(select.sql);
    for (auto it = select.params.begin(); it != select.params.end(); ++it)
        rows.setParam(it.key(), it.value());
    rows.open();
    return resultOf(rows);
}

// fetchAll runs first so the recordCount read by the loop covers every row of the result.
StatusFixture::Result StatusFixture::resultOf(db::Dataset& rows) {
    rows.fetchAll();
    Result result;
    for (const db::Field& field : rows.fields())
        result.columns << field.name.toUpper();
    for (int row = 0; row < rows.recordCount(); ++row) {
        QVariantList values;
        for (int column = 0; column < static_cast<int>(rows.fields().size()); ++column)
            values << rows.value(row, column);
        result.rows.push_back(values);
    }
    return result;
}

StatusFixture::Sums StatusFixture::lineSums(const QString& stokKodu, const QString& condition,
                                            const QVariantMap& params) {
    db::Transaction transaction(company.IBDatabase);
    db::Statement sums(transaction,
                       u"select sum(s.giris), sum(s.cikis), count(*) from islem_satir s "
                       u"join stok k on k.id = s.stok_id "
                       u"left join islem i on i.id = s.islem_id "
                       u"where k.stok_kodu = :KOD_"_s +
                           (condition.isEmpty() ? QString() : u" and "_s + condition));
    sums.bind(u"KOD_"_s, stokKodu);
    for (auto it = params.begin(); it != params.end(); ++it)
        sums.bind(it.key(), it.value());
    sums.open();
    EXPECT_TRUE(sums.fetch());
    Sums result;
    result.lines = sums.value(2).toInt();
    result.giris = sums.value(0).isNull() ? db::Decimal() : dec(sums.value(0));
    result.cikis = sums.value(1).isNull() ? db::Decimal() : dec(sums.value(1));
    return result;
}

void StatusFixture::expectFiguresMatchLines(const Result& result,
                                            const reports::StockStatusFilter& filter) {
    // An empty result is a hard failure here, so a filter that drops every row cannot pass with no
    // checks run.
    ASSERT_FALSE(result.rows.empty());
    for (int row = 0; row < static_cast<int>(result.rows.size()); ++row) {
        const QString code = result.value(row, u"STOK_KODU"_s).toString();
        SCOPED_TRACE(code.toStdString() + " row " + std::to_string(row));
        QStringList conditions;
        QVariantMap params;
        // Only the line and document filters are repeated here. The card's own text, group and
        // balance filters need no counterpart, because each row already stands for one card that
        // passed them.
        if (filter.cariId) {
            conditions << u"i.cari_id = :CARI_"_s;
            params.insert(u"CARI_"_s, *filter.cariId);
        }
        // The report's between is inclusive at both ends, so it is written here as >= and <=.
        if (filter.ftarih.isValid() && filter.etarih.isValid()) {
            conditions << u"i.tarih >= :ILK_ and i.tarih <= :SON_"_s;
            params.insert(u"ILK_"_s, filter.ftarih);
            params.insert(u"SON_"_s, filter.etarih);
        }
        if (filter.depoId) {
            conditions << u"s.depo_id = :DEPO_"_s;
            params.insert(u"DEPO_"_s, *filter.depoId);
        }
        if (filter.sarfId) {
            conditions << u"s.sarf_id = :SARF_"_s;
            params.insert(u"SARF_"_s, *filter.sarfId);
        }
        // The row's warehouse or place of use, found by its name.
        if (filter.grup == reports::StockStatusFilter::DepolaraGore) {
            const QVariant depo = result.value(row, u"DEPO_ADI"_s);
            conditions << (depo.isNull() ? u"s.depo_id is null"_s
                                         : u"s.depo_id = (select id from depo where depo_adi = "
                                           u":DEPO_ADI_)"_s);
            if (!depo.isNull())
                params.insert(u"DEPO_ADI_"_s, depo);
        } else if (filter.grup == reports::StockStatusFilter::SarfYerineGore) {
            const QVariant sarf = result.value(row, u"SARFYERI"_s);
            conditions << (sarf.isNull() ? u"s.sarf_id is null"_s
                                         : u"s.sarf_id = (select id from sarf_yeri where "
                                           u"sarfyeri = :SARF_ADI_)"_s);
            if (!sarf.isNull())
                params.insert(u"SARF_ADI_"_s, sarf);
        }
        const Sums sums = lineSums(code, conditions.join(u" and "_s), params);
        // The overall sums take no condition, matching gmevcut's subquery over every line of the
        // card.
        const Sums overall = lineSums(code);
        const db::Decimal mevcut = sums.giris - sums.cikis;
        EXPECT_EQ(text(dec(result.value(row, u"TGIRIS"_s))), text(sums.giris));
        EXPECT_EQ(text(dec(result.value(row, u"TCIKIS"_s))), text(sums.cikis));
        EXPECT_EQ(text(dec(result.value(row, u"MEVCUT"_s))), text(mevcut));
        EXPECT_EQ(text(dec(result.value(row, u"GMEVCUT"_s))), text(overall.giris - overall.cikis));
        const QVariant minimum = result.value(row, u"MINIMUM"_s);
        // The expected need falls back to the default Decimal where the report's coalesce gives 0:
        // when no line passed or the minimum is null. Otherwise it is the minimum minus the
        // balance, so K004 with no filters expects 2 − 1.75 = 0.25.
        const db::Decimal ihtiyac =
            sums.lines == 0 || minimum.isNull() ? db::Decimal() : dec(minimum) - mevcut;
        EXPECT_EQ(text(dec(result.value(row, u"IHTIYAC"_s))), text(ihtiyac));
    }
}

} // namespace statustest
