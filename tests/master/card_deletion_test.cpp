// The stock and account lists' movement question and deletes, without a screen, on a real
// company database.
#include "master/card_deletion.h"
#include "master_fixture.h"

#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"

using namespace Qt::StringLiterals;

namespace {

// Stock 1 has one committed movement line in warehouse 1 and stock 2 has none. Barcodes K-1 and
// K-2 belong to stock 2, and H-1 belongs to stock 1.
class CardDeletionTest : public mastertest::MasterFixture {
protected:
    void SetUp() override {
        MasterFixture::SetUp();
        executeCommitted(u"insert into depo (id, depo_adi) values (1, 'Ana Depo')"_s);
        executeCommitted(u"insert into stok (id, stok_kodu) values (1, 'HAREKETLI')"_s);
        executeCommitted(u"insert into stok (id, stok_kodu) values (2, 'HAREKETSIZ')"_s);
        executeCommitted(u"insert into islem (id, giris_cikis, depo_id) values (1, 1, 1)"_s);
        executeCommitted(u"insert into islem_satir (id, islem_id, stok_id, giris_cikis, miktar, "
                         u"depo_id) values (1, 1, 1, 1, 5, 1)"_s);
        for (const char16_t* row : {u"1, 2, 'K-1'", u"2, 2, 'K-2'", u"3, 1, 'H-1'"})
            executeCommitted(u"insert into barkod (id, stok_id, barkod) values (%1)"_s.arg(
                QString::fromUtf16(row)));
    }
};

TEST_F(CardDeletionTest, MovementsAreTheCommittedLinesOfTheCard) {
    // Stock 1's committed line in islem_satir counts as a movement.
    EXPECT_TRUE(master::stockHasMovements(company.Tr_List, 1));
    EXPECT_FALSE(master::stockHasMovements(company.Tr_List, 2));
    // A line not yet saved by its document is no movement for the list.
    db::execute(company.Tr_Edit, u"insert into islem_satir (id, islem_id, stok_id, giris_cikis, "
                                 u"miktar, depo_id) values (2, 1, 2, 1, 1, 1)"_s);
    // The line inserted through Tr_Edit is not committed, so Tr_List does not see it.
    EXPECT_FALSE(master::stockHasMovements(company.Tr_List, 2));
    // Drops the pending line so that it cannot reach later checks.
    company.Tr_Edit.rollbackRetaining();
}

TEST_F(CardDeletionTest, AStockCardGoesWithItsBarcodesAtOnce) {
    master::deleteStockCard(company.Tr_Edit, 2);
    EXPECT_EQ(committedScalar(u"select count(*) from stok where id = 2"_s), 0);
    // Only stock 1's barcode, H-1, remains.
    EXPECT_EQ(committedColumn(u"select barkod from barkod order by id"_s), QStringList{u"H-1"_s});
}

TEST_F(CardDeletionTest, AFailedStockDeleteLeavesTheCardWholeAndNothingPending) {
    // Another copy of the program holds a barcode of the card.
    db::Transaction other(company.IBDatabase);
    // The uncommitted update keeps barcode 1 of stock 2 locked, so deleting its card fails with
    // db::Error.
    db::execute(other, u"update barkod set barkod = 'K-9' where id = 1"_s);
    EXPECT_THROW(master::deleteStockCard(company.Tr_Edit, 2), db::Error);
    // Releases the lock before the checks below.
    other.rollback();
    // The card is still there, even inside the editing transaction.
    EXPECT_EQ(db::scalar(company.Tr_Edit, u"select count(*) from stok where id = 2"_s), 1);
    company.Tr_Edit.commitRetaining();
    // After Tr_Edit is committed, the card and both of its barcodes are still there, so the failed
    // delete left nothing half done behind it.
    EXPECT_EQ(committedScalar(u"select count(*) from stok where id = 2"_s), 1);
    EXPECT_EQ(committedScalar(u"select count(*) from barkod where stok_id = 2"_s), 2);
}

TEST_F(CardDeletionTest, AnAccountGoesAtOnce) {
    executeCommitted(u"insert into cari (id, kodu, unvani) values (7, 'C-7', 'Yedi')"_s);
    executeCommitted(u"insert into cari (id, kodu, unvani) values (8, 'C-8', 'Sekiz')"_s);
    // Only account 7 goes; account 8 stays.
    master::deleteAccount(company.Tr_Edit, 7);
    EXPECT_EQ(committedColumn(u"select kodu from cari order by id"_s), QStringList{u"C-8"_s});
}

} // namespace
