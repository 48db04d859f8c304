// Two program copies signed in to one company through the server: for every kind of
// record a user edits, the second editor is told in Turkish and nothing either copy
// committed is lost.
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/temp_databases.h"
#include "support/test_server.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

QString failureText(const std::function<void()>& action) {
    try {
        action();
    } catch (const db::Error& error) {
        return error.message();
    }
    return {};
}

// One copy: both data modules, opened on the shared folder through the server.
struct Copy {
    explicit Copy(const QString& serverFolder) {
        master.openMaster(serverFolder);
        company.openCompany(serverFolder, u"2026_01_01_00"_s);
    }
    TFrm_DataModule_Firma master;
    TFrm_DataModule company;
};

struct RecordKind {
    const char* name;
    std::function<db::Dataset&(Copy&)> dataset;
    const char* insert; // the record, committed before both copies open it
    const char* first;  // the column the first copy changes
    const char* second; // the column the second copy changes
    const char* check;  // reads both columns as one text
};

void PrintTo(const RecordKind& kind, std::ostream* out) {
    *out << kind.name;
}

class TwoCopiesTest : public ::testing::TestWithParam<RecordKind> {
protected:
    void SetUp() override {
        if (test::testServer().isEmpty())
            GTEST_SKIP() << "sunucu-yok: Firebird sunucusu tanımlı değil (DEPO_TEST_SERVER, "
                            "ISC_USER, ISC_PASSWORD); scripts/test.sh bir sunucu başlatır.";
        ASSERT_TRUE(QDir().mkpath(folder.filePath(u"Veri"_s)));
        test::copyOfMasterDatabase(folder.filePath(u"Veri/FIRMA.FDB"_s));
        test::copyOfCompanyDatabase(folder.filePath(u"Veri/2026_01_01_00.FDB"_s));
        serverFolder = test::throughServer(folder.filePath(u"Veri"_s));
    }

    test::TempFolder folder;
    QString serverFolder;
};

TEST_P(TwoCopiesTest, SecondEditorIsToldAndNothingCommittedIsLost) {
    const RecordKind& kind = GetParam();
    {
        Copy setup(serverFolder);
        const bool inMaster = kind.dataset(setup).transaction().connection().databaseName() ==
                              setup.master.IBDatabase.databaseName();
        db::Transaction tr(inMaster ? setup.master.IBDatabase : setup.company.IBDatabase);
        db::execute(tr, QString::fromUtf8(kind.insert));
        tr.commit();
    }
    Copy a(serverFolder);
    Copy b(serverFolder);
    db::Dataset& rowsA = kind.dataset(a);
    db::Dataset& rowsB = kind.dataset(b);
    rowsA.close();
    rowsA.open();
    rowsB.close();
    rowsB.open();
    ASSERT_FALSE(rowsA.isEmpty());

    rowsA.edit();
    rowsA.setValue(QString::fromUtf8(kind.first), u"A'nın"_s);
    const QString told = failureText([&] { rowsB.edit(); });
    EXPECT_TRUE(
        told.startsWith(u"Bu kayıt şu anda başka bir kullanıcı tarafından değiştiriliyor"_s))
        << qPrintable(told);
    rowsA.post();
    rowsA.transaction().commitRetaining();

    // B still shows the record as it was: it is shown afresh, then B's change goes on top.
    EXPECT_FALSE(failureText([&] { rowsB.edit(); }).isEmpty());
    EXPECT_EQ(rowsB.text(QString::fromUtf8(kind.first)), u"A'nın"_s);
    rowsB.edit();
    rowsB.setValue(QString::fromUtf8(kind.second), u"B'nin"_s);
    rowsB.post();
    rowsB.transaction().commitRetaining();

    Copy reader(serverFolder);
    db::Transaction tr(kind.dataset(reader).transaction().connection());
    EXPECT_EQ(db::scalar(tr, QString::fromUtf8(kind.check)).toString(), u"A'nın/B'nin"_s);
}

INSTANTIATE_TEST_SUITE_P(
    Records, TwoCopiesTest,
    ::testing::Values(
        RecordKind{"StockCard", [](Copy& c) -> db::Dataset& { return c.company.Tbl_Stok_Kart; },
                   "insert into stok (id, stok_kodu, stok_adi) values (1, 'S1', 'Un')", "STOK_ADI",
                   "MARKA", "select stok_adi || '/' || marka from stok"},
        RecordKind{"Account", [](Copy& c) -> db::Dataset& { return c.company.Tbl_Cari_Kart; },
                   "insert into cari (id, kodu, unvani) values (1, 'C1', 'Acme')", "UNVANI",
                   "ACIKLAMA", "select unvani || '/' || aciklama from cari"},
        RecordKind{"DefinitionList", [](Copy& c) -> db::Dataset& { return c.company.Tbl_Birim; },
                   "insert into birim (id, birim) values (1, 'Adet')", "BIRIM", "BIRIM",
                   "select 'A''nın/' || birim from birim"},
        RecordKind{"GroupTree", [](Copy& c) -> db::Dataset& { return c.company.Tbl_Stok_Grup; },
                   "insert into stok_grup (pr_id, pr_parent, pr_name) values (1, -1, 'Gıda')",
                   "PR_NAME", "PR_NAME", "select 'A''nın/' || pr_name from stok_grup"},
        RecordKind{"Company", [](Copy& c) -> db::Dataset& { return c.master.Tbl_Firmalar; },
                   "insert into firma_tanim (id, firma_kodu, unvani, data_yol) values "
                   "(1, 'F1', 'Eski', '2026_01_01_00')",
                   "UNVANI", "ADRES_1", "select unvani || '/' || adres_1 from firma_tanim"},
        RecordKind{"User", [](Copy& c) -> db::Dataset& { return c.master.Tbl_Kullanici; },
                   "insert into kullanici (id, kullanici_adi) values (1, 'ali')", "KULLANICI_ADI",
                   "KULLANICI_ADI", "select 'A''nın/' || kullanici_adi from kullanici"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
