// Every kind of record the history follows, written through the program's datasets:
// inserted, changed in one column, in several, in none, and deleted, each appears once
// with the user who did it, the action, and the old and new values.
#include "history_fixture.h"

#include "data/change_history.h"
#include "data/session_identity.h"
#include "db/dataset.h"
#include "db/session_context.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <QSysInfo>

#include <functional>

using namespace Qt::StringLiterals;

namespace historytest {
namespace {

// One followed table: how to reach its dataset and the transaction that commits it, and the values
// for its insertion, a one-column change and a change of several columns.
struct RecordCase {
    const char* table;
    std::function<db::Dataset&(TFrm_DataModule&)> dataset;
    std::function<db::Transaction&(TFrm_DataModule&)> transaction;
    QVariantMap inserted;
    QVariantMap oneChange;
    QVariantMap severalChanges; // empty: the table has a single column worth changing
};

// Lets gtest print a failing case by its table name instead of its raw bytes.
void PrintTo(const RecordCase& record, std::ostream* out) {
    *out << record.table;
}

db::Transaction& edit1(TFrm_DataModule& company) {
    return company.Tr_Edit1;
}
db::Transaction& tanim(TFrm_DataModule& company) {
    return company.Tr_Tanim;
}

// Builds a case for a definition table with a single name column: the member pointer picks the
// dataset, Tr_Tanim commits it, and the empty severalChanges skips that step.
RecordCase definitionList(const char* table, db::Dataset TFrm_DataModule::*dataset,
                          const QString& column) {
    return {table,
            [dataset](TFrm_DataModule& company) -> db::Dataset& { return company.*dataset; },
            tanim,
            {{column, u"İlk Ad"_s}},
            {{column, u"Yeni Ad"_s}},
            {}};
}

// Each table is set up with the dataset and transaction its screen uses: Tr_Edit1 for stock,
// account and TANIMLAR, Tr_Tanim for the others.
const RecordCase recordCases[] = {
    {"STOK",
     [](TFrm_DataModule& c) -> db::Dataset& { return c.Tbl_Stok_Kart; },
     edit1,
     {{u"STOK_KODU"_s, u"ÇAY-1"_s}, {u"STOK_ADI"_s, u"Çay 1 kg"_s}, {u"MARKA"_s, u"Rize"_s}},
     {{u"STOK_ADI"_s, u"Çay 2 kg"_s}},
     {{u"STOK_KODU"_s, u"ÇAY-2"_s}, {u"MARKA"_s, u"Doğu"_s}, {u"MODEL"_s, u"Siyah"_s}}},
    {"CARI",
     [](TFrm_DataModule& c) -> db::Dataset& { return c.Tbl_Cari_Kart; },
     edit1,
     {{u"KODU"_s, u"C001"_s}, {u"UNVANI"_s, u"Akme Ltd."_s}},
     {{u"UNVANI"_s, u"Akme A.Ş."_s}},
     {{u"KODU"_s, u"C002"_s}, {u"VERGI_NO"_s, u"1234567890"_s}}},
    {"DEPO",
     [](TFrm_DataModule& c) -> db::Dataset& { return c.Tbl_Depo; },
     tanim,
     {{u"DEPO_KODU"_s, u"D9"_s}, {u"DEPO_ADI"_s, u"Şube"_s}},
     {{u"DEPO_ADI"_s, u"Şube Depo"_s}},
     {{u"IL"_s, u"İzmir"_s}, {u"ILCE"_s, u"Bornova"_s}}},
    {"TANIMLAR",
     [](TFrm_DataModule& c) -> db::Dataset& { return c.Tbl_Tanimlar; },
     edit1,
     {{u"PARA_ONDALIK"_s, 2}, {u"MIKTAR_ONDALIK"_s, 2}},
     {{u"PARA_ONDALIK"_s, 4}},
     {{u"PARA_ONDALIK"_s, 3}, {u"MIKTAR_ONDALIK"_s, 1}}},
    {"STOK_GRUP",
     [](TFrm_DataModule& c) -> db::Dataset& { return c.Tbl_Stok_Grup; },
     tanim,
     {{u"PR_NAME"_s, u"İçecek"_s}, {u"PR_PARENT"_s, -1}},
     {{u"PR_NAME"_s, u"İçecekler"_s}},
     {{u"PR_NAME"_s, u"Sıcak İçecek"_s}, {u"PR_PARENT"_s, 7}}},
    {"CARI_GRUP",
     [](TFrm_DataModule& c) -> db::Dataset& { return c.Tbl_Cari_Grup; },
     tanim,
     {{u"PR_NAME"_s, u"Tedarikçi"_s}, {u"PR_PARENT"_s, -1}},
     {{u"PR_NAME"_s, u"Tedarikçiler"_s}},
     {{u"PR_NAME"_s, u"Yurt İçi"_s}, {u"PR_PARENT"_s, 3}}},
    definitionList("DEPO_TIPI", &TFrm_DataModule::Tbl_Depo_Tipi, u"DEPO_TIPI"_s),
    definitionList("ISLEM_TIPI", &TFrm_DataModule::Tbl_Islem_Tipi, u"ISLEM_TIPI"_s),
    definitionList("URETICI", &TFrm_DataModule::Tbl_Uretici, u"URETICI"_s),
    definitionList("STOK_TIPI", &TFrm_DataModule::Tbl_Stok_Tipi, u"STOK_TIPI"_s),
    definitionList("MARKA", &TFrm_DataModule::Tbl_Marka, u"MARKA"_s),
    definitionList("BIRIM", &TFrm_DataModule::Tbl_Birim, u"BIRIM"_s),
    definitionList("RAF", &TFrm_DataModule::Tbl_Raf, u"RAF"_s),
    definitionList("SARF_YERI", &TFrm_DataModule::Tbl_SarfYeri, u"SARFYERI"_s),
};

class RecordHistoryTest : public HistoryFixture,
                          public ::testing::WithParamInterface<RecordCase> {};

// Expected values are compared as the strings QVariant gives for them.
QString text(const QVariant& value) {
    return value.toString();
}

// Sets the values, posts and saves as the screens do.
void write(const RecordCase& record, TFrm_DataModule& company, const QVariantMap& values) {
    // Edits the record the dataset is on, which is the one the test inserted.
    db::Dataset& dataset = record.dataset(company);
    dataset.edit();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        dataset.setValue(it.key(), it.value());
    dataset.post();
    // commitRetaining saves the change and keeps the dataset open for the next step.
    record.transaction(company).commitRetaining();
}

TEST_P(RecordHistoryTest, EachStepIsRecordedOnceWithItsUserAndValues) {
    const RecordCase& record = GetParam();
    const QString table = QString::fromLatin1(record.table);
    // Signing in first gives every row of this test the same user.
    workAs(u"ayşe"_s);
    db::Dataset& dataset = record.dataset(company);
    dataset.open();

    // Inserted.
    dataset.append();
    for (auto it = record.inserted.cbegin(); it != record.inserted.cend(); ++it)
        dataset.setValue(it.key(), it.value());
    dataset.post();
    record.transaction(company).commitRetaining();
    // The key is read after the commit, from the dataset's key field, where the generated key is
    // stored.
    const qint64 key = dataset.value(dataset.keyField()).toLongLong();
    std::vector<HistoryRow> rows = historyRows(table);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].action, u"E"_s);
    EXPECT_EQ(rows[0].user, u"ayşe"_s);
    // The stored computer name is the host name cut to 255 characters.
    EXPECT_EQ(rows[0].computer, QSysInfo::machineHostName().left(255));
    EXPECT_EQ(rows[0].source, data::programSourceName());
    // Changes made through the program's signed-in connection are not marked as outside.
    EXPECT_EQ(rows[0].outside, 0);
    EXPECT_EQ(rows[0].key, key);

