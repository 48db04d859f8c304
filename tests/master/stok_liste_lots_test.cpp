// "Lot Bazında" of the stock list on a real company: a card that follows lots shows one row
// per warehouse and lot it holds, others keep their one row; a company that follows no lots
// has no such choice and no lot columns.
#include "master_fixture.h"

#include "data/paths.h"
#include "master/tfrm_stok_liste.h"
#include "ui/data_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Two warehouses, 1 "Ana Depo" and 2 "Şube", the cards "A-SUT" (ID 1) and "B-KALEM" (ID 2), and
// two documents in warehouse 1. Document 1 is an entry (GIRIS_CIKIS 1) and document 2 an issue
// (2). Each test adds its own lines with `line`.
class StokListeLotsTest : public mastertest::MasterFixture {
protected:
    void SetUp() override {
        MasterFixture::SetUp();
        // The list is pointed at an empty temporary program folder; TearDown points it back to
        // none.
        data::setProgramFolder(program.path());
        executeCommitted(u"insert into depo (id, depo_adi) values (1, 'Ana Depo')"_s);
        executeCommitted(u"insert into depo (id, depo_adi) values (2, 'Şube')"_s);
        executeCommitted(
            u"insert into stok (id, stok_kodu, stok_adi) values (1, 'A-SUT', 'Süt')"_s);
        executeCommitted(
            u"insert into stok (id, stok_kodu, stok_adi) values (2, 'B-KALEM', 'Kalem')"_s);
        executeCommitted(u"insert into islem (id, giris_cikis, depo_id, tarih) values (1, 1, 1, "
                         u"current_date)"_s);
        executeCommitted(u"insert into islem (id, giris_cikis, depo_id, tarih) values (2, 2, 1, "
                         u"current_date)"_s);
        signIn();
    }

    void TearDown() override {
        // The screen goes first, while the company and the program folder it was built on still
        // exist.
        screen.reset();
        data::setProgramFolder({});
        MasterFixture::TearDown();
    }

    // Writes a committed line. %2 fills both ISLEM_ID and GIRIS_CIKIS, so the lines of document 1
    // are entries and those of document 2 are issues. An empty `lot` or `date` is written as SQL
    // null, any other as a quoted literal. For example, line(4, 2, 1, 1, 3, "L-2", "2027-06-30")
    // issues 3 of lot L-2 from warehouse 1.
    void line(int id, int islem, int stokId, int depoId, int miktar, const QString& lot,
              const QString& date) {
        executeCommitted(
            u"insert into islem_satir (id, islem_id, stok_id, miktar, giris_cikis, "
            u"depo_id, lot_no, son_kullanma) values (%1, %2, %3, %4, %2, %5, %6, %7)"_s.arg(id)
                .arg(islem)
                .arg(stokId)
                .arg(miktar)
                .arg(depoId)
                .arg(lot.isEmpty() ? u"null"_s : u"'"_s + lot + u"'"_s,
                     date.isEmpty() ? u"null"_s : u"'"_s + date + u"'"_s));
    }

    void open() {
        screen = std::make_unique<TFrm_Stok_Liste>(master, company);
        screen->show();
        screen->activateWindow();
        // Waits until the list is the active window, so the keys sent later reach it.
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return QApplication::activeWindow() == screen.get(); }));
    }

    // "Ürün kodu | Depo | Lot No | Son Kullanma | Giriş | Çıkış | Mevcut" of each row.
    QStringList shownRows() const {
        QStringList rows;
        const ui::DataGrid& grid = *screen->grid();
        for (int row = 0; row < grid.rowCount(); ++row) {
            QStringList cells;
            for (const QString& field : {u"STOK_KODU"_s, u"DEPO_ADI"_s, u"LOT_NO"_s,
                                         u"SON_KULLANMA"_s, u"GIRIS"_s, u"CIKIS"_s, u"MEVCUT"_s})
                cells << grid.displayText(row, field).trimmed();
            rows << cells.join(u" | "_s);
        }
        return rows;
    }

    test::TempFolder program;
    std::unique_ptr<TFrm_Stok_Liste> screen;
};

