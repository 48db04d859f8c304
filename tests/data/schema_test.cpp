/*
 * Tests the schema scripts and the databases they build. splitScript is checked against isql-style
 * splitting, and runScript and the create functions against a fresh or an existing file. The
 * copied master and company databases are checked for their tables, column order, generators,
 * types, scales and indexes. CompanyDbTest then exercises the islem_satir bookkeeping done inside
 * the database: inserts and updates recompute GIRIS, CIKIS and TUTAR, and an issuing transfer line
 * keeps one mirrored receiving line in step. Deleting a line or a header removes the lines tied to
 * it. Each test runs in one fixture transaction, and its helpers build SQL from column maps and
 * compare values through show.
 */
#include "data/schema_scripts.h"
#include "db/connection.h"
#include "db/decimal.h"
#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/temp_databases.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using namespace Qt::StringLiterals;

// Readable failure messages for Qt strings.
[[maybe_unused]] static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

using Row = QVariantMap;

// Decimal literals here use a dot; value() unwraps the parse result, so the text must be a valid
// number.
QVariant dec(QStringView text) {
    return QVariant::fromValue(db::Decimal::parse(text).value());
}

// A value as comparable text: decimals without trailing zeros, "NULL" for no value.
QString show(const QVariant& value) {
    // Checked first, so a NULL of any column type, or the empty Row a missing line gives, shows as
    // NULL.
    if (value.isNull())
        return QStringLiteral("NULL");
    if (value.metaType() == QMetaType::fromType<db::Decimal>())
        return value.value<db::Decimal>().normalized().toString();
    // Integers and other types use QVariant's own text, e.g. 2 for TRANSFER.
    return value.toString();
}

// ---------------------------------------------------------------------------------------
// Splitting scripts

struct SplitCase {
    // Label printed when the case fails.
    const char* name;
    QString script;
    QStringList statements;
};

// The cases cover literals and quoted identifiers that hide terminators and comment marks,
// comments that hide quotes, SET TERM blocks whose own statements are not returned, and empty
// statements that vanish.
TEST(SplitScript, SplitsLikeIsql) {
    const std::vector<SplitCase> cases{
        {"plain",
         u"create table a (i integer);\n\ncreate table b (j integer);"_s,
         {u"create table a (i integer)"_s, u"create table b (j integer)"_s}},
        {"no terminator at the end",
         u"select 1 from rdb$database"_s,
         {u"select 1 from rdb$database"_s}},
        {"terminator and comment marks inside a literal",
         u"insert into t values ('a;b -- c /* d');"_s,
         {u"insert into t values ('a;b -- c /* d')"_s}},
        {"doubled quote inside a literal",
         u"insert into t values ('it''s; fine');"_s,
         {u"insert into t values ('it''s; fine')"_s}},
        {"terminator inside a quoted identifier",
         u"select \"a;b\" from t;"_s,
         {u"select \"a;b\" from t"_s}},
        {"comments dropped, quote in a comment ignored",
         u"-- the company's data; not a statement\ncreate table a (i integer); /* b; 'c */"_s,
         {u"create table a (i integer)"_s}},
        {"SET TERM around a trigger body",
         u"SET TERM ^ ;\ncreate trigger x for t before insert as begin new.i = 1; new.j = 2; "
         u"end^\nSET TERM ; ^\ncreate index y on t (i);"_s,
         {u"create trigger x for t before insert as begin new.i = 1; new.j = 2; end"_s,
          u"create index y on t (i)"_s}},
        {"only comments and blanks", u"  -- nothing\n /* here */ ;; "_s, {}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(data::splitScript(c.script), c.statements) << c.name;
}

TEST(SplitScript, BothSchemasEndWithTheDefaultTerminator) {
    // A script left in "SET TERM ^" mode would swallow whatever is appended after it.
    for (const QString& script : {data::masterSchemaSql(), data::companySchemaSql()}) {
        const QStringList statements =
            data::splitScript(script + u"\nselect 1 from rdb$database;"_s);
        // An empty split would leave no last statement to check, so the test stops here.
        ASSERT_FALSE(statements.isEmpty());
        EXPECT_EQ(statements.last(), u"select 1 from rdb$database"_s);
    }
}

// ---------------------------------------------------------------------------------------
// Running scripts and creating databases

TEST(RunScript, LaterStatementsUseObjectsOfEarlierOnesAndFailuresNameTheStatement) {
    // connection.create makes a new file in its own folder, which the transaction then uses
    // directly.
    test::TempFolder folder;
    db::Connection connection;
    connection.create(folder.filePath(u"x.fdb"_s));
    db::Transaction transaction(connection);
    // Statements run in order in the one transaction, so the insert and the index find the table
    // created just before them.
    data::runScript(transaction, u"create table t (i integer);\ninsert into t values (7);\n"
                                 u"create index ix_t on t (i);"_s);
    EXPECT_EQ(db::scalar(transaction, u"select i from t"_s).toLongLong(), 7);

    try {
        data::runScript(transaction, u"insert into no_such_table values (1);"_s);
        FAIL() << "a failing statement must throw";
    } catch (const db::Error& error) {
        // The error message includes the failing statement's text.
        EXPECT_TRUE(error.message().contains(u"insert into no_such_table values (1)"_s))
            << error.message().toStdString();
    }
    // A parameter marker in a script statement gets no value, and the statement fails with
    // db::Error.
    EXPECT_THROW(data::runScript(transaction, u"insert into t values (:i);"_s), db::Error);
}

TEST(CreateDatabase, NeverOverwritesAnExistingFile) {
    test::TempFolder folder;
    const QString path = folder.filePath(u"DATA.FDB"_s);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a database");
    }
    // Both creators refuse a path that exists, whatever it holds, and the read below shows the
    // file's bytes untouched.
    EXPECT_THROW(data::createCompanyDatabase(path), db::Error);
    EXPECT_THROW(data::createMasterDatabase(path), db::Error);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("not a database"));
}

