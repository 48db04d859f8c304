/*
 * Helpers shared by the history tests, each working in its own transaction on the company
 * database. workAs sets the session user and reopens the DEMO company, so changes made after it
 * are recorded under that user. addStock and addDepo insert committed rows with ids taken from the
 * generators. historyRows and changedColumns read DEGISIKLIK_GECMISI back: the first reads its
 * rows, the second reads the columns one entry changed.
 */
#include "history_fixture.h"

#include "data/change_history.h"
#include "data/session_identity.h"
#include "db/dataset.h"
#include "db/statement.h"
#include "db/transaction.h"

using namespace Qt::StringLiterals;

namespace historytest {

// The company is reopened after the session is set, so the new user applies to every change made
// through it from here on.
void HistoryFixture::workAs(const QString& user) {
    data::setProgramSession(user);
    company.openCompany(databaseFolder(), u"DEMO"_s);
}

// An empty table name lists every history row, of any table; rows come in ID order, so they appear
// in the order they were written.
std::vector<HistoryRow> HistoryFixture::historyRows(const QString& table) {
    db::Transaction transaction(company.IBDatabase);
    db::Statement query(
        transaction,
        u"select ID, KULLANICI, BILGISAYAR, KAYNAK, PROGRAM_DISI, TABLO, "
        "KAYIT_ID, UST_ID, ISLEM_TURU, ANAHTAR, OLAY_NO from DEGISIKLIK_GECMISI "
        "where cast(:T as varchar(31)) = '' or TABLO = cast(:T as varchar(31)) order by ID"_s);
    // The one parameter serves both conditions: the empty-name test and the table match.
    query.bind(u"T"_s, table);
    query.open();
    std::vector<HistoryRow> rows;
    while (query.fetch())
        rows.push_back({query.value(0).toLongLong(), query.value(1).toString(),
                        query.value(2).toString(), query.value(3).toString(),
                        query.value(4).toInt(), query.value(5).toString(),
                        query.value(6).toLongLong(), query.value(7).toLongLong(),
                        query.value(8).toString().trimmed(), query.value(9).toString(),
                        query.value(10).toLongLong()});
    return rows;
}

// Maps each column in the entry's stored ALANLAR text to its old and new value; a null shows as
// "<null>", so it can be told apart from an empty string.
QMap<QString, QPair<QString, QString>> HistoryFixture::changedColumns(qint64 historyId) {
    db::Transaction transaction(company.IBDatabase);
    const QVariant stored =
        db::scalar(transaction, u"select ALANLAR from DEGISIKLIK_GECMISI where ID = :ID"_s,
                   {{u"ID"_s, historyId}});
    QMap<QString, QPair<QString, QString>> columns;
    for (const data::HistoryColumnChange& change : data::parseHistoryColumns(stored.toString()))
        columns.insert(change.column, {change.oldValue.isNull() ? u"<null>"_s : change.oldValue,
                                       change.newValue.isNull() ? u"<null>"_s : change.newValue});
    return columns;
}

// Every card starts with a sale price of 10, so a later price change shows 10 as its old value.
qint64 HistoryFixture::addStock(const QString& code, const QString& name) {
    db::Transaction transaction(company.IBDatabase);
    const qint64 id = db::nextGeneratorValue(transaction, u"GEN_STOK_ID"_s);
    db::execute(transaction,
                u"insert into stok (id, stok_kodu, stok_adi, satis_fiyat) "
                "values (:id, :kod, :ad, 10)"_s,
                {{u"id"_s, id}, {u"kod"_s, code}, {u"ad"_s, name}});
    transaction.commit();
    return id;
}

// Like addStock, it commits at once, so the warehouse exists before anything that refers to it.
qint64 HistoryFixture::addDepo(const QString& name) {
    db::Transaction transaction(company.IBDatabase);
    const qint64 id = db::nextGeneratorValue(transaction, u"GEN_DEPO_ID"_s);
    db::execute(transaction, u"insert into depo (id, depo_adi) values (:id, :ad)"_s,
                {{u"id"_s, id}, {u"ad"_s, name}});
    transaction.commit();
    return id;
}

} // namespace historytest