    // One column changed.
    QVariantMap current = record.inserted;
    write(record, company, record.oneChange);
    rows = historyRows(table);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].action, u"D"_s);
    QMap<QString, QPair<QString, QString>> expected;
    for (auto it = record.oneChange.cbegin(); it != record.oneChange.cend(); ++it) {
        // For STOK, for example, this expects STOK_ADI to go from "Çay 1 kg" to "Çay 2 kg".
        expected.insert(it.key(), {text(current.value(it.key())), text(it.value())});
        current.insert(it.key(), it.value());
    }
    EXPECT_EQ(changedColumns(rows[1].id), expected);

    // Several columns changed.
    if (!record.severalChanges.isEmpty()) {
        write(record, company, record.severalChanges);
        rows = historyRows(table);
        ASSERT_EQ(rows.size(), 3u);
        expected.clear();
        for (auto it = record.severalChanges.cbegin(); it != record.severalChanges.cend(); ++it) {
            const QString before =
                current.contains(it.key()) ? text(current.value(it.key())) : u"<null>"_s;
            expected.insert(it.key(), {before, text(it.value())});
            current.insert(it.key(), it.value());
        }
        EXPECT_EQ(changedColumns(rows.back().id), expected);
    }
    // The row count is taken here so the saves without a change can be shown to add none.
    const std::size_t beforeNothing = historyRows(table).size();

    // Saved without a change, through the dataset and by a statement that sets a column
    // to what it holds.
    write(record, company, current);
    {
        // A statement in its own transaction sets a column to the value it already holds.
        db::Transaction transaction(company.IBDatabase);
        const QString column = record.oneChange.firstKey();
        db::execute(transaction,
                    u"update %1 set %2 = %2 where %3 = :K"_s.arg(table, column, dataset.keyField()),
                    {{u"K"_s, key}});
        transaction.commit();
    }
    // Neither the save through the dataset nor the statement adds a history row.
    EXPECT_EQ(historyRows(table).size(), beforeNothing);

    // Deleted: every column's last value.
    ASSERT_TRUE(dataset.locate(dataset.keyField(), key));
    dataset.remove();
    record.transaction(company).commitRetaining();
    rows = historyRows(table);
    ASSERT_EQ(rows.size(), beforeNothing + 1);
    EXPECT_EQ(rows.back().action, u"S"_s);
    EXPECT_EQ(rows.back().user, u"ayşe"_s);
    const QMap<QString, QPair<QString, QString>> last = changedColumns(rows.back().id);
    // Each column's last value is recorded as its old value, with "<null>" as the new value.
    for (auto it = current.cbegin(); it != current.cend(); ++it)
        EXPECT_EQ(last.value(it.key()), qMakePair(text(it.value()), u"<null>"_s))
            << it.key().toStdString();
    // The deletion row also records the key column, with the key as its old value.
    EXPECT_EQ(last.value(dataset.keyField()).first, QString::number(key));
}