// ---------------------------------------------------------------------------------------
// The schemas as built

class SchemaTest : public ::testing::Test {
protected:
    // Copies the prepared master or company database to db.fdb in this test's folder and opens it
    // on the fixture connection.
    void openCopy(bool master) {
        const QString path = folder.filePath(u"db.fdb"_s);
        connection.setDatabaseName(master ? test::copyOfMasterDatabase(path)
                                          : test::copyOfCompanyDatabase(path));
        connection.open();
    }

    QStringList columnsOf(const QString& table) {
        // rdb$field_name is padded CHAR, hence the trim; :t gets the upper-case table name, the
        // form in which the names are stored.
        db::Statement select(tr, u"select trim(rdb$field_name) from rdb$relation_fields "
                                 u"where rdb$relation_name = :t order by rdb$field_position"_s);
        // Parameters are bound by upper-case names throughout this file, matching :t, :id and the
        // rest in the SQL.
        select.bind(u"T"_s, table);
        select.open();
        QStringList columns;
        while (select.fetch())
            columns << select.value(0).toString();
        return columns;
    }

    bool generatorExists(const QString& name) {
        // db::scalar's result is invalid when no row matches, so its validity tells whether the
        // generator exists.
        return db::scalar(tr, u"select 1 from rdb$generators where rdb$generator_name = :g"_s,
                          {{u"G"_s, name}})
            .isValid();
    }

    // "TABLE.COLUMN" of each index, by its first column.
    QSet<QString> indexedColumns() {
        // Only segment 0 of each non-system index is read, so a compound index counts by its
        // leading column.
        db::Statement select(
            tr, u"select trim(i.rdb$relation_name) || '.' || trim(s.rdb$field_name) "
                u"from rdb$indices i join rdb$index_segments s "
                u"on s.rdb$index_name = i.rdb$index_name "
                u"where s.rdb$field_position = 0 and coalesce(i.rdb$system_flag, 0) = 0"_s);
        select.open();
        QSet<QString> result;
        while (select.fetch())
            result.insert(select.value(0).toString());
        return result;
    }

    test::TempFolder folder;
    db::Connection connection;
    db::Transaction tr{connection};
};

// One expected table: its generator and its columns in field-position order.
struct TableColumns {
    QString table;
    QString generator;
    QStringList columns;
};

