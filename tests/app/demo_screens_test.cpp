// The lists of the demo installation: what a new user sees first must add up.

#include "data/demo_data.h"
#include "data/number_format.h"
#include "db/dataset.h"
#include "db/decimal.h"
#include "installation_fixture.h"
#include "master/tfrm_cari_liste.h"
#include "master/tfrm_depo_durum.h"
#include "master/tfrm_stok_liste.h"
#include "ui/data_grid.h"

#include <QPushButton>
#include <QTest>

namespace {

using namespace Qt::StringLiterals;

class DemoScreensTest : public apptest::InstallationFixture {
protected:
    // Every test starts signed in as the administrator, on a company database freshly filled with
    // the demo data.
    void SetUp() override {
        InstallationFixture::SetUp();
        signIn(administrator());
        data::fillDemoData(company.IBDatabase.databaseName());
    }

    static void click(QWidget& window, const QString& button) {
        test::click(test::buttonNamed(window, button));
    }
};

TEST_F(DemoScreensTest, StockListBalancesAgreeWithTheWarehouseBalancesOfEachCard) {
    TFrm_Stok_Liste list(master, company);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    click(list, u"btnSorgula"_s);
    db::Dataset& rows = list.dataset();
    ASSERT_GT(rows.recordCount(), 0);
    apptest::saveScreenshot(list, u"stok_liste_demo"_s);

    // The first card that moved: its "Mevcut" is the footer of its warehouse balances.
    int moved = -1;
    // The moved < 0 condition stops the scan at the first row whose GIRIS is not zero.
    for (int row = 0; row < rows.recordCount() && moved < 0; ++row)
        if (!rows.value(row, rows.fieldIndex(u"GIRIS"_s)).value<db::Decimal>().isZero())
            moved = row;
    ASSERT_GE(moved, 0);
    const db::Decimal mevcut = rows.value(moved, rows.fieldIndex(u"MEVCUT"_s)).value<db::Decimal>();
    TFrm_Depo_Durum balances(company, rows.value(moved, rows.fieldIndex(u"ID"_s)).toLongLong(),
                             &list);
    balances.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&balances));
    // The expected footer is formatted with the same ",0.00" pattern, so the comparison is on the
    // text as shown, not on the number.
    EXPECT_EQ(balances.grid()->footerText(u"MEVCUT"_s),
              data::formatNumber(QVariant::fromValue(mevcut), u",0.00"_s));
    apptest::saveScreenshot(balances, u"depo_stok_durum_demo"_s);
}

TEST_F(DemoScreensTest, AccountListShowsTheDemoAccounts) {
    TFrm_Cari_Liste list(master, company);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    click(list, u"cxButton1"_s);
    // After cxButton1 the grid must hold as many rows as the cari table has, that is every demo
    // account with nothing filtered out.
    EXPECT_EQ(list.grid()->rowCount(), scalarOnCompany(u"select count(*) from cari"_s).toInt());
    apptest::saveScreenshot(list, u"cari_liste_demo"_s);
}

} // namespace
