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

// Runs the action and returns the message of the db::Error it throws, or an empty string when it
// throws nothing, so a test can both check that a step was refused and print the text the user
// would read.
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
    // The master database is opened before the company database, both from the same server folder,
    // so two Copy objects on one folder share the same files the way two running programs would.
    explicit Copy(const QString& serverFolder) {
        master.openMaster(serverFolder);
        company.openCompany(serverFolder, u"2026_01_01_00"_s);
    }
    TFrm_DataModule_Firma master;
    TFrm_DataModule company;
};

// One kind of edited record for the parameterised test: how to reach its dataset in a Copy, the
// row to seed, the two columns the two copies change, and a query whose single text result proves
// both changes were kept.
struct RecordKind {
    const char* name;
    // Returns a reference into the given Copy, so calling it on copies a and b yields two
    // independent datasets over the same table.
    std::function<db::Dataset&(Copy&)> dataset;
    const char* insert; // the record, committed before both copies open it
    const char* first;  // the column the first copy changes
    const char* second; // the column the second copy changes
    // Must give exactly "A'nın/B'nin" once both copies have saved; when first and second name the
    // same column, the query prepends the first half itself, because only B's value remains
    // stored.
    const char* check;  // reads both columns as one text
};

// Lets gtest print a parameter by its name instead of dumping the struct's bytes in failure
// output.
void PrintTo(const RecordKind& kind, std::ostream* out) {
    *out << kind.name;
}

// The shared company: its folder behind the test server.
class SharedCompany {
protected:
    // Lays out the data folder with the master file as FIRMA.FDB and the company file under the
    // name Copy later passes to openCompany, then stores the server path of that folder; every
    // Copy in a test must be built after this runs.
    void makeCompany() {
        ASSERT_TRUE(QDir().mkpath(folder.filePath(u"Veri"_s)));
        test::copyOfMasterDatabase(folder.filePath(u"Veri/FIRMA.FDB"_s));
        test::copyOfCompanyDatabase(folder.filePath(u"Veri/2026_01_01_00.FDB"_s));
        serverFolder = test::throughServer(folder.filePath(u"Veri"_s));
    }

    // Owns the files on disk for the whole test; serverFolder is only meaningful while this folder
    // exists.
    test::TempFolder folder;
    QString serverFolder;
};

class TwoCopiesTest : public ::testing::TestWithParam<RecordKind>, protected SharedCompany {
protected:
    // The server check comes first, so no files are prepared when the requirement is not met.
    void SetUp() override {
        DEPO_REQUIRE_SERVER();
        makeCompany();
    }
};

class TwoCopiesDocumentsTest : public ::testing::Test, protected SharedCompany {
protected:
    void SetUp() override {
        DEPO_REQUIRE_SERVER();
        makeCompany();
    }

    // A document with its lines written in the copy's edit transaction, not yet saved.
    static void writeDocument(Copy& copy, int id, int lines) {
        // All rows go into the copy's own edit transaction, so they stay invisible to the other
        // copy and to readers until that transaction is committed.
        db::Transaction& edit = copy.company.Tr_Edit;
        db::execute(edit,
                    u"insert into islem (id, giris_cikis, depo_id, evrak_no) values "
                    u"(:id, 1, 1, :no)"_s,
                    {{u"ID"_s, id}, {u"NO"_s, u"E-%1"_s.arg(id)}});
        // Each line takes its key from gen_islem_satir_id, so lines written by two copies at once
        // never collide; for example writeDocument(a, 10, 5) adds document E-10 with five lines.
        for (int line = 0; line < lines; ++line)
            db::execute(edit,
                        u"insert into islem_satir (id, islem_id, stok_id, depo_id, miktar, "
                        u"giris_cikis) values (gen_id(gen_islem_satir_id, 1), :id, 1, 1, 1, 1)"_s,
                        {{u"ID"_s, id}});
    }
};