TEST_F(SchemaTest, CompanyDatabaseHasEveryTableColumnAndGenerator) {
    openCopy(false);
    // Splits a space-separated column list into names.
    const auto list = [](const char16_t* text) { return QString::fromUtf16(text).split(u' '); };
    const std::vector<TableColumns> tables{
        {u"STOK"_s, u"GEN_STOK_ID"_s,
         list(u"ID STOK_GRUP_ID STOK_TIPI STOK_KODU BARKOD URETICI_KODU STOK_ADI MARKA MODEL "
              u"URETICI BIRIM KDV ALIS_FIYAT SATIS_FIYAT AGIRLIK OZELKOD1 OZELKOD2 OZELKOD3 GOZ "
              u"RAF MINIMUM MAKSIMUM URUN_RESMI NOTLAR LOT_TAKIBI SKT_TAKIBI")},
        {u"BARKOD"_s, u"GEN_BARKOD_ID"_s, list(u"ID STOK_ID BARKOD BIRIM KATSAYI")},
        {u"STOK_GRUP"_s, u"GEN_STOK_GRUP_ID"_s, list(u"PR_ID PR_PARENT PR_NAME")},
        {u"CARI_GRUP"_s, u"GEN_CARI_GRUP_ID"_s, list(u"PR_ID PR_PARENT PR_NAME")},
        {u"CARI"_s, u"GEN_CARI_ID"_s,
         list(u"ID CARI_GRUP_ID KODU UNVANI ACIKLAMA ADRES ADRES_DEVAMI TELEFON_1 TELEFON_2 "
              u"VERGI_DAIRESI VERGI_NO RISK_LIMITI KREDI_LIMITI INDIRIM_MIKTAR INDIRIM_ORAN VADE "
              u"I_ISIM I_ADRES I_TELEFON_1 I_TELEFON_2 I_FAKS I_EPOSTA I_WEB")},
        {u"DEPO"_s, u"GEN_DEPO_ID"_s,
         list(u"ID DEPO_KODU DEPO_ADI DEPO_TIPI DEPO_KAPASITE ADRES ADRES_DEVAMI TELEFON FAKS IL "
              u"ILCE BOLGE ULKE ACIKLAMA")},
        {u"DEPO_TIPI"_s, u"GEN_DEPO_TIPI_ID"_s, list(u"ID DEPO_TIPI")},
        {u"ISLEM_TIPI"_s, u"GEN_ISLEM_TIPI_ID"_s, list(u"ID ISLEM_TIPI")},
        {u"URETICI"_s, u"GEN_URETICI_ID"_s, list(u"ID URETICI")},
        {u"STOK_TIPI"_s, u"GEN_STOK_TIPI_ID"_s, list(u"ID STOK_TIPI")},
        {u"MARKA"_s, u"GEN_MARKA_ID"_s, list(u"ID MARKA")},
        {u"BIRIM"_s, u"GEN_BIRIM_ID"_s, list(u"ID BIRIM")},
        {u"RAF"_s, u"GEN_RAF_ID"_s, list(u"ID RAF")},
        {u"SARF_YERI"_s, u"GEN_SARF_YERI_ID"_s, list(u"ID SARFYERI")},
        {u"ISLEM"_s, u"GEN_ISLEM_ID"_s,
         list(u"ID GIRIS_CIKIS ISLEM_TIPI_ID CARI_ID TARIH EVRAK_NO DEPO_ID NOTLAR KAYIT_TARIHI "
              u"TESLIM_ALAN TESLIM_EDEN TESLIM_TARIHI TESLIM_YERI TESLIM_SEKLI GONDERIM_TARIHI "
              u"SARF_ID SAAT TRANSFER_DEPO TRANSFER")},
        {u"ISLEM_SATIR"_s, u"GEN_ISLEM_SATIR_ID"_s,
         list(u"ID ISLEM_ID STOK_ID MIKTAR FIYAT TUTAR GIRIS_CIKIS GIRIS CIKIS DEPO_ID SARF_ID "
              u"TRANSFER_ID TRANSFER TRANSFER_DEPO LOT_NO SON_KULLANMA ACIKLAMA")},
        {u"TANIMLAR"_s, u"GEN_TANIMLAR_ID"_s,
         list(u"ID PARA_ONDALIK MIKTAR_ONDALIK DEPO_ID EVRAK_NO_OTOMATIK EVRAK_ONEK_GIRIS "
              u"EVRAK_YIL_GIRIS EVRAK_HANE_GIRIS EVRAK_ONEK_CIKIS EVRAK_YIL_CIKIS "
              u"EVRAK_HANE_CIKIS EVRAK_ONEK_TRANSFER EVRAK_YIL_TRANSFER EVRAK_HANE_TRANSFER "
              u"EKSI_STOK")},
        {u"SABLON"_s, u"GEN_SABLON_ID"_s, list(u"ID ACIKLAMA DOSYA_YOLU ISLEM_YERI SORGU_GRUP")},
        {u"BARKOD2"_s, u"GEN_BARKOD2_ID"_s,
         list(u"ID STOK_KART_ID BASIM_ADEDI OZELALAN1 OZELALAN2 OZELALAN3 LOT_NO SON_KULLANMA")},
        {u"STOK_HAREKET"_s, u"GEN_STOK_HAREKET_ID"_s, list(u"ID STOK_ID")},
        {u"STOK_BAKIYE"_s, u"GEN_STOK_BAKIYE_ID"_s,
         list(u"ID STOK_ID DEPO_ID SARF_ID GIRIS CIKIS SATIR")},
        {u"LOT_BAKIYE"_s, u"GEN_LOT_BAKIYE_ID"_s,
         list(u"ID STOK_ID DEPO_ID LOT_NO SON_KULLANMA GIRIS CIKIS SATIR ILK_SATIR")},
    };
    for (const TableColumns& t : tables) {
        // In the order of the insert statements, key first.
        EXPECT_EQ(columnsOf(t.table), t.columns) << t.table.toStdString();
        // Every listed table has a generator named GEN_ plus the table name plus _ID, checked by
        // exact name.
        EXPECT_TRUE(generatorExists(t.generator)) << t.generator.toStdString();
    }
}

// The master file holds firma_tanim and kullanici; only firma_tanim's generator is required here.
TEST_F(SchemaTest, MasterDatabaseHasCompaniesUsersAndTheirGenerator) {
    openCopy(true);
    const auto list = [](const char16_t* text) { return QString::fromUtf16(text).split(u' '); };
    EXPECT_EQ(columnsOf(u"FIRMA_TANIM"_s),
              list(u"ID FIRMA_KODU UNVANI ADRES_1 ADRES_2 POSTA_KODU ILCE IL TELEFON_1 TELEFON_2 "
                   u"FAKS GSM VERGI_DAIRESI VERGI_NO WEB_ADRESI EMAIL_ADRESI OZEL_ALAN_1 "
                   u"OZEL_ALAN_2 OZEL_ALAN_3 OZEL_ALAN_4 DATA_YOL NOTLAR"));
    EXPECT_EQ(columnsOf(u"KULLANICI"_s),
              list(u"ID KULLANICI_ADI SIFRE EKLE SIL DEGISTIR INCELE YONETICI SIRKET_SEC"));
    EXPECT_TRUE(generatorExists(u"GEN_FIRMA_TANIM_ID"_s));
}