TEST_F(StokListeLotsTest, ACompanyThatFollowsNoLotsHasNeitherTheChoiceNorTheColumns) {
    line(1, 1, 2, 1, 5, {}, {});
    open();
    // No card has LOT_TAKIBI set, so the choice is not offered.
    EXPECT_EQ(screen->findChild<QCheckBox*>(u"chkLotBazinda"_s), nullptr);
    for (const QString& field : {u"DEPO_ADI"_s, u"LOT_NO"_s, u"SON_KULLANMA"_s})
        EXPECT_EQ(screen->grid()->columnIndex(field), -1) << field.toStdString();
}

TEST_F(StokListeLotsTest, ByLotAFollowedCardShowsARowPerWarehouseAndLot) {
    // Card 1 follows lots and expiry dates; card 2 does not.
    executeCommitted(u"update stok set lot_takibi = true, skt_takibi = true where id = 1"_s);
    line(1, 1, 1, 1, 10, u"L-2"_s, u"2027-06-30"_s);
    line(2, 1, 1, 1, 4, u"L-1"_s, u"2027-03-31"_s);
    line(3, 1, 1, 2, 6, u"L-1"_s, u"2027-03-31"_s);
    line(4, 2, 1, 1, 3, u"L-2"_s, u"2027-06-30"_s);
    line(5, 1, 1, 1, 2, u"L-0"_s, u"2027-01-31"_s);
    line(6, 2, 1, 1, 2, u"L-0"_s, u"2027-01-31"_s); // issued in full: not listed
    line(7, 1, 2, 1, 5, {}, {});
    open();
    auto* byLot = screen->findChild<QCheckBox*>(u"chkLotBazinda"_s);
    ASSERT_NE(byLot, nullptr);
    EXPECT_EQ(byLot->text(), u"Lot Bazında"_s);
    // Unchecked, A-SUT takes in 10 + 4 + 6 + 2 = 22 and issues 3 + 2 = 5, leaving 17, summed over
    // both warehouses and all lots.
    test::clickNamed(*screen, "btnSorgula");
    // As before: one row per card, the lot columns hidden.
    EXPECT_EQ(shownRows(),
              (QStringList{u"A-SUT |  |  |  | 22 | 5 | 17"_s, u"B-KALEM |  |  |  | 5 | 0 | 5"_s}));
    // The column exists here but stays hidden.
    EXPECT_FALSE(screen->grid()->isColumnVisible(screen->grid()->columnIndex(u"LOT_NO"_s)));

    byLot->setFocus(Qt::TabFocusReason);
    // Space on the focused box toggles it as a user would; the list is then queried again so the
    // choice applies.
    QTest::keyClick(byLot, Qt::Key_Space);
    ASSERT_TRUE(byLot->isChecked());
    test::clickNamed(*screen, "btnSorgula");
    // By lot, L-1 keeps a separate row for each warehouse, and L-2 nets 10 in less 3 out to 7. L-0
    // (2 in, 2 out) drops out. Card 2 keeps its single row with empty lot columns. Dates show as
    // day.month.year.
    EXPECT_EQ(shownRows(), (QStringList{u"A-SUT | Ana Depo | L-1 | 31.03.2027 | 4 | 0 | 4"_s,
                                        u"A-SUT | Şube | L-1 | 31.03.2027 | 6 | 0 | 6"_s,
                                        u"A-SUT | Ana Depo | L-2 | 30.06.2027 | 10 | 3 | 7"_s,
                                        u"B-KALEM |  |  |  | 5 | 0 | 5"_s}));
    for (const QString& field : {u"DEPO_ADI"_s, u"LOT_NO"_s, u"SON_KULLANMA"_s})
        EXPECT_TRUE(screen->grid()->isColumnVisible(screen->grid()->columnIndex(field)))
            << field.toStdString();
}

} // namespace
