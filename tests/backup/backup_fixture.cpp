/*
 * Sets up a company registered under code() in FIRMA.FDB and filled with demo data, and gives
 * backup tests the helpers they need to name files and compare databases. SetUp must run first,
 * because it commits the company row that dataYol() later looks up through folder(). contents()
 * opens any database file on its own connection and turns it into text: one entry per table, plus
 * three computed balance lists. Two files can then be compared with a single map equality.
 * viaServer() and folder() return local paths, or names through the test server when m_viaServer
 * is set.
 */
#include "backup_fixture.h"

#include "data/demo_data.h"
#include "data/installation.h"
#include "data/open_database_file.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/test_server.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace backuptest {

// Runs the base setup first, because it provides databaseFolder() and companyDatabase(), which are
// used below.
void BackupFixture::SetUp() {
    MasterFixture::SetUp();
    db::Connection connection;
    data::openDatabaseFile(connection, QDir(databaseFolder()).filePath(u"FIRMA.FDB"_s));
    db::Transaction transaction(connection);
    // The ID comes from the generator and the code from code(). DATA_YOL 'DEMO' is the value a
    // successful restore replaces and a refused one must leave as it is.
    db::execute(transaction,
                u"insert into FIRMA_TANIM (ID, FIRMA_KODU, UNVANI, DATA_YOL) values "
                u"(gen_id(GEN_FIRMA_TANIM_ID, 1), :KOD, 'Depo A.Ş.', 'DEMO')"_s,
                {{u"KOD"_s, code()}});
    // Committed before the demo data is written, so connections opened later, such as the one
    // dataYol() relies on, see the company row.
    transaction.commit();
    data::fillDemoData(companyDatabase());
}

QString BackupFixture::folder() const {
    return viaServer(databaseFolder());
}

QString BackupFixture::viaServer(const QString& file) const {
    // With m_viaServer unset the path comes back unchanged, so the same test body can run on local
    // files or through the server.
    return m_viaServer ? test::throughServer(file) : file;
}

// Every read below goes through this one connection and one transaction, whatever file the path
// names.
QMap<QString, QStringList> BackupFixture::contents(const QString& databasePath) {
    db::Connection connection;
    data::openDatabaseFile(connection, databasePath);
    db::Transaction transaction(connection);
    QStringList tables;
    {
        // RDB$RELATION_NAME is a blank-padded CHAR column, hence the trim. RDB$SYSTEM_FLAG = 0
        // keeps only user relations.
        db::Statement list(transaction, u"select trim(RDB$RELATION_NAME) from RDB$RELATIONS "
                                        u"where RDB$SYSTEM_FLAG = 0 order by 1"_s);
        list.open();
        while (list.fetch())
            tables << list.value(0).toString();
    }
    // The stored totals are compared by their sums per key: folding them (after a restore,
    // at closing) renumbers their rows. The change history gains the restore's own rows.
    tables.removeAll(u"STOK_BAKIYE"_s);
    tables.removeAll(u"LOT_BAKIYE"_s);
    tables.removeAll(u"DEGISIKLIK_GECMISI"_s);
    // QMap keeps its keys sorted, so two results are equal exactly when every key holds the same
    // row texts in the same order.
    QMap<QString, QStringList> result;
    for (const QString& table : tables) {
        db::Dataset rows(transaction);
        // Ordering by the first column makes row order independent of how the rows are stored,
        // which a restore may change. The quotes keep the name's exact case.
        rows.setSelectSql(u"select * from \"%1\" order by 1"_s.arg(table));
        rows.open();
        rows.fetchAll();
        // operator[] creates the entry, so an empty table still appears with an empty list, and a
        // table missing from one file makes the maps differ.
        QStringList& texts = result[table];
        for (int row = 0; row < rows.recordCount(); ++row) {
            QStringList values;
            for (int column = 0; column < static_cast<int>(rows.fields().size()); ++column)
                values << rows.value(row, column).toString();
            // A row becomes its column values joined by '|'; for example, 5 and 'A' give "5|A".
            texts << values.join(u'|');
        }
        rows.close();
    }
    // Net stock per STOK_ID and DEPO_ID, with nulls counted as 0. For stock 3 in depot 1, the
    // lines (GIRIS 10, CIKIS null) and (GIRIS null, CIKIS 4) give "3|1|6".
    db::Statement balances(
        transaction, u"select STOK_ID, DEPO_ID, sum(coalesce(GIRIS, 0)) - "
                     u"sum(coalesce(CIKIS, 0)) from ISLEM_SATIR group by 1, 2 order by 1, 2"_s);
    balances.open();
    while (balances.fetch())
        result[u"(bakiye)"_s] << u"%1|%2|%3"_s.arg(balances.value(0).toString(),
                                                   balances.value(1).toString(),
                                                   balances.value(2).toString());
    // Stored totals summed per stock, depot and SARF_ID. Groups whose three sums are all zero are
    // dropped, so zero rows that folding adds or removes do not change the comparison.
    db::Statement totals(transaction,
                         u"select STOK_ID, DEPO_ID, SARF_ID, sum(GIRIS), sum(CIKIS), sum(SATIR) "
                         u"from STOK_BAKIYE group by 1, 2, 3 "
                         u"having sum(SATIR) <> 0 or sum(GIRIS) <> 0 or sum(CIKIS) <> 0 "
                         u"order by 1, 2, 3"_s);
    totals.open();
    while (totals.fetch()) {
        QStringList values;
        for (int column = 0; column < 6; ++column)
            values << totals.value(column).toString();
        result[u"(toplamlar)"_s] << values.join(u'|');
    }
    // Lot totals are handled the same way, grouped also by lot number and expiry. min(ILK_SATIR)
    // is the one value taken without summing.
    db::Statement lotTotals(
        transaction,
        u"select STOK_ID, DEPO_ID, LOT_NO, SON_KULLANMA, sum(GIRIS), sum(CIKIS), sum(SATIR), "
        u"min(ILK_SATIR) from LOT_BAKIYE group by 1, 2, 3, 4 "
        u"having sum(SATIR) <> 0 or sum(GIRIS) <> 0 or sum(CIKIS) <> 0 "
        u"order by 1, 2, 3, 4"_s);
    lotTotals.open();
    while (lotTotals.fetch()) {
        QStringList values;
        for (int column = 0; column < 8; ++column)
            values << lotTotals.value(column).toString();
        result[u"(lot toplamlari)"_s] << values.join(u'|');
    }
    return result;
}

// Finds the company by code() in the folder as the program names it. Gives an empty string when no
// company is found.
QString BackupFixture::dataYol() const {
    const auto company = data::findCompany(folder(), code());
    return company ? company->dataYol : QString();
}

// Files and sub-folders, without . and .., sorted by name. An equal listing means nothing was
// added, removed or renamed.
QStringList BackupFixture::databaseFolderListing() const {
    // Names only: every attachment rewrites a database's header page.
    return QDir(databaseFolder())
        .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace backuptest