TEST_F(SchemaTest, TypesOfTextMoneyAndQuantityColumns) {
    // Runs the character-set query on both databases; field types 14, 37 and 261 with sub type 1
    // are Firebird's CHAR, VARCHAR and text BLOB, so a row found means some user text column is
    // not WIN1254.
    for (const bool master : {true, false}) {
        openCopy(master);
        // Every text column and text blob is WIN1254, where PXW_TURK exists.
        EXPECT_FALSE(
            db::scalar(tr, u"select 1 from rdb$relation_fields rf "
                           u"join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                           u"join rdb$relations r on r.rdb$relation_name = rf.rdb$relation_name "
                           u"where coalesce(r.rdb$system_flag, 0) = 0 "
                           u"and (f.rdb$field_type in (14, 37) "
                           u"     or (f.rdb$field_type = 261 and f.rdb$field_sub_type = 1)) "
                           u"and f.rdb$character_set_id <> (select rdb$character_set_id from "
                           u"rdb$character_sets where rdb$character_set_name = 'WIN1254')"_s)
                .isValid());
        // The copy is closed and deleted before the next openCopy writes the other database to the
        // same path.
        connection.close();
        QFile::remove(folder.filePath(u"db.fdb"_s));
    }

    openCopy(false);
    // table.column -> scale: money keeps 6 decimals, quantities 4.
    const std::vector<std::pair<QString, int>> scales{
        {u"STOK.ALIS_FIYAT"_s, 6},    {u"STOK.SATIS_FIYAT"_s, 6},  {u"ISLEM_SATIR.FIYAT"_s, 6},
        {u"ISLEM_SATIR.TUTAR"_s, 6},  {u"CARI.RISK_LIMITI"_s, 6},  {u"CARI.KREDI_LIMITI"_s, 6},
        {u"ISLEM_SATIR.MIKTAR"_s, 4}, {u"ISLEM_SATIR.GIRIS"_s, 4}, {u"ISLEM_SATIR.CIKIS"_s, 4},
        {u"STOK.MINIMUM"_s, 4},       {u"STOK.MAKSIMUM"_s, 4},     {u"BARKOD.KATSAYI"_s, 4},
        {u"STOK_BAKIYE.GIRIS"_s, 4},  {u"STOK_BAKIYE.CIKIS"_s, 4}, {u"LOT_BAKIYE.GIRIS"_s, 4},
        {u"LOT_BAKIYE.CIKIS"_s, 4},
    };
    for (const auto& [column, scale] : scales) {
        const QStringList parts = column.split(u'.');
        // Firebird stores a scale as a negative number, e.g. -6 for six decimals, so the query
        // negates it; an unknown column gives an invalid QVariant and toInt() 0.
        const QVariant found =
            db::scalar(tr,
                       u"select -f.rdb$field_scale from rdb$relation_fields rf "
                       u"join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                       u"where rf.rdb$relation_name = :t and rf.rdb$field_name = :c"_s,
                       {{u"T"_s, parts[0]}, {u"C"_s, parts[1]}});
        EXPECT_EQ(found.toInt(), scale) << column.toStdString();
    }
}

TEST_F(SchemaTest, NoForeignKeysAndTheIndexesBalancesAndSearchesNeed) {
    openCopy(false);
    // Links between tables are not enforced by the database, which lets lines exist before their
    // header, as LinePostedBeforeItsHeaderInTheSameTransaction uses.
    EXPECT_FALSE(db::scalar(tr, u"select 1 from rdb$relation_constraints "
                                u"where rdb$constraint_type = 'FOREIGN KEY'"_s)
                     .isValid());
    const QSet<QString> indexed = indexedColumns();
    // Each listed column must lead at least one index.
    for (const char16_t* column :
         {u"ISLEM_SATIR.STOK_ID", u"ISLEM_SATIR.ISLEM_ID", u"ISLEM_SATIR.DEPO_ID",
          u"ISLEM_SATIR.TRANSFER_ID", u"ISLEM.TARIH", u"ISLEM.CARI_ID", u"ISLEM.DEPO_ID",
          u"STOK.STOK_KODU", u"STOK.BARKOD", u"STOK.STOK_GRUP_ID", u"BARKOD.BARKOD",
          u"BARKOD.STOK_ID", u"BARKOD2.STOK_KART_ID", u"CARI.KODU", u"CARI.CARI_GRUP_ID",
          u"STOK_HAREKET.STOK_ID", u"STOK_GRUP.PR_PARENT", u"CARI_GRUP.PR_PARENT"})
        EXPECT_TRUE(indexed.contains(QString::fromUtf16(column)))
            << QString::fromUtf16(column).toStdString();
    // The stock list orders by code or name under the Turkish collation.
    for (const char16_t* column : {u"STOK_KODU", u"STOK_ADI"})
        EXPECT_EQ(db::scalar(tr,
                             u"select count(*) from rdb$indices where rdb$relation_name = 'STOK' "
                             u"and rdb$expression_source containing (:c || ' COLLATE PXW_TURK')"_s,
                             {{u"C"_s, QString::fromUtf16(column)}})
                      .toLongLong(),
                  1)
            << QString::fromUtf16(column).toStdString();
}

// ---------------------------------------------------------------------------------------
// Document lines and their database-side bookkeeping

class CompanyDbTest : public ::testing::Test {
protected:
    // Each test works on a fresh company copy in its own folder.
    void SetUp() override {
        connection.setDatabaseName(test::copyOfCompanyDatabase(folder.filePath(u"DATA.FDB"_s)));
        connection.open();
    }

    // Inserts an islem header with a chosen id and giris_cikis and today's date; the id is
    // returned so calls can be nested.
    qint64 insertHeader(qint64 id, int direction) {
        db::execute(tr,
                    u"insert into islem (id, giris_cikis, tarih) values (:id, :gc, current_date)"_s,
                    {{u"ID"_s, id}, {u"GC"_s, direction}});
        return id;
    }

