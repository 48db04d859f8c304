// The document rules of the settings row: what a company made now starts with (from the
// template and with the demo data), what a file of the version before reads after the
// upgrade gives it the columns, and the reading of a row column by column.
#include "data/company_schema_upgrade.h"
#include "data/demo_data.h"
#include "data/document_settings.h"
#include "data/installation.h"
#include "data/schema_scripts.h"
#include "data/tfrm_datamodule.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/temp_databases.h"
#include "support/test_server.h"

#include "db/connection.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;

namespace data {
// Lets gtest print a DocumentSettings in failure messages: the automatic-numbers flag, each series
// as prefix, year flag and width, then the negative-stock rule as its number. It sits in namespace
// data so gtest finds it beside the type.
void PrintTo(const DocumentSettings& settings, std::ostream* out) {
    *out << "{numbers " << settings.automaticNumbers;
    for (const NumberSeries& series : settings.series)
        *out << " [" << series.prefix.toStdString() << " " << series.withYear << " " << series.width
             << "]";
    *out << " negative " << static_cast<int>(settings.negativeStock) << "}";
}
} // namespace data

namespace {

using data::DocumentSettings;
using data::NegativeStock;
using data::NumberSeries;

// The rules a newly made company starts with: numbers filled in automatically, three series each
// with a prefix, the year and a width of 6, and a warning on negative stock.
DocumentSettings newCompanyRules() {
    DocumentSettings rules;
    rules.automaticNumbers = true;
    rules.series = {NumberSeries{u"GR-"_s, true, 6}, NumberSeries{u"CK-"_s, true, 6},
                    NumberSeries{u"TR-"_s, true, 6}};
    rules.negativeStock = NegativeStock::Warn;
    return rules;
}

// The rules of a company file as the program reads them when it opens the company.
DocumentSettings rulesOf(const QString& databaseFolder, const QString& dataYol) {
    // Opens the company the way the program does, so any upgrade done on opening also runs. The
    // table and then the connection are closed before the module goes away.
    TFrm_DataModule company;
    company.openCompany(databaseFolder, dataYol);
    const DocumentSettings rules = data::readDocumentSettings(company.Tbl_Tanimlar);
    company.Tbl_Tanimlar.close();
    company.IBDatabase.close();
    return rules;
}

TEST(DocumentSettings, AnEmptyRowReadsAsNumbersTypedByHandAndAnyBalance) {
    // readDocumentSettings also takes a function from column name to value; one that returns null
    // for every column reads as the default settings.
    EXPECT_EQ(data::readDocumentSettings([](const QString&) { return QVariant(); }),
              DocumentSettings{});
    EXPECT_EQ(DocumentSettings{}.negativeStock, NegativeStock::Allow);
    EXPECT_FALSE(DocumentSettings{}.automaticNumbers);
}

TEST(DocumentSettings, NegativeStockValuesAndTheirTexts) {
    const struct {
        QVariant stored;
        NegativeStock rule;
        const char16_t* text;
    } cases[] = {
        {QVariant(), NegativeStock::Allow, u"İzin ver"},
        {0, NegativeStock::Allow, u"İzin ver"},
        {1, NegativeStock::Warn, u"Uyar"},
        {2, NegativeStock::Refuse, u"İzin verme"},
        {7, NegativeStock::Allow, u"İzin ver"},
    };
    // Null and the out-of-range 7 both fall back to Allow and get the same text as 0.
    for (const auto& each : cases) {
        EXPECT_EQ(data::negativeStockOf(each.stored), each.rule) << each.stored.toInt();
        EXPECT_EQ(data::negativeStockText(each.rule), QString::fromUtf16(each.text));
    }
}

TEST(DocumentSettings, ACompanyAddedToANewInstallationNumbersAndWarns) {
    test::TempFolder root;
    // A fresh installation, then a company added to it, read through a company module as the
    // program would read it.
    data::createInstallation(root.path());
    const QString databaseFolder = data::installedDatabaseFolder(root.path());
    const QString dataYol = data::addCompany(databaseFolder, u"YENI"_s, u"Yeni Firma"_s);
    EXPECT_EQ(rulesOf(databaseFolder + u'/', dataYol), newCompanyRules());
}

TEST(DocumentSettings, TheDemoCompanyNumbersAndWarns) {
    test::TempFolder folder;
    const QString path = folder.filePath(u"DEMO.FDB"_s);
    // The demo company is the template filled with demo data; it must start with the same rules as
    // a company added by hand.
    data::createCompanyTemplate(path);
    data::fillDemoData(path);
    EXPECT_EQ(rulesOf(folder.path() + u'/', u"DEMO"_s), newCompanyRules());
}

// The objects this version adds for the document rules, in the script's order.
const QStringList ruleObjects{
    u"GEN_EVRAK_GIRIS"_s,
    u"GEN_EVRAK_CIKIS"_s,
    u"GEN_EVRAK_TRANSFER"_s,
    u"IX_ISLEM_EVRAK_NO"_s,
    u"TANIMLAR.EVRAK_NO_OTOMATIK"_s,
    u"TANIMLAR.EVRAK_ONEK_GIRIS"_s,
    u"TANIMLAR.EVRAK_YIL_GIRIS"_s,
    u"TANIMLAR.EVRAK_HANE_GIRIS"_s,
    u"TANIMLAR.EVRAK_ONEK_CIKIS"_s,
    u"TANIMLAR.EVRAK_YIL_CIKIS"_s,
    u"TANIMLAR.EVRAK_HANE_CIKIS"_s,
    u"TANIMLAR.EVRAK_ONEK_TRANSFER"_s,
    u"TANIMLAR.EVRAK_YIL_TRANSFER"_s,
    u"TANIMLAR.EVRAK_HANE_TRANSFER"_s,
    u"TANIMLAR.EKSI_STOK"_s,
};

// Runs each upgrade test twice. With false the file is opened by its local path with a trailing
// slash; with true the same folder is reached through the server.
class RulesUpgradeTest : public ::testing::TestWithParam<bool> {
protected:
    QString databaseFolder() const {
        return GetParam() ? test::throughServer(folder.path()) : folder.path() + u'/';
    }

