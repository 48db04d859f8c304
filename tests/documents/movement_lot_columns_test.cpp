// The movement list's "Lot No" and "Son Kullanma": beside the unit in a company that follows
// lots, not there at all in one that follows none.
#include "movement_fixture.h"

#include "data/paths.h"
#include "documents/tfrm_hareket.h"
#include "ui/data_grid.h"

#include <QApplication>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Signs in with a temporary program folder set as the program's folder. TearDown releases the
// screen, which is built from master and company, before clearing that folder and tearing down the
// base fixture.
class MovementLotColumnsTest : public movementtest::MovementFixture {
protected:
    void SetUp() override {
        MovementFixture::SetUp();
        data::setProgramFolder(program.path());
        signIn();
    }

    void TearDown() override {
        screen.reset();
        data::setProgramFolder({});
        MovementFixture::TearDown();
    }

    // Waits until the screen is the active window before clicking "btnSorgula". The search must
    // leave the screen's dataset open.
    void openAndSearch() {
        screen = std::make_unique<TFrm_Hareket>(master, company);
        screen->show();
        screen->activateWindow();
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return QApplication::activeWindow() == screen.get(); }));
        test::clickNamed(*screen, "btnSorgula");
        ASSERT_TRUE(screen->dataset().isOpen());
    }

    // The shown row of line `id`.
    int rowOfLine(qint64 id) const {
        // Searches the loaded rows by the ID column. A line not listed records a failure and
        // yields -1.
        const db::Dataset& list = screen->dataset();
        for (int row = 0; row < list.recordCount(); ++row)
            if (list.value(row, list.fieldIndex(u"ID"_s)).toLongLong() == id)
                return row;
        ADD_FAILURE() << "line " << id << " not listed";
        return -1;
    }

    test::TempFolder program;
    std::unique_ptr<TFrm_Hareket> screen;
};

// No card in the fixture follows lots or expiry, so neither column exists in the grid.
TEST_F(MovementLotColumnsTest, ACompanyThatFollowsNoLotsHasNoLotColumns) {
    openAndSearch();
    for (const QString& field : {u"LOT_NO"_s, u"SON_KULLANMA"_s})
        EXPECT_EQ(screen->grid()->columnIndex(field), -1) << field.toStdString();
}

TEST_F(MovementLotColumnsTest, AFollowedCardsLinesShowTheirLotBesideTheUnit) {
    executeCommitted(u"update stok set lot_takibi = true, skt_takibi = true where id = 1"_s);
    executeCommitted(
        u"update islem_satir set lot_no = 'L-7', son_kullanma = '2027-03-31' where id = 1"_s);
    openAndSearch();
    ui::DataGrid& grid = *screen->grid();
    const int birim = grid.columnIndex(u"BIRIM"_s);
    ASSERT_GE(birim, 0);
    // The two columns sit directly after BIRIM, in this order.
    EXPECT_EQ(grid.columnCaption(birim + 1), u"Lot No"_s);
    EXPECT_EQ(grid.columnCaption(birim + 2), u"Son Kullanma"_s);
    EXPECT_TRUE(grid.isColumnVisible(birim + 1));
    EXPECT_TRUE(grid.isColumnVisible(birim + 2));
    const int row = rowOfLine(1);
    EXPECT_EQ(grid.displayText(row, u"LOT_NO"_s), u"L-7"_s);
    // The stored date 2027-03-31 is shown as day, month and year separated by dots.
    EXPECT_EQ(grid.displayText(row, u"SON_KULLANMA"_s), u"31.03.2027"_s);
    // A line of a card that follows nothing shows the columns empty.
    const int other = rowOfLine(2);
    EXPECT_EQ(grid.displayText(other, u"LOT_NO"_s), QString());
    EXPECT_EQ(grid.displayText(other, u"SON_KULLANMA"_s), QString());
}

} // namespace