    // Inserts a line with the given columns; returns its key.
    qint64 insertLine(const Row& values) {
        // The key is drawn from GEN_ISLEM_SATIR_ID and added only to the bound values, since the
        // column and parameter lists already start with ID. Each key of values then becomes both a
        // column name and a parameter of the same name; both lists are filled in one pass, so they
        // stay aligned.
        const qint64 id = db::nextGeneratorValue(tr, u"GEN_ISLEM_SATIR_ID"_s);
        QStringList columns{u"ID"_s};
        QStringList params{u":ID"_s};
        Row bound = values;
        bound.insert(u"ID"_s, id);
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            columns << it.key();
            params << u':' + it.key();
        }
        db::execute(tr,
                    u"insert into islem_satir (%1) values (%2)"_s.arg(columns.join(u", "),
                                                                      params.join(u", ")),
                    bound);
        return id;
    }

    void updateLine(qint64 id, const Row& values) {
        QStringList sets;
        Row bound = values;
        bound.insert(u"ID"_s, id);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            sets << it.key() + u" = :"_s + it.key();
        // Only the columns in values are set; the key is bound as ID for the where clause.
        db::execute(tr, u"update islem_satir set %1 where id = :id"_s.arg(sets.join(u", ")), bound);
    }

    std::vector<Row> lines(const QString& where, const Row& params = {}) {
        // where is pasted into the SQL as text and params fills its named parameters; rows come
        // ordered by id, so earlier inserts come first.
        db::Statement select(tr, u"select * from islem_satir where "_s + where + u" order by id"_s);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            select.bind(it.key(), it.value());
        select.open();
        std::vector<Row> rows;
        while (select.fetch()) {
            Row row;
            for (int i = 0; i < static_cast<int>(select.fields().size()); ++i)
                row.insert(select.fields()[static_cast<std::size_t>(i)].name, select.value(i));
            rows.push_back(row);
        }
        return rows;
    }

    Row line(qint64 id) {
        const std::vector<Row> rows = lines(u"id = :id"_s, {{u"ID"_s, id}});
        // A missing line gives an empty Row, whose lookups are null and show as NULL.
        return rows.empty() ? Row() : rows.front();
    }

    std::vector<Row> receivingLinesOf(qint64 issuingId) {
        // Receiving lines are those with transfer 2 whose transfer_id is the issuing line's id.
        return lines(u"transfer = 2 and transfer_id = :id"_s, {{u"ID"_s, issuingId}});
    }

    // The balance as the screens work it out; no warehouse: over all warehouses.
    QString balance(qint64 stock, std::optional<qint64> warehouse = std::nullopt) {
        Row params{{u"STOK"_s, stock}};
        // coalesce turns an empty sum into 0, so a stock without lines shows 0 rather than NULL.
        QString sql = u"select coalesce(sum(islem_satir.giris-islem_satir.cikis),0) "
                      u"from islem_satir where islem_satir.stok_id = :stok"_s;
        if (warehouse) {
            sql += u" and islem_satir.depo_id = :depo"_s;
            params.insert(u"DEPO"_s, *warehouse);
        }
        return show(db::scalar(tr, sql, params));
    }

    // A receipt of `quantity` of `stock` into `warehouse`.
    void receive(qint64 stock, qint64 warehouse, QStringView quantity) {
        // Each receipt gets its own header with giris_cikis 1 and a line at price 1.
        const qint64 header = db::nextGeneratorValue(tr, u"GEN_ISLEM_ID"_s);
        insertHeader(header, 1);
        insertLine({{u"ISLEM_ID"_s, header},
                    {u"STOK_ID"_s, stock},
                    {u"MIKTAR"_s, dec(quantity)},
                    {u"FIYAT"_s, dec(u"1")},
                    {u"GIRIS_CIKIS"_s, 1},
                    {u"DEPO_ID"_s, warehouse}});
    }

    // An issuing transfer line of `quantity` from `source` to `destination`.
    qint64 transfer(qint64 header, qint64 stock, qint64 source, qint64 destination,
                    QStringView quantity) {
        // giris_cikis 2 with TRANSFER 1 marks the issuing side; SARF_ID 9 and price 3.5 give the
        // mirror check values to compare.
        return insertLine({{u"ISLEM_ID"_s, header},
                           {u"STOK_ID"_s, stock},
                           {u"MIKTAR"_s, dec(quantity)},
                           {u"FIYAT"_s, dec(u"3.5")},
                           {u"GIRIS_CIKIS"_s, 2},
                           {u"DEPO_ID"_s, source},
                           {u"SARF_ID"_s, 9},
                           {u"TRANSFER"_s, 1},
                           {u"TRANSFER_DEPO"_s, destination}});
    }

    // The receiving line of an issuing line mirrors it: same document, stock, quantity,
    // price and place of use, received in the destination, tied by TRANSFER_ID.
    void expectMirrored(qint64 issuingId) {
        const Row issuing = line(issuingId);
        const std::vector<Row> receiving = receivingLinesOf(issuingId);
        ASSERT_EQ(receiving.size(), 1u);
        const Row& r = receiving.front();
        // The issuing line's own TRANSFER_ID is set to its key, the same value its receiving line
        // carries.
        EXPECT_EQ(show(issuing[u"TRANSFER_ID"_s]), QString::number(issuingId));
        EXPECT_EQ(show(r[u"TRANSFER"_s]), u"2"_s);
        EXPECT_EQ(show(r[u"GIRIS_CIKIS"_s]), u"1"_s);
        EXPECT_EQ(show(r[u"TRANSFER_ID"_s]), QString::number(issuingId));
        // The warehouses are swapped: the receiving line is in the destination and points back at
        // the source.
        EXPECT_EQ(show(r[u"DEPO_ID"_s]), show(issuing[u"TRANSFER_DEPO"_s]));
        EXPECT_EQ(show(r[u"TRANSFER_DEPO"_s]), show(issuing[u"DEPO_ID"_s]));
        for (const QString& column :
             {u"ISLEM_ID"_s, u"STOK_ID"_s, u"MIKTAR"_s, u"FIYAT"_s, u"SARF_ID"_s, u"TUTAR"_s})
            EXPECT_EQ(show(r[column]), show(issuing[column])) << column.toStdString();
        // The quantity issued from the source is received in the destination, with nothing issued
        // there.
        EXPECT_EQ(show(r[u"GIRIS"_s]), show(issuing[u"CIKIS"_s]));
        EXPECT_EQ(show(r[u"CIKIS"_s]), u"0"_s);
    }

    test::TempFolder folder;
    db::Connection connection;
    db::Transaction tr{connection};
};

