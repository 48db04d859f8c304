/*
 * Builds each test's database folder from fresh copies of the template master and company
 * databases, adds three users who differ only in the EKLE or SIL right, and opens the DEMO company
 * before the test body runs. Every message goes to the recorder from the start of SetUp until
 * TearDown releases the scoped sink, after both connections are closed. Each committed helper
 * works in a transaction of its own on the company connection. warning, information and question
 * build the expected messages that tests compare with the recorded ones.
 */
#include "support/company_fixture.h"

#include "data/installation.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <QDir>

namespace mastertest {

void MasterFixture::SetUp() {
    // The sink is installed first, so a message raised while the databases are prepared is
    // recorded too.
    m_scopedMessages = std::make_unique<data::ScopedMessageSink>(messages);
    ASSERT_TRUE(QDir().mkpath(databaseFolder()));
    test::copyOfMasterDatabase(QDir(databaseFolder()).filePath(QStringLiteral("FIRMA.FDB")));
    test::copyOfCompanyDatabase(companyDatabase());
    data::UserRights all;
    all.ekle = all.sil = all.degistir = all.incele = all.yonetici = true;
    // Each restricted set starts as a copy of all and drops exactly one right, so a test of a
    // refused action sees only that difference.
    data::UserRights noEkle = all;
    noEkle.ekle = false;
    data::UserRights noSil = all;
    noSil.sil = false;
    const QString password = QStringLiteral("x");
    data::addUser(databaseFolder(), everyRight(), password, all);
    data::addUser(databaseFolder(), withoutEkle(), password, noEkle);
    data::addUser(databaseFolder(), withoutSil(), password, noSil);
    company.openCompany(databaseFolder(), QStringLiteral("DEMO"));
}

// The connections close before the sink is released, so a message raised while closing still goes
// to the recorder.
void MasterFixture::TearDown() {
    company.IBDatabase.close();
    master.IBDatabase.close();
    m_scopedMessages.reset();
}

QString MasterFixture::companyDatabase() const {
    return QDir(databaseFolder()).filePath(QStringLiteral("DEMO.Fdb"));
}

void MasterFixture::signIn(const QString& user) {
    // The master database is opened only here, not in SetUp. A user name that locate cannot find
    // stops the test, with a fatal assertion.
    master.openMaster(databaseFolder());
    master.Tbl_Kullanicilar.open();
    ASSERT_TRUE(master.Tbl_Kullanicilar.locate(QStringLiteral("KULLANICI_ADI"), user));
}

void MasterFixture::executeCommitted(const QString& sql) {
    db::Transaction transaction(company.IBDatabase);
    db::execute(transaction, sql);
    transaction.commit();
}

QVariant MasterFixture::committedScalar(const QString& sql) {
    db::Transaction transaction(company.IBDatabase);
    // Only reads, so nothing is committed.
    return db::scalar(transaction, sql);
}

QStringList MasterFixture::committedColumn(const QString& sql) {
    db::Transaction transaction(company.IBDatabase);
    db::Dataset rows(transaction);
    rows.setSelectSql(sql);
    rows.open();
    rows.fetchAll();
    QStringList values;
    for (int row = 0; row < rows.recordCount(); ++row)
        values.append(rows.value(row, 0).isNull() ? QStringLiteral("<null>")
                                                  : rows.value(row, 0).toString());
    rows.close();
    return values;
}

data::Message warning(const QString& text) {
    return {QStringLiteral("Uyarı"), text, data::MessageIcon::Warning, data::MessageButtons::Ok};
}

data::Message information(const QString& title, const QString& text) {
    return {title, text, data::MessageIcon::Information, data::MessageButtons::Ok};
}

// A question carries the Warning icon and Yes/No buttons, under the title "Dikkat".
data::Message question(const QString& text) {
    return {QStringLiteral("Dikkat"), text, data::MessageIcon::Warning,
            data::MessageButtons::YesNo};
}

} // namespace mastertest