// Each instance is named after its table, which gtest uses in the test's name.
INSTANTIATE_TEST_SUITE_P(Kayitlar, RecordHistoryTest, ::testing::ValuesIn(recordCases),
                         [](const ::testing::TestParamInfo<RecordCase>& info) {
                             return std::string(info.param.table);
                         });

using FollowedColumnsTest = HistoryFixture;

// A stock card's price, notes and picture: a number keeps its scale, a memo its text, a
// picture only that it changed - and saving the same picture again is no change.
TEST_F(FollowedColumnsTest, NumbersMemosAndPicturesAreRecordedByKind) {
    workAs(u"ayşe"_s);
    const qint64 id = addStock(u"K1"_s, u"Kalem"_s);
    db::Transaction transaction(company.IBDatabase);
    // A 5000-byte value serves as the picture.
    const QByteArray picture(5000, 'x');
    db::execute(transaction,
                u"update stok set satis_fiyat = 12.5, notlar = :N, urun_resmi = :R "
                "where id = :ID"_s,
                {{u"N"_s, u"Kırmızı kalem"_s}, {u"R"_s, picture}, {u"ID"_s, id}});
    // Setting the same picture again makes no row, so the table ends with the insertion and this
    // one change.
    db::execute(transaction, u"update stok set urun_resmi = :R where id = :ID"_s,
                {{u"R"_s, picture}, {u"ID"_s, id}});
    transaction.commit();
    const std::vector<HistoryRow> rows = historyRows(u"STOK"_s);
    ASSERT_EQ(rows.size(), 2u);
    const QMap<QString, QPair<QString, QString>> columns = changedColumns(rows[1].id);
    // The card's old price reads 10.000000: a number keeps its column's scale of six decimals.
    EXPECT_EQ(columns.value(u"SATIS_FIYAT"_s), qMakePair(u"10.000000"_s, u"12.500000"_s));
    EXPECT_EQ(columns.value(u"NOTLAR"_s), qMakePair(u"<null>"_s, u"Kırmızı kalem"_s));
    // A picture is stored only as the "*" marker, never its bytes.
    EXPECT_EQ(columns.value(u"URUN_RESMI"_s), qMakePair(u"<null>"_s, u"*"_s));
    // Exactly three columns: nothing else the statement touched was recorded.
    EXPECT_EQ(columns.size(), 3);
}

