/*
 * Checks the company and master data modules against fresh copies of the shipped databases. It
 * covers opening a company file by its base name in any letter case, directly or through a server,
 * and how the module's separate transactions keep or undo each other's changes. It also covers
 * values the database derives on posted lines, keys kept across a refresh, number formats taken
 * from the settings row, and the generator that users and companies share in the master module.
 * CompanyModuleTest opens a new copy in its own temporary folder for each test.
 */
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "db/decimal.h"
#include "db/error.h"
#include "db/statement.h"
#include "support/temp_databases.h"
#include "support/test_server.h"
#include "support/text.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using test::q;

} // namespace

class CompanyModuleTest : public ::testing::Test {
protected:
    // Each test gets its own copy of the template, so no change leaks into the next test. The
    // folder is passed with a trailing slash, and the company is named without its extension.
    void SetUp() override {
        // Written as ".FDB", as a new company's file is, and found whatever the case.
        test::copyOfCompanyDatabase(folder.filePath(q("2026_10_00_00.FDB")));
        dm.openCompany(folder.path() + u'/', q("2026_10_00_00"));
    }

    qlonglong count(const QString& sql) {
        // Counts through a transaction of its own, so it sees only what other transactions have
        // committed; a row still pending in Tr_Edit1 or Tr_Tanim is not counted.
        db::Transaction other(dm.IBDatabase);
        return db::scalar(other, sql).toLongLong();
    }

    test::TempFolder folder;
    TFrm_DataModule dm;
};

TEST_F(CompanyModuleTest, OpensTheDataFileWhateverTheCaseOfItsExtension) {
    EXPECT_TRUE(dm.IBDatabase.isOpen());
    // The folder was given with a trailing slash, so joining it to the file name must not add a
    // second separator.
    EXPECT_FALSE(dm.IBDatabase.databaseName().contains(q("//")));
}

TEST(CompanyModuleServerTest, OpensTheDataFileThroughTheServerWhateverTheCaseOfItsExtension) {
    DEPO_REQUIRE_SERVER();
    test::TempFolder folder;
    test::copyOfCompanyDatabase(folder.filePath(q("2026_10_00_00.FDB")));
    // A second company is stored in lower case and is opened below by its upper-case name, so the
    // base name is matched without regard to case as well.
    test::copyOfCompanyDatabase(folder.filePath(q("kopya.fdb")));
    TFrm_DataModule dm;
    const QString serverFolder = test::throughServer(folder.path());
    dm.openCompany(serverFolder, q("2026_10_00_00"));
    EXPECT_TRUE(dm.IBDatabase.isOpen());
    EXPECT_EQ(dm.IBDatabase.databaseName(),
              test::throughServer(folder.filePath(q("2026_10_00_00.FDB"))));
    dm.openCompany(serverFolder, q("KOPYA"));
    EXPECT_TRUE(dm.IBDatabase.isOpen());
    dm.Tbl_Tanimlar.open(); // the server really serves it
    EXPECT_TRUE(dm.Tbl_Tanimlar.isOpen());
    dm.IBDatabase.close();
}

TEST_F(CompanyModuleTest, MissingDataFileFailsAndLeavesTheConnectionClosed) {
    // No file of that base name exists in the folder, in any letter case.
    EXPECT_THROW(dm.openCompany(folder.path(), q("YOK")), db::Error);
    EXPECT_FALSE(dm.IBDatabase.isOpen());
}