// One row of expectations: the direction and inputs written, and the GIRIS, CIKIS and TUTAR the
// database must derive.
struct AmountCase {
    QVariant direction;
    const char16_t* miktar; // nullptr: NULL
    const char16_t* fiyat;
    const char16_t* giris;
    const char16_t* cikis;
    const char16_t* tutar;
};

TEST_F(CompanyDbTest, LinesGetReceivedIssuedAndAmountOnInsertAndUpdate) {
    // giris_cikis 1 copies MIKTAR to GIRIS and 2 copies it to CIKIS, while null or 0 leaves both
    // 0. TUTAR is MIKTAR × FIYAT rounded to six decimals, half away from zero: 0.5 × 0.000001 =
    // 0.0000005 becomes 0.000001, -0.5 gives -0.000001, and 100000 × 100000.123457 = 10000012345.7
    // still fits. A null MIKTAR or FIYAT gives TUTAR 0, and a null MIKTAR gives GIRIS 0.
    const std::vector<AmountCase> cases{
        {1, u"5", u"2.5", u"5", u"0", u"12.5"},
        {2, u"5", u"2.5", u"0", u"5", u"12.5"},
        {1, u"12.6", u"0.1", u"12.6", u"0", u"1.26"},
        {2, u"1.2345", u"99.999999", u"0", u"1.2345", u"123.449999"}, // 123.4499987655 rounded
        {1, u"0.5", u"0.000001", u"0.5", u"0", u"0.000001"},          // half a unit rounds away
        {1, u"-0.5", u"0.000001", u"-0.5", u"0", u"-0.000001"},
        {1, u"100000", u"100000.123457", u"100000", u"0", u"10000012345.7"}, // no overflow
        {QVariant(), u"3", u"2", u"0", u"0", u"6"},
        {0, u"3", u"2", u"0", u"0", u"6"},
        {1, nullptr, u"4", u"0", u"0", u"0"},
        {2, u"2", nullptr, u"0", u"2", u"0"},
    };
    // A null pointer becomes a null QVariant, so the column is written as NULL.
    const auto value = [](const char16_t* text) {
        return text ? dec(QStringView(text)) : QVariant();
    };
    for (const AmountCase& c : cases) {
        const Row wanted{{u"GIRIS_CIKIS"_s, c.direction},
                         {u"MIKTAR"_s, value(c.miktar)},
                         {u"FIYAT"_s, value(c.fiyat)}};
        // Failure label naming the inputs, e.g. 5 x 2.5 (direction 1).
        const QString label = u"%1 x %2 (direction %3)"_s.arg(
            show(value(c.miktar)), show(value(c.fiyat)), show(c.direction));

        const qint64 inserted = insertLine(wanted);
        // An update from other values must come to the same result.
        const qint64 updated = insertLine({{u"GIRIS_CIKIS"_s, 2},
                                           {u"MIKTAR"_s, dec(u"7")},
                                           {u"FIYAT"_s, dec(u"9")},
                                           {u"GIRIS"_s, dec(u"99")},
                                           {u"TUTAR"_s, dec(u"99")}});
        // The update names only GIRIS_CIKIS, MIKTAR and FIYAT, so the stale GIRIS 99 and TUTAR 99
        // must be recomputed by the database, not kept.
        updateLine(updated, wanted);
        for (const qint64 id : {inserted, updated}) {
            const Row row = line(id);
            EXPECT_EQ(show(row[u"GIRIS"_s]), QString::fromUtf16(c.giris)) << label.toStdString();
            EXPECT_EQ(show(row[u"CIKIS"_s]), QString::fromUtf16(c.cikis)) << label.toStdString();
            EXPECT_EQ(show(row[u"TUTAR"_s]), QString::fromUtf16(c.tutar)) << label.toStdString();
        }
    }
}

// A direction-1 line gets GIRIS 2 from MIKTAR, CIKIS 0 and TUTAR 2 × 3 = 6 whatever was sent, and
// a line that is not a transfer keeps no TRANSFER_ID.
TEST_F(CompanyDbTest, ValuesWrittenByTheClientForDerivedColumnsAreReplaced) {
    // A copied document passes GIRIS, CIKIS, TUTAR and TRANSFER_ID of its source on.
    const qint64 id = insertLine({{u"GIRIS_CIKIS"_s, 1},
                                  {u"MIKTAR"_s, dec(u"2")},
                                  {u"FIYAT"_s, dec(u"3")},
                                  {u"GIRIS"_s, dec(u"50")},
                                  {u"CIKIS"_s, dec(u"40")},
                                  {u"TUTAR"_s, dec(u"30")},
                                  {u"TRANSFER_ID"_s, 77}});
    const Row row = line(id);
    EXPECT_EQ(show(row[u"GIRIS"_s]), u"2"_s);
    EXPECT_EQ(show(row[u"CIKIS"_s]), u"0"_s);
    EXPECT_EQ(show(row[u"TUTAR"_s]), u"6"_s);
    EXPECT_EQ(show(row[u"TRANSFER_ID"_s]), u"NULL"_s);
}

