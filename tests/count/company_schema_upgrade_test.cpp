// A company data file made before the stock counts existed gets their tables when it is
// opened, through the embedded engine and through the server alike; its data stays, and
// opening it again changes nothing.
#include "count/count_sheet.h"
#include "data/company_schema_upgrade.h"
#include "data/tfrm_datamodule.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/temp_databases.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QStringList countObjects{u"GEN_SAYIM_ID"_s, u"GEN_SAYIM_SATIR_ID"_s,
                               u"SAYIM"_s,        u"IX_SAYIM_DEPO_ID"_s,
                               u"SAYIM_SATIR"_s,  u"IX_SAYIM_SATIR_SAYIM_STOK"_s};

// Takes the count's tables and generators out, as a file of an earlier version is.
void dropCountObjects(db::Connection& connection) {
    db::Transaction transaction(connection);
    for (const QString& drop :
         {u"drop table sayim_satir"_s, u"drop table sayim"_s, u"drop sequence gen_sayim_id"_s,
          u"drop sequence gen_sayim_satir_id"_s}) {
        db::execute(transaction, drop);
        transaction.commitRetaining();
    }
    transaction.commit();
}

class SchemaUpgradeTest : public ::testing::TestWithParam<bool> {
protected:
    QString databaseFolder() const {
        return GetParam() ? test::throughServer(folder.path()) : folder.path() + u'/';
    }

    // The company file as an earlier version left it: without the count tables, with a card.
    void makeEarlierVersionFile() {
        test::copyOfCompanyDatabase(folder.filePath(u"ESKI.FDB"_s));
        TFrm_DataModule earlier;
        earlier.openCompany(databaseFolder(), u"ESKI"_s);
        dropCountObjects(earlier.IBDatabase);
        db::Transaction transaction(earlier.IBDatabase);
        db::execute(transaction, u"insert into stok (id, stok_kodu) values (7, 'ESKI-1')"_s);
        transaction.commit();
        earlier.IBDatabase.close();
    }

    test::TempFolder folder;
};

TEST_P(SchemaUpgradeTest, OpeningAnEarlierFileAddsTheCountTablesOnce) {
    if (GetParam()) {
        DEPO_REQUIRE_SERVER();
    }
    makeEarlierVersionFile();
    TFrm_DataModule company;
    company.openCompany(databaseFolder(), u"ESKI"_s);
    {
        db::Transaction check(company.IBDatabase);
        for (const QString& object : countObjects)
            EXPECT_TRUE(db::exists(check,
                                   u"select 1 from rdb$relations where rdb$relation_name = :N "
                                   u"union all select 1 from rdb$generators where "
                                   u"rdb$generator_name = :N union all select 1 from rdb$indices "
                                   u"where rdb$index_name = :N"_s,
                                   {{u"N"_s, object}}))
                << object.toStdString();
        // The data is kept and a count works on the file.
        EXPECT_EQ(db::scalar(check, u"select stok_kodu from stok where id = 7"_s).toString(),
                  u"ESKI-1"_s);
        const qint64 sheet = count::createSheet(check, 1, QDate(2026, 1, 31), {});
        EXPECT_FALSE(count::addToCountedLine(check, sheet, 7, db::Decimal::fromInteger(3)));
        check.commit();
    }
    // Every later opening finds nothing to add.
    EXPECT_TRUE(data::addMissingCompanyObjects(company.IBDatabase).isEmpty());
    company.IBDatabase.close();
}

INSTANTIATE_TEST_SUITE_P(Engines, SchemaUpgradeTest, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "Sunucu" : "Gomulu");
                         });

// What an earlier file lacks is exactly the count's objects, in the script's order.
TEST(SchemaUpgradeObjects, AreTheCountObjectsInTheScriptsOrder) {
    test::TempFolder folder;
    test::copyOfCompanyDatabase(folder.filePath(u"ESKI.FDB"_s));
    TFrm_DataModule company;
    company.openCompany(folder.path() + u'/', u"ESKI"_s);
    dropCountObjects(company.IBDatabase);
    EXPECT_EQ(data::addMissingCompanyObjects(company.IBDatabase), countObjects);
    company.IBDatabase.close();
}

} // namespace