TEST_F(CompanyModuleTest, SavingACardNeitherCommitsNorUndoesPendingDefinitions) {
    dm.Tbl_Birim.open();
    dm.Tbl_Birim.append();
    dm.Tbl_Birim.setValue(q("BIRIM"), q("Koli"));
    dm.Tbl_Birim.post();

    dm.Tbl_Stok_Kart.open();
    dm.Tbl_Stok_Kart.append();
    dm.Tbl_Stok_Kart.setValue(q("STOK_KODU"), q("S1"));
    // Typed with a comma as the decimal mark; it is checked below as Decimal(35, 1), which is 3.5.
    dm.Tbl_Stok_Kart.setValue(q("MINIMUM"), q("3,5"));
    dm.Tbl_Stok_Kart.post();
    dm.Tr_Edit1.commitRetaining(); // the card's save

    EXPECT_EQ(count(q("select count(*) from stok")), 1);
    EXPECT_EQ(count(q("select count(*) from birim")), 0); // still pending in Tr_Tanim
    EXPECT_EQ(db::scalar(dm.Tr_Tanim, q("select count(*) from birim")).toLongLong(), 1);

    dm.Tbl_Stok_Kart.edit();
    dm.Tbl_Stok_Kart.setValue(q("STOK_ADI"), q("geri alınacak"));
    dm.Tbl_Stok_Kart.post();
    // Committing the definitions must not carry the card's pending edit, which belongs to
    // Tr_Edit1. Rolling back Tr_Edit1 afterwards must not take the unit row with it.
    dm.Tr_Tanim.commitRetaining(); // the definition list's save
    dm.Tr_Edit1.rollbackRetaining();
    EXPECT_EQ(count(q("select count(*) from birim")), 1);
    // Tr_List sees the card as it was committed: the rolled-back name is gone and MINIMUM keeps
    // 3.5.
    EXPECT_TRUE(db::scalar(dm.Tr_List, q("select stok_adi from stok")).isNull());
    EXPECT_EQ(db::scalar(dm.Tr_List, q("select \"MINIMUM\" from stok")).value<db::Decimal>(),
              db::Decimal(35, 1));
}

TEST_F(CompanyModuleTest, HeaderPostedThenCancelledLeavesNoRow) {
    dm.Tbl_Islem.open();
    dm.Tbl_Islem.append();
    dm.Tbl_Islem.setValue(q("GIRIS_CIKIS"), 1);
    dm.Tbl_Islem.post();
    EXPECT_EQ(db::scalar(dm.Tr_Edit, q("select count(*) from islem")).toLongLong(), 1);
    // The rollback removes the posted header from the database; fullRefresh then re-reads, so the
    // dataset stops showing it too.
    dm.Tr_Edit.rollbackRetaining();
    dm.Tbl_Islem.fullRefresh();
    EXPECT_EQ(count(q("select count(*) from islem")), 0);
    EXPECT_TRUE(dm.Tbl_Islem.isEmpty());
}

TEST_F(CompanyModuleTest, LinesShowWhatTheDatabaseDerivesAndTheirStock) {
    db::execute(dm.Tr_Edit,
                q("insert into stok (id, stok_kodu, stok_adi) values (7, 'S7', 'Çay')"));
    dm.Tbl_Islem.open();
    dm.Tbl_Islem.append();
    dm.Tbl_Islem.setValue(q("GIRIS_CIKIS"), 1);
    dm.Tbl_Islem.post();
    dm.Tbl_Islem_Satir.open();
    dm.Tbl_Islem_Satir.append();
    dm.Tbl_Islem_Satir.setValue(q("ISLEM_ID"), dm.Tbl_Islem.value(q("ID")));
    dm.Tbl_Islem_Satir.setValue(q("STOK_ID"), 7);
    dm.Tbl_Islem_Satir.setValue(q("GIRIS_CIKIS"), 1);
    dm.Tbl_Islem_Satir.setValue(q("MIKTAR"), q("12,6"));
    dm.Tbl_Islem_Satir.setValue(q("FIYAT"), q("0,1"));
    dm.Tbl_Islem_Satir.post();
    // TUTAR is MIKTAR times FIYAT, 12.6 × 0.1 = 1.26. With GIRIS_CIKIS 1 the quantity lands in
    // GIRIS as 12.6, and STOK_ADI comes from stock row 7 inserted above.
    EXPECT_EQ(dm.Tbl_Islem_Satir.value(q("TUTAR")).value<db::Decimal>(), db::Decimal(126, 2));
    EXPECT_EQ(dm.Tbl_Islem_Satir.value(q("GIRIS")).value<db::Decimal>(), db::Decimal(126, 1));
    EXPECT_EQ(dm.Tbl_Islem_Satir.text(q("STOK_ADI")), q("Çay"));
}

