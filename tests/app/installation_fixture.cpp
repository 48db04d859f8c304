/*
 * Builds a throwaway installation for each test and lets a test sign into it. SetUp installs a
 * recording message sink and points the program folder at a temporary folder. It then creates the
 * settings and database folders, copies in the master and template databases, writes the database
 * path into the database settings file, and adds two companies and three users. signIn must follow
 * SetUp: it opens the master database, puts its company and user tables on the requested rows, and
 * opens that company's data file. executeOnCompany and scalarOnCompany work on that data file, and
 * TearDown undoes the global state.
 */
#include "installation_fixture.h"

#include "data/ini_file.h"
#include "data/paths.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <QDir>

namespace apptest {

void InstallationFixture::SetUp() {
    // The sink goes in first so that any message raised by the steps below is recorded; TearDown
    // removes it last.
    m_scopedMessages = std::make_unique<data::ScopedMessageSink>(messages);
    paths = data::InstallationPaths::of(m_folder.path());
    // The program folder is global state, so TearDown sets it back to empty before the temporary
    // folder goes away.
    data::setProgramFolder(paths.folder);
    ASSERT_TRUE(QDir().mkpath(paths.settings));
    ASSERT_TRUE(QDir().mkpath(data::joinPath(paths.database, QStringLiteral("Bos_Data"))));
    test::copyOfMasterDatabase(paths.masterDatabase());
    test::copyOfCompanyDatabase(paths.templateDatabase());
    data::IniFile ini(paths.databaseSettingsFile());
    ini.writeString(QStringLiteral("DB_YOL"), QStringLiteral("Veri Tabani Yol"), paths.database);
    ASSERT_TRUE(ini.save());

    // A fixed time makes the company records the same on every run; IKINCI gets a time one second
    // later, so the two never share a timestamp.
    const QDateTime when(QDate(2025, 3, 1), QTime(10, 0, 0));
    demoDataYol = data::addCompany(paths.database, QStringLiteral("DEMO"),
                                   QStringLiteral("Demo Ticaret A.Ş."), when);
    data::addCompany(paths.database, QStringLiteral("IKINCI"), QStringLiteral("İkinci Şirket"),
                     when.addSecs(1));
    data::UserRights all;
    all.ekle = all.sil = all.degistir = all.incele = all.yonetici = true;
    data::UserRights addOnly;
    addOnly.ekle = true;
    const QString password = QStringLiteral("x");
    data::addUser(paths.database, administrator(), password, all);
    data::addUser(paths.database, adder(), password, addOnly);
    data::addUser(paths.database, limited(), password, {});
}

void InstallationFixture::TearDown() {
    data::setProgramFolder({});
    m_scopedMessages.reset();
}

void InstallationFixture::signIn(const QString& user, const QString& companyCode) {
    master.openMaster(paths.database);
    master.Tbl_Firmalar.open();
    // ASSERT_TRUE here only returns from signIn; the calling test goes on unless it checks for a
    // fatal failure.
    ASSERT_TRUE(master.Tbl_Firmalar.locate(QStringLiteral("FIRMA_KODU"), companyCode));
    master.Tbl_Kullanicilar.open();
    ASSERT_TRUE(master.Tbl_Kullanicilar.locate(QStringLiteral("KULLANICI_ADI"), user));
    // The data file to open is read from the located company row, so it depends on the locate
    // above having succeeded.
    company.openCompany(paths.database, master.Tbl_Firmalar.text(QStringLiteral("DATA_YOL")));
}

void InstallationFixture::executeOnCompany(const QString& sql) {
    db::Transaction transaction(company.IBDatabase);
    db::execute(transaction, sql);
    transaction.commit();
}

QVariant InstallationFixture::scalarOnCompany(const QString& sql) {
    // Only a read, so the transaction ends without a commit when it leaves scope.
    db::Transaction transaction(company.IBDatabase);
    return db::scalar(transaction, sql);
}

data::Message warning(const QString& text) {
    return {QStringLiteral("Uyarı"), text, data::MessageIcon::Warning, data::MessageButtons::Ok};
}

} // namespace apptest
