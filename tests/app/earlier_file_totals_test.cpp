// A company file made by the previous version (no running stock totals) opened by this one:
// it gets its totals, and every screen that reads them shows the figures the lines give, as
// the previous version showed them: the stock list and the stock picker, the warehouse
// balances of one stock, the stock status report, the needs page and the document lines'
// "Mevcut".
#include "app/needs_page.h"
#include "data/tfrm_datamodule.h"
#include "db/decimal.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "documents/stock_balance_lookup.h"
#include "documents/stock_picker_query.h"
#include "master/stock_list_query.h"
#include "master/tfrm_depo_durum.h"
#include "reports/status/stock_status_query.h"
#include "support/temp_databases.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// A column typed as db::Decimal is taken as it is; any other value is read as a whole number, and
// a null becomes zero.
db::Decimal decimalOf(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<db::Decimal>())
        return value.value<db::Decimal>();
    return db::Decimal::fromInteger(value.isNull() ? 0 : value.toLongLong());
}

struct Figures {
    db::Decimal giris;
    db::Decimal cikis;
    // For example giris 40 and cikis 15 give mevcut 25.
    db::Decimal mevcut() const { return giris - cikis; }
};

class EarlierFileTotalsTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::copyOfCompanyDatabase(folder.filePath(u"ESKI.FDB"_s));
        company.openCompany(folder.path() + u'/', u"ESKI"_s);
        // Stock 3 gets a line that the last statement deletes again, so stocks 3 and 4 both end
        // without lines while 1 and 2 have lines in one or two warehouses.
        for (const QString& sql : {
                 u"insert into depo (id, depo_kodu, depo_adi) values (1, 'M', 'Merkez')"_s,
                 u"insert into depo (id, depo_kodu, depo_adi) values (2, 'S', 'Şube')"_s,
                 u"insert into stok (id, stok_kodu, stok_adi, maksimum, \"MINIMUM\") values "
                 u"(1, 'A1', 'Kalem', 100, 10)"_s,
                 u"insert into stok (id, stok_kodu, stok_adi, maksimum, \"MINIMUM\") values "
                 u"(2, 'A2', 'Defter', 50, 5)"_s,
                 u"insert into stok (id, stok_kodu, stok_adi) values (3, 'A3', 'Silgi')"_s,
                 u"insert into stok (id, stok_kodu, stok_adi) values (4, 'A4', 'Cetvel')"_s,
                 u"insert into islem (id, giris_cikis, depo_id, tarih) values (1, 1, 1, "
                 u"'2025-01-10')"_s,
                 u"insert into islem (id, giris_cikis, depo_id, tarih, transfer, transfer_depo) "
                 u"values (2, 2, 1, '2025-01-11', 1, 2)"_s,
                 u"insert into islem_satir (islem_id, stok_id, miktar, giris_cikis, depo_id) "
                 u"values (1, 1, 40, 1, 1)"_s,
                 u"insert into islem_satir (islem_id, stok_id, miktar, giris_cikis, depo_id) "
                 u"values (1, 2, 12.5, 1, 1)"_s,
                 u"insert into islem_satir (islem_id, stok_id, miktar, giris_cikis, depo_id, "
                 u"sarf_id) values (1, 2, 3, 2, 2, 1)"_s,
                 u"insert into islem_satir (islem_id, stok_id, miktar, giris_cikis, depo_id, "
                 u"transfer, transfer_depo) values (2, 1, 15, 2, 1, 1, 2)"_s,
                 u"insert into islem_satir (islem_id, stok_id, miktar, giris_cikis, depo_id) "
                 u"values (1, 3, 9, 1, 2)"_s,
                 u"delete from islem_satir where stok_id = 3"_s,
             }) {
            // Each statement runs and commits in its own transaction before the next.
            db::Transaction transaction(company.IBDatabase);
            db::execute(transaction, sql);
            transaction.commit();
        }
        // As the previous version left the file: no totals, no trigger keeping them.
        db::Transaction transaction(company.IBDatabase);
        for (const QString& drop :
             {u"drop procedure stok_bakiye_kart"_s, u"drop procedure stok_bakiye_depolar"_s,
              u"drop trigger islem_satir_bakiye"_s, u"drop table stok_bakiye"_s,
              u"drop sequence gen_stok_bakiye_id"_s, u"drop index ix_stok_kodu_adi"_s}) {
            // commitRetaining commits each drop while keeping the same transaction for the next
            // one.
            db::execute(transaction, drop);
            transaction.commitRetaining();
        }
        transaction.commit();
        // The figures the previous version showed: sums over the lines.
        db::Transaction look(company.IBDatabase);
        // Reads each line's GIRIS and CIKIS as the table holds them, so the expected figures come
        // from the lines and not from any total.
        db::Statement lines(look, u"select stok_id, depo_id, giris, cikis from islem_satir"_s);
        lines.open();
        while (lines.fetch()) {
            const qint64 stok = lines.value(0).toLongLong();
            const qint64 depo = lines.value(1).toLongLong();
            // Each line adds to both the stock's figures and the figures of that stock in that
            // warehouse; map operator[] creates a zero entry on first use, so only pairs with
            // lines get an entry.
            for (Figures* figures : {&perStock[stok], &perWarehouse[std::make_pair(stok, depo)]}) {
                figures->giris = figures->giris + decimalOf(lines.value(2));
                figures->cikis = figures->cikis + decimalOf(lines.value(3));
            }
        }
        look.commit();
        // Closed so that the test's own openCompany is the one that opens the file as it is left
        // here.
        company.IBDatabase.close();
    }

    // Runs a select of a screen; calls `row` with the statement on every row.
    void eachRow(const QString& sql, const QVariantMap& params,
                 const std::function<void(db::Statement&)>& row) {
        db::Transaction transaction(company.IBDatabase);
        db::Statement statement(transaction, sql);
        // Each parameter is bound by its key in the map.
        for (auto it = params.begin(); it != params.end(); ++it)
            statement.bind(it.key(), it.value());
        statement.open();
        int rows = 0;
        while (statement.fetch()) {
            row(statement);
            ++rows;
        }
        // A select that returns no rows would let the checks pass without running; this makes it
        // fail instead.
        EXPECT_GT(rows, 0) << sql.toStdString();
    }
    // The figures of a stock, or of a stock in a warehouse, without lines: zeros.
    Figures ofStock(qint64 stok) const {
        const auto found = perStock.find(stok);
        return found == perStock.end() ? Figures{} : found->second;
    }
    Figures ofWarehouse(qint64 stok, qint64 depo) const {
        const auto found = perWarehouse.find({stok, depo});
        return found == perWarehouse.end() ? Figures{} : found->second;
    }
    static QVariant field(db::Statement& statement, const char* name) {
        // Looks a column up by name, so the checks do not depend on the column order of the
        // screen's select.
        return statement.value(statement.fieldIndex(QString::fromLatin1(name)));
    }

    test::TempFolder folder;
    TFrm_DataModule company;
    std::map<qint64, Figures> perStock;
    std::map<std::pair<qint64, qint64>, Figures> perWarehouse;
};