// Ten received into a, then a transfer of 2 from a to b: the total stays 10 while a falls to 8 and
// b rises to 2.
TEST_F(CompanyDbTest, TransferMovesStockBetweenWarehousesAndKeepsTheTotal) {
    const qint64 stock = 5, a = 1, b = 2;
    receive(stock, a, u"10");
    insertHeader(100, 2);
    const qint64 issuing = transfer(100, stock, a, b, u"2");

    expectMirrored(issuing);
    EXPECT_EQ(balance(stock), u"10"_s);
    EXPECT_EQ(balance(stock, a), u"8"_s);
    EXPECT_EQ(balance(stock, b), u"2"_s);
    // Exactly one line of the document is visible to the entry screen.
    EXPECT_EQ(lines(u"islem_id = 100 and transfer = 1"_s).size(), 1u);
    // The document holds the issuing line and its receiving line.
    EXPECT_EQ(lines(u"islem_id = 100"_s).size(), 2u);
}

// other is received too, so switching the stock later can be checked against two balances.
TEST_F(CompanyDbTest, ReceivingLineFollowsEveryChangeOfItsIssuingLine) {
    const qint64 stock = 5, other = 6, a = 1, b = 2, c = 3;
    receive(stock, a, u"10");
    receive(other, a, u"10");
    insertHeader(100, 2);
    insertHeader(101, 2);
    // As the entry screen appends: first the header's values, then stock and quantity.
    const qint64 issuing = insertLine({{u"ISLEM_ID"_s, 100},
                                       {u"GIRIS_CIKIS"_s, 2},
                                       {u"DEPO_ID"_s, a},
                                       {u"SARF_ID"_s, 0},
                                       {u"TRANSFER"_s, 1},
                                       {u"TRANSFER_DEPO"_s, b}});
    // Mirrored even before a stock or quantity is set.
    expectMirrored(issuing);
    updateLine(issuing, {{u"STOK_ID"_s, stock}, {u"MIKTAR"_s, dec(u"2")}, {u"FIYAT"_s, dec(u"4")}});
    expectMirrored(issuing);
    EXPECT_EQ(balance(stock, b), u"2"_s);

    updateLine(issuing, {{u"TRANSFER_DEPO"_s, c}}); // another destination
    expectMirrored(issuing);
    // Changing the destination moves the received 2 from b to c.
    EXPECT_EQ(balance(stock, b), u"0"_s);
    EXPECT_EQ(balance(stock, c), u"2"_s);

    updateLine(issuing, {{u"MIKTAR"_s, dec(u"3.25")}});
    expectMirrored(issuing);
    // A quantity of 3.25 leaves 10 - 3.25 = 6.75 in a.
    EXPECT_EQ(balance(stock, a), u"6.75"_s);
    EXPECT_EQ(balance(stock, c), u"3.25"_s);

    updateLine(issuing, {{u"STOK_ID"_s, other}});
    expectMirrored(issuing);
    // After the stock changes, stock 5 is back to its receipt and other carries the transfer.
    EXPECT_EQ(balance(stock), u"10"_s);
    EXPECT_EQ(balance(stock, c), u"0"_s);
    EXPECT_EQ(balance(other, c), u"3.25"_s);

    // Price, place of use and document are copied too, even when the line moves to header 101.
    updateLine(issuing, {{u"FIYAT"_s, dec(u"12.6")}, {u"SARF_ID"_s, 4}, {u"ISLEM_ID"_s, 101}});
    expectMirrored(issuing);

    updateLine(issuing, {{u"DEPO_ID"_s, b}}); // another source
    expectMirrored(issuing);
    EXPECT_EQ(balance(other, a), u"10"_s);
    // Issuing from b, which never received other, makes b -3.25 while a returns to 10; the total
    // still nets to 10.
    EXPECT_EQ(balance(other, b), u"-3.25"_s);
    EXPECT_EQ(balance(other), u"10"_s);
}

TEST_F(CompanyDbTest, LineThatStopsOrStartsBeingATransferLosesOrGainsItsReceivingLine) {
    insertHeader(100, 2);
    const qint64 issuing = transfer(100, 5, 1, 2, u"2");
    // Without TRANSFER the line is a plain issue: its receiving line is deleted and the stock
    // shows -2.
    updateLine(issuing, {{u"TRANSFER"_s, QVariant()}});
    EXPECT_TRUE(receivingLinesOf(issuing).empty());
    EXPECT_EQ(show(line(issuing)[u"TRANSFER_ID"_s]), u"NULL"_s);
    EXPECT_EQ(balance(5), u"-2"_s);

    // Setting TRANSFER back to 1 recreates the mirror, and the issue and the receipt cancel to 0.
    updateLine(issuing, {{u"TRANSFER"_s, 1}});
    expectMirrored(issuing);
    EXPECT_EQ(balance(5), u"0"_s);
}

TEST_F(CompanyDbTest, DeletingAnIssuingLineRemovesOnlyItsReceivingLine) {
    insertHeader(100, 2);
    const qint64 first = transfer(100, 5, 1, 2, u"2");
    const qint64 second = transfer(100, 6, 1, 2, u"3");
    // Only first's receiving line goes; second and its mirror remain, so the document keeps two
    // lines and stock 5 nets to 0.
    db::execute(tr, u"delete from islem_satir where id = :id"_s, {{u"ID"_s, first}});
    EXPECT_TRUE(receivingLinesOf(first).empty());
    expectMirrored(second);
    EXPECT_EQ(lines(u"islem_id = 100"_s).size(), 2u);
    EXPECT_EQ(balance(5), u"0"_s);
}