// A barcode belongs to its stock card's history.
TEST_F(FollowedColumnsTest, BarcodeRowsBelongToTheirCard) {
    workAs(u"ayşe"_s);
    const qint64 stokId = addStock(u"K1"_s, u"Kalem"_s);
    // A barcode dataset limited to one card, saving into BARKOD with keys taken from
    // GEN_BARKOD_ID.
    db::Dataset barcodes(company.Tr_Edit1);
    barcodes.setSelectSql(u"select * from barkod where stok_id = :STOK"_s);
    barcodes.setParam(u"STOK"_s, stokId);
    barcodes.setUpdateTable(u"BARKOD"_s, u"ID"_s, u"GEN_BARKOD_ID"_s);
    barcodes.open();
    barcodes.append();
    barcodes.setValue(u"STOK_ID"_s, stokId);
    barcodes.setValue(u"BARKOD"_s, u"8690000000001"_s);
    barcodes.post();
    company.Tr_Edit1.commitRetaining();
    barcodes.edit();
    barcodes.setValue(u"KATSAYI"_s, 12);
    barcodes.post();
    company.Tr_Edit1.commitRetaining();
    barcodes.remove();
    company.Tr_Edit1.commitRetaining();
    const std::vector<HistoryRow> rows = historyRows(u"BARKOD"_s);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ((QStringList{rows[0].action, rows[1].action, rows[2].action}),
              (QStringList{u"E"_s, u"D"_s, u"S"_s}));
    for (const HistoryRow& row : rows) {
        // Every barcode row points to its card as owner and is labelled with the barcode.
        EXPECT_EQ(row.owner, stokId);
        EXPECT_EQ(row.label, u"8690000000001"_s);
    }
    // KATSAYI keeps four decimals, so 12 reads 12.0000, and its old value was never set.
    EXPECT_EQ(changedColumns(rows[1].id).value(u"KATSAYI"_s), qMakePair(u"<null>"_s, u"12.0000"_s));
}

// An attachment without the program's context (isql, another program) is recorded with the
// database user and marked as made outside the program.
TEST_F(FollowedColumnsTest, ChangesWithoutTheProgramAreMarkedAsOutside) {
    // No one signed in: the database user and no program.
    data::setProgramSession(QString());
    // Clears both the program session and the session context, then opens the company again so the
    // new attachment carries neither.
    db::setSessionContext({});
    company.openCompany(databaseFolder(), u"DEMO"_s);
    addDepo(u"Dış Depo"_s);
    const std::vector<HistoryRow> rows = historyRows(u"DEPO"_s);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].outside, 1);
    db::Transaction transaction(company.IBDatabase);
    // With no program context, the user recorded is the connection's database user.
    EXPECT_EQ(rows[0].user,
              db::scalar(transaction, u"select current_user from rdb$database"_s).toString());
    // The source is either empty or doesn't name the program.
    EXPECT_TRUE(rows[0].source.isEmpty() || !rows[0].source.startsWith(u"Depo Stok"_s));
}

} // namespace
} // namespace historytest