    // A company file as the version before left it: a settings row without the rule
    // columns, no number generators, a document.
    void makeEarlierFile() {
        test::copyOfCompanyDatabase(folder.filePath(u"ESKI.FDB"_s));
        db::Connection connection;
        // The file is changed over a plain connection, not through a company module, so no upgrade
        // runs while it is being taken back.
        connection.setDatabaseName(folder.filePath(u"ESKI.FDB"_s));
        connection.open();
        db::Transaction transaction(connection);
        // That version kept no change history, whose trigger reads every settings column.
        ddl(transaction, u"drop trigger DG_TANIMLAR"_s);
        // The entries of ruleObjects from index 4 on are settings columns. section takes the part
        // after the dot, so TANIMLAR.EKSI_STOK drops the column EKSI_STOK.
        for (const QString& column : ruleObjects.mid(4))
            ddl(transaction, u"alter table tanimlar drop "_s + column.section(u'.', 1));
        // The evrak_no index sits between the generators and the columns in ruleObjects, so it is
        // dropped by name here.
        ddl(transaction, u"drop index ix_islem_evrak_no"_s);
        // The first three entries of ruleObjects are the number generators.
        for (const QString& generator : ruleObjects.mid(0, 3))
            ddl(transaction, u"drop sequence "_s + generator);
        // A settings row with MIKTAR_ONDALIK 1, checked after the upgrade to show the row
        // survives.
        db::execute(transaction, u"insert into tanimlar (id, para_ondalik, miktar_ondalik, "
                                 u"depo_id) values (1, 2, 1, 5)"_s);
        // A document numbered A-1 that must still be there after the upgrade.
        db::execute(transaction, u"insert into islem (id, giris_cikis, evrak_no) "
                                 u"values (9, 1, 'A-1')"_s);
        transaction.commit();
        connection.close();
    }

    // Commits each schema change, keeping the transaction open, before the next statement runs.
    static void ddl(db::Transaction& transaction, const QString& statement) {
        db::execute(transaction, statement);
        transaction.commitRetaining();
    }

    test::TempFolder folder;
};

TEST_P(RulesUpgradeTest, AnEarlierFileGetsTheRuleColumnsAsTheRuleOfBefore) {
    if (GetParam()) {
        DEPO_REQUIRE_SERVER();
    }
    makeEarlierFile();
    {
        // Opening the company upgrades it.
        TFrm_DataModule company;
        company.openCompany(databaseFolder(), u"ESKI"_s);
        company.Tbl_Tanimlar.open();
        // The row and the document are kept; the new columns read as before.
        EXPECT_EQ(company.Tbl_Tanimlar.value(u"MIKTAR_ONDALIK"_s).toInt(), 1);
        // Equal to DocumentSettings{}: no automatic numbers and NegativeStock::Allow, unlike the
        // rules a new company gets.
        EXPECT_EQ(data::readDocumentSettings(company.Tbl_Tanimlar), DocumentSettings{});
        company.Tbl_Tanimlar.close();
        db::Transaction check(company.IBDatabase);
        EXPECT_EQ(db::scalar(check, u"select evrak_no from islem where id = 9"_s).toString(),
                  u"A-1"_s);
        // The upgrade made this generator new, so its first value is 1.
        EXPECT_EQ(db::nextGeneratorValue(check, u"GEN_EVRAK_GIRIS"_s), 1);
        check.commit();
        // Every later opening finds nothing to add.
        EXPECT_TRUE(data::addMissingCompanyObjects(company.IBDatabase).isEmpty());
        company.IBDatabase.close();
    }
}

// Names the two instances by engine; the strings serve only as test names.
INSTANTIATE_TEST_SUITE_P(Engines, RulesUpgradeTest, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "Sunucu" : "Gomulu");
                         });

// Takes the file back as makeEarlierFile does, without its settings row and document, then checks
// only the list of objects the upgrade reports.
TEST(RulesUpgradeObjects, AreAddedInTheScriptsOrderAndOnlyOnce) {
    test::TempFolder folder;
    test::copyOfCompanyDatabase(folder.filePath(u"ESKI.FDB"_s));
    db::Connection connection;
    connection.setDatabaseName(folder.filePath(u"ESKI.FDB"_s));
    connection.open();
    {
        db::Transaction transaction(connection);
        db::execute(transaction, u"drop trigger DG_TANIMLAR"_s);
        transaction.commitRetaining();
        for (const QString& column : ruleObjects.mid(4)) {
            db::execute(transaction, u"alter table tanimlar drop "_s + column.section(u'.', 1));
            transaction.commitRetaining();
        }
        db::execute(transaction, u"drop index ix_islem_evrak_no"_s);
        transaction.commitRetaining();
        for (const QString& generator : ruleObjects.mid(0, 3)) {
            db::execute(transaction, u"drop sequence "_s + generator);
            transaction.commitRetaining();
        }
        transaction.commit();
    }
    // The upgrade returns the names of what it added; they must equal ruleObjects in order:
    // generators first, then the index and the columns.
    EXPECT_EQ(data::addMissingCompanyObjects(connection), ruleObjects);
    // A second run on the now complete file adds nothing.
    EXPECT_TRUE(data::addMissingCompanyObjects(connection).isEmpty());
    connection.close();
}

} // namespace