TEST_F(CompanyModuleTest, LabelQueueRefreshKeepsItsOwnKeyBesideTheStocks) {
    db::execute(dm.Tr_Edit1, q("insert into stok (id, stok_kodu) values (900, 'S900')"));
    dm.Tbl_Barkod.open();
    dm.Tbl_Barkod.append();
    // The key is assigned at append, before the post. The post must keep this key while also
    // bringing in the joined stock's code.
    const qlonglong key = dm.Tbl_Barkod.value(q("ID")).toLongLong();
    dm.Tbl_Barkod.setValue(q("STOK_KART_ID"), 900);
    dm.Tbl_Barkod.setValue(q("BASIM_ADEDI"), 3);
    dm.Tbl_Barkod.post();
    EXPECT_EQ(dm.Tbl_Barkod.value(q("ID")).toLongLong(), key);
    EXPECT_EQ(dm.Tbl_Barkod.text(q("STOK_KODU")), q("S900"));
}

TEST_F(CompanyModuleTest, FormatsFollowTheSettingsRow) {
    dm.openSettingsAndApplyFormats(); // no row: both read as empty, 0 decimals
    EXPECT_EQ(dm.para_ondalik_format.decimals(), 0);
    EXPECT_EQ(dm.miktar_ondalik_format.decimals(), 0);

    db::execute(dm.Tr_Edit1,
                q("insert into tanimlar (id, para_ondalik, miktar_ondalik) values (1, 2, 5)"));
    dm.openSettingsAndApplyFormats();
    EXPECT_EQ(dm.para_ondalik_format.decimals(), 2);
    EXPECT_EQ(dm.miktar_ondalik_format.decimals(), 0); // 5 is beyond quantities: unchanged
    // With para_ondalik 2, Decimal(12345, 1), which is 1234.5, formats with a dot between
    // thousands, a comma before two decimals and a trailing space.
    EXPECT_EQ(dm.para_ondalik_format.format(QVariant::fromValue(db::Decimal(12345, 1))),
              q("1.234,50 "));
}

class MasterModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::copyOfMasterDatabase(folder.filePath(q("FIRMA.FDB")));
        dm.openMaster(folder.path());
    }
    test::TempFolder folder;
    TFrm_DataModule_Firma dm;
};

TEST_F(MasterModuleTest, UsersAndCompaniesShareOneGenerator) {
    dm.Tbl_Kullanici.open();
    dm.Tbl_Kullanici.append();
    const qlonglong user = dm.Tbl_Kullanici.value(q("ID")).toLongLong();
    dm.Tbl_Kullanici.setValue(q("KULLANICI_ADI"), q("ayse"));
    dm.Tbl_Kullanici.post();
    dm.Tbl_Firma_Tanim.open();
    dm.Tbl_Firma_Tanim.append();
    // The company draws the next value of the generator the user drew from, so its key is the
    // user's plus one.
    EXPECT_EQ(dm.Tbl_Firma_Tanim.value(q("ID")).toLongLong(), user + 1);
    dm.Tbl_Firma_Tanim.setValue(q("FIRMA_KODU"), q("F1"));
    dm.Tbl_Firma_Tanim.post();
    dm.IBTransaction.commitRetaining();
}

TEST_F(MasterModuleTest, ReReadingUsersKeepsTheSignedInUser) {
    for (const char* name : {"ali", "veli", "ayse"})
        db::execute(dm.IBTransaction,
                    q("insert into kullanici (id, kullanici_adi, ekle) values "
                      "(gen_id(gen_firma_tanim_id, 1), :ad, 'False')"),
                    {{q("ad"), q(name)}});
    dm.IBTransaction.commitRetaining();
    dm.Tbl_Kullanicilar.open();
    // The cursor now rests on veli, the user whose row the refresh below must keep current.
    ASSERT_TRUE(dm.Tbl_Kullanicilar.locate(q("KULLANICI_ADI"), q("veli")));

    // The users screen saves a change of this very user, then everything is re-read.
    db::execute(dm.IBTransaction,
                q("update kullanici set ekle = 'True' where kullanici_adi = 'veli'"));
    dm.IBTransaction.commitRetaining();
    // After the full re-read the cursor is still on veli and shows the committed EKLE change.
    dm.Tbl_Kullanicilar.fullRefresh();
    EXPECT_EQ(dm.Tbl_Kullanicilar.text(q("KULLANICI_ADI")), q("veli"));
    EXPECT_EQ(dm.Tbl_Kullanicilar.text(q("EKLE")), q("True"));
}