TEST_F(EarlierFileTotalsTest, EveryScreenShowsTheFiguresOfTheLinesAfterTheUpgrade) {
    company.openCompany(folder.path() + u'/', u"ESKI"_s);
    const std::map<QString, qint64> stockOfCode{
        {u"A1"_s, 1}, {u"A2"_s, 2}, {u"A3"_s, 3}, {u"A4"_s, 4}};
    const std::map<QString, qint64> warehouseOfName{{u"Merkez"_s, 1}, {u"Şube"_s, 2}};
    // at() throws on a code not among A1 to A4, so a row of an unknown stock cannot pass silently.
    const auto stockOf = [&](db::Statement& s) {
        return stockOfCode.at(field(s, "STOK_KODU").toString());
    };

    const data::BoundSelect list = master::stockListSelect({});
    eachRow(list.sql, list.params, [&](db::Statement& s) {
        const Figures want = ofStock(stockOf(s));
        EXPECT_EQ(decimalOf(field(s, "GIRIS")), want.giris);
        EXPECT_EQ(decimalOf(field(s, "CIKIS")), want.cikis);
        EXPECT_EQ(decimalOf(field(s, "MEVCUT")), want.mevcut());
    });
    const data::BoundSelect picker = documents::stockPickerSelect({});
    eachRow(picker.sql, picker.params, [&](db::Statement& s) {
        EXPECT_EQ(decimalOf(field(s, "MEVCUT")), ofStock(stockOf(s)).mevcut());
    });
    for (qint64 stok = 1; stok <= 4; ++stok) {
        SCOPED_TRACE(stok);
        int shown = 0;
        // The warehouse balances are read for each of the four stocks, including 3 and 4 that have
        // no lines.
        eachRow(TFrm_Depo_Durum::balancesSql(), {{u"p1"_s, stok}}, [&](db::Statement& s) {
            const QVariant name = field(s, "DEPO_ADI");
            // A null warehouse name marks the single row returned for a stock without lines.
            if (name.isNull()) {
                // A stock without lines: its one row of zeros.
                EXPECT_EQ(perStock.count(stok), 0u);
                EXPECT_EQ(decimalOf(field(s, "MEVCUT")), db::Decimal());
                return;
            }
            ++shown;
            const Figures want = ofWarehouse(stok, warehouseOfName.at(name.toString()));
            EXPECT_EQ(decimalOf(field(s, "TGIRIS")), want.giris);
            EXPECT_EQ(decimalOf(field(s, "TCIKIS")), want.cikis);
            EXPECT_EQ(decimalOf(field(s, "MEVCUT")), want.mevcut());
        });
        // Counts the warehouses in which this stock has lines; the rows shown must match it, so no
        // warehouse is missing or extra.
        int warehouses = 0;
        for (const auto& [key, figures] : perWarehouse)
            warehouses += key.first == stok ? 1 : 0;
        EXPECT_EQ(shown, warehouses);
    }
    reports::StockStatusFilter byWarehouse;
    // Grouped by warehouse, each row carries both the stock's overall GMEVCUT and, when it names a
    // warehouse, that warehouse's MEVCUT.
    byWarehouse.grup = reports::StockStatusFilter::DepolaraGore;
    const data::BoundSelect status = reports::stockStatusSelect(byWarehouse);
    int statusRows = 0;
    eachRow(status.sql, status.params, [&](db::Statement& s) {
        ++statusRows;
        const qint64 stok = stockOf(s);
        EXPECT_EQ(decimalOf(field(s, "GMEVCUT")), ofStock(stok).mevcut());
        const QVariant name = field(s, "DEPO_ADI");
        // A row without a warehouse is a stock without lines; only its overall figure is checked.
        if (name.isNull())
            return;
        EXPECT_EQ(decimalOf(field(s, "MEVCUT")),
                  ofWarehouse(stok, warehouseOfName.at(name.toString())).mevcut());
    });
    // One row per stock and warehouse with lines, and one for each stock without any.
    EXPECT_EQ(statusRows, static_cast<int>(perWarehouse.size()) + 2);
    // Both needs lists, by maximum and by minimum, are read; a row without a warehouse must show
    // zero MEVCUT.
    for (const auto need : {app::NeedsPage::Need::Maximum, app::NeedsPage::Need::Minimum})
        eachRow(app::NeedsPage::needsSql(need), {}, [&](db::Statement& s) {
            const QVariant name = field(s, "DEPO_ADI");
            const Figures want = name.isNull()
                                     ? Figures{}
                                     : ofWarehouse(stockOf(s), warehouseOfName.at(name.toString()));
            EXPECT_EQ(decimalOf(field(s, "MEVCUT")), want.mevcut());
        });
    db::Transaction saved(company.IBDatabase);
    // The document lines' lookup must give the same balance as the lines for every stock and
    // warehouse pair that has lines.
    documents::StockBalanceLookup lookup(saved);
    for (const auto& [key, figures] : perWarehouse)
        EXPECT_EQ(lookup.balance(key.first, key.second), figures.mevcut());
}

} // namespace