TEST_F(TwoCopiesDocumentsTest, LinesAddedToTwoDocumentsAtTheSameTimeAreBothSaved) {
    Copy a(serverFolder);
    Copy b(serverFolder);
    {
        // The warehouse and stock rows with id 1 are committed before any document is written,
        // because every document and line written below refers to id 1 for both.
        db::Transaction setup(a.company.IBDatabase);
        db::execute(setup, u"insert into depo (id, depo_adi) values (1, 'Merkez')"_s);
        db::execute(setup, u"insert into stok (id, stok_kodu, stok_adi) values (1, 'S1', 'Un')"_s);
        setup.commit();
    }
    // Interleaved, each in its own copy, neither saved until both have written.
    writeDocument(a, 10, 5);
    writeDocument(b, 20, 7);
    writeDocument(a, 11, 3);
    // Both commits come only after all three documents are written, so the two edit transactions
    // are open at the same time, which is the case under test.
    a.company.Tr_Edit.commitRetaining();
    b.company.Tr_Edit.commitRetaining();

    // A third copy opened after both commits reads what was really stored: 5, 7 and 3 lines for
    // documents 10, 20 and 11.
    Copy reader(serverFolder);
    db::Transaction tr(reader.company.IBDatabase);
    EXPECT_EQ(db::scalar(tr, u"select count(*) from islem_satir where islem_id = 10"_s).toInt(), 5);
    EXPECT_EQ(db::scalar(tr, u"select count(*) from islem_satir where islem_id = 20"_s).toInt(), 7);
    EXPECT_EQ(db::scalar(tr, u"select count(*) from islem_satir where islem_id = 11"_s).toInt(), 3);
}

TEST_F(TwoCopiesDocumentsTest, ADocumentSavedInOneCopyShowsInTheOthersListAfterASearch) {
    Copy a(serverFolder);
    Copy b(serverFolder);
    // The list runs on B's list transaction, not its edit transaction, and stays open while A
    // writes and commits.
    db::Dataset list(b.company.Tr_List); // B's document list, open before A saves
    list.setSelectSql(u"select id, evrak_no from islem where evrak_no like :aranan order by id"_s);
    list.setParam(u"ARANAN"_s, u"E-%"_s);
    list.open();
    // Nothing matches E-% yet, since the seeded company has no documents and A has written none.
    EXPECT_TRUE(list.isEmpty());

    writeDocument(a, 30, 2);
    a.company.Tr_Edit.commitRetaining();
    // Re-runs the select on the already open dataset; the test expects A's committed document E-30
    // to appear without reopening B's list.
    list.fullRefresh(); // what a search does
    ASSERT_EQ(list.recordCount(), 1);
    EXPECT_EQ(list.text(u"EVRAK_NO"_s), u"E-30"_s);
}

TEST_P(TwoCopiesTest, SecondEditorIsToldAndNothingCommittedIsLost) {
    const RecordKind& kind = GetParam();
    {
        Copy setup(serverFolder);
        // Seeds the row in whichever database the kind's dataset is connected to, by comparing its
        // database name with the master's, so both master and company kinds share one test body.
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
    // Both datasets are reopened after the seed is committed so that each copy reads the new row
    // before editing begins.
    rowsA.close();
    rowsA.open();
    rowsB.close();
    rowsB.open();
    ASSERT_FALSE(rowsA.isEmpty());

    // A holds the row in edit with a changed value, but has not posted, while B tries to edit the
    // same row.
    rowsA.edit();
    rowsA.setValue(QString::fromUtf8(kind.first), u"A'nın"_s);
    // B's edit must throw, and the message must start with the Turkish notice; the streamed text
    // shows what was said instead when it does not.
    const QString told = failureText([&] { rowsB.edit(); });
    EXPECT_TRUE(
        told.startsWith(u"Bu kayıt şu anda başka bir kullanıcı tarafından değiştiriliyor"_s))
        << qPrintable(told);
    rowsA.post();
    // Only after A's change is committed may B's edit go through, on the next attempt below.
    rowsA.transaction().commitRetaining();

    // B still shows the record as it was: it is shown afresh, then B's change goes on top.
    EXPECT_FALSE(failureText([&] { rowsB.edit(); }).isEmpty());
    EXPECT_EQ(rowsB.text(QString::fromUtf8(kind.first)), u"A'nın"_s);
    rowsB.edit();
    rowsB.setValue(QString::fromUtf8(kind.second), u"B'nin"_s);
    rowsB.post();
    rowsB.transaction().commitRetaining();

    Copy reader(serverFolder);
    // The reader opens the kind's connection in a fresh copy, so master kinds are checked in the
    // master database and company kinds in the company database.
    db::Transaction tr(kind.dataset(reader).transaction().connection());
    EXPECT_EQ(db::scalar(tr, QString::fromUtf8(kind.check)).toString(), u"A'nın/B'nin"_s);
}

// Six kinds, four in the company database and two in the master, each run as its own test named by
// the kind's name through the last argument.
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