TEST_F(CompanyDbTest, DeletingAHeaderRemovesAllItsLinesIncludingReceivingLines) {
    receive(5, 1, u"10");
    insertHeader(100, 2);
    transfer(100, 5, 1, 2, u"2");
    transfer(100, 6, 1, 3, u"1");
    insertLine({{u"ISLEM_ID"_s, 100},
                {u"STOK_ID"_s, 5},
                {u"MIKTAR"_s, dec(u"1")},
                {u"GIRIS_CIKIS"_s, 2},
                {u"DEPO_ID"_s, 1}});
    // Two transfers with their mirrors plus one plain issue make five lines.
    ASSERT_EQ(lines(u"islem_id = 100"_s).size(), 5u);

    // Deleting the header takes every line with that islem_id, mirrors included.
    db::execute(tr, u"delete from islem where id = 100"_s);
    EXPECT_TRUE(lines(u"islem_id = 100"_s).empty());
    EXPECT_EQ(lines(u"1 = 1"_s).size(), 1u); // the receipt's line stays
    EXPECT_EQ(balance(5, 1), u"10"_s);
    tr.commit();
}

TEST_F(CompanyDbTest, LinePostedBeforeItsHeaderInTheSameTransaction) {
    // The lines name header 200 before it exists, and the database accepts them.
    const qint64 issuing = transfer(200, 5, 1, 2, u"2");
    insertLine({{u"ISLEM_ID"_s, 200},
                {u"STOK_ID"_s, 6},
                {u"MIKTAR"_s, dec(u"1")},
                {u"GIRIS_CIKIS"_s, 2},
                {u"DEPO_ID"_s, 1}});
    insertHeader(200, 2);
    tr.commit();
    // After the commit the transfer is mirrored and header 200 has its three lines; deleting the
    // header then removes all of them.
    expectMirrored(issuing);
    EXPECT_EQ(lines(u"islem_id = 200"_s).size(), 3u);
    db::execute(tr, u"delete from islem where id = 200"_s);
    EXPECT_TRUE(lines(u"islem_id = 200"_s).empty());
}

TEST_F(CompanyDbTest, CardWithoutLinesHasBalanceZeroNotNull) {
    db::execute(tr, u"insert into stok (id, stok_kodu) values (1, 'A')"_s);
    db::execute(tr, u"insert into stok (id, stok_kodu) values (2, 'B')"_s);
    receive(2, 1, u"4");
    // stok left outer join islem_satir keeps card 1, which has no lines; coalesce gives it 0,
    // while card 2 sums its receipt of 4.
    db::Statement select(
        tr, u"select stok.id, coalesce(sum(islem_satir.giris-islem_satir.cikis),0) mevcut "
            u"from stok left outer join islem_satir on (islem_satir.stok_id = stok.id) "
            u"group by stok.id order by stok.id"_s);
    select.open();
    ASSERT_TRUE(select.fetch());
    EXPECT_FALSE(select.value(1).isNull());
    EXPECT_EQ(show(select.value(1)), u"0"_s);
    ASSERT_TRUE(select.fetch());
    EXPECT_EQ(show(select.value(1)), u"4"_s);
}

TEST_F(CompanyDbTest, MinimumIsWrittenQuotedAndReadThroughAnAlias) {
    // The column is written as the quoted identifier "MINIMUM", which names the same column as
    // unquoted minimum because unquoted names are stored upper-case.
    db::execute(tr, u"insert into stok (id, \"MINIMUM\", maksimum) values (1, :mn, :mx)"_s,
                {{u"MN"_s, dec(u"12.5")}, {u"MX"_s, dec(u"40")}});
    db::execute(tr, u"update stok set \"MINIMUM\" = :mn where id = 1"_s, {{u"MN"_s, dec(u"7.25")}});
    // Read back qualified with the table name, the update's 7.25 has replaced the inserted 12.5.
    EXPECT_EQ(show(db::scalar(tr, u"select stok.minimum from stok where stok.id = 1"_s)),
              u"7.25"_s);
}

TEST_F(CompanyDbTest, TurkishTextAndCollation) {
    struct Case {
        QString stored;
        QString upper;
    };
    const std::vector<Case> cases{{u"ışık"_s, u"IŞIK"_s},
                                  {u"istanbul"_s, u"İSTANBUL"_s},
                                  {u"çağdaş gözlük"_s, u"ÇAĞDAŞ GÖZLÜK"_s}};
    // Keys count up from 1, one per case.
    qint64 id = 0;
    for (const Case& c : cases) {
        db::execute(tr, u"insert into stok (id, stok_adi) values (:id, :ad)"_s,
                    {{u"ID"_s, ++id}, {u"AD"_s, c.stored}});
        const Row params{{u"ID"_s, id}};
        // Reading the name back unchanged shows the Turkish letters survive the WIN1254 column.
        EXPECT_EQ(db::scalar(tr, u"select stok_adi from stok where id = :id"_s, params).toString(),
                  c.stored);
        // upper with the collation applied to its argument maps i and ı to their Turkish capitals.
        EXPECT_EQ(db::scalar(tr,
                             u"select upper(stok_adi collate pxw_turk) from stok where id = :id"_s,
                             params)
                      .toString(),
                  c.upper);
    }
    // Upper-casing "ı" needs no Turkish rules; the collation named after UPPER compares.
    EXPECT_EQ(db::scalar(tr, u"select 1 from stok where upper(stok_adi) collate pxw_turk = :u"_s,
                         {{u"U"_s, u"IŞIK"_s}})
                  .toInt(),
              1);
    // A typed search text bound the way the list screens bind it finds the name.
    EXPECT_EQ(
        db::scalar(tr,
                   u"select id from stok where upper(stok_adi collate pxw_turk) like "
                   u"upper(cast(:t as varchar(250) character set win1254) collate pxw_turk)"_s,
                   {{u"T"_s, u"%şık%"_s}})
            .toLongLong(),
        1);
}

} // namespace
