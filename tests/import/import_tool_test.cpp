#include "workbook_files.h"

#include "data/ini_file.h"
#include "data/installation.h"
#include "data/open_database_file.h"
#include "data/paths.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "import/import_lock.h"
#include "support/temp_databases.h"
#include "support/test_server.h"

#include <QProcess>

#include <memory>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The tool's import commands on an installation the tool itself prepared.
class ImportToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(tool({u"kur"_s, installation()}).exitCode, 0);
        ASSERT_EQ(tool({u"firma-ekle"_s, installation(), u"--kod"_s, u"DEPO"_s}).exitCode, 0);
        execute(
            u"insert into stok_grup (pr_id, pr_parent, pr_name) values (7, -1, 'Tedarikçi Fiyatları')"_s);
        execute(u"insert into cari_grup (pr_id, pr_parent, pr_name) values (8, -1, 'Bayiler')"_s);
    }

    QString installation() const { return m_folder.filePath(u"kurulum"_s); }

    static ToolRun tool(const QStringList& arguments) {
        QProcess process;
        process.start(QStringLiteral(DEPO_TOOL), arguments);
        EXPECT_TRUE(process.waitForFinished(120000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    // From here on the installation, the tool and the test reach the company through the
    // test server, as desks sharing the data do.
    void useTheServer() {
        const QString local = data::installedDatabaseFolder(installation());
        data::IniFile ini(installation() + u"/Ayarlar/Db_Ayar.ini"_s);
        ini.writeString(u"DB_YOL"_s, u"Veri Tabani Yol"_s, test::throughServer(local));
        ASSERT_TRUE(ini.save());
    }

    static std::unique_ptr<QProcess> startTool(const QStringList& arguments) {
        auto process = std::make_unique<QProcess>();
        process->start(QStringLiteral(DEPO_TOOL), arguments);
        return process;
    }

    static ToolRun finish(QProcess& process) {
        EXPECT_TRUE(process.waitForFinished(300000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    QString companyFile() const {
        const QString folder = data::installedDatabaseFolder(installation());
        const auto company = data::findCompany(folder, u"DEPO"_s);
        EXPECT_TRUE(company.has_value());
        return company ? data::companyDatabasePath(folder, company->dataYol) : QString();
    }

    void execute(const QString& sql) {
        db::Connection connection;
        data::openDatabaseFile(connection, companyFile());
        db::Transaction transaction(connection);
        db::execute(transaction, sql);
        transaction.commit();
    }

    QStringList rows(const QString& sql) {
        db::Connection connection;
        data::openDatabaseFile(connection, companyFile());
        db::Transaction transaction(connection);
        db::Dataset result(transaction);
        result.setSelectSql(sql);
        result.open();
        result.fetchAll();
        QStringList values;
        for (int row = 0; row < result.recordCount(); ++row)
            values << result.value(row, 0).toString();
        return values;
    }

    // Stock codes first..last, one a row, as a .csv.
    QString codeSheet(int first, int last) {
        std::vector<QStringList> content;
        for (int code = first; code <= last; ++code)
            content.push_back({u"K%1"_s.arg(code, 6, 10, QChar(u'0')), u"Kart %1"_s.arg(code)});
        const QString file = m_folder.filePath(u"kodlar%1.csv"_s.arg(++m_sheets));
        importtest::writeCsv(file, content);
        return file;
    }

    QStringList stockImport(const QString& file, int rows) const {
        return {u"stok-aktar"_s,    installation(),
                u"--firma"_s,       u"DEPO"_s,
                u"--dosya"_s,       file,
                u"--ilk"_s,         u"1"_s,
                u"--son"_s,         QString::number(rows),
                u"--kod-kontrol"_s, u"--kolon"_s,
                u"STOK_KODU=1"_s,   u"--kolon"_s,
                u"STOK_ADI=2"_s};
    }

    QString sheet(const std::vector<QStringList>& content) {
        const QString file = m_folder.filePath(u"fiyat%1.xlsx"_s.arg(++m_sheets));
        importtest::writeXlsx(file, content);
        return file;
    }

    test::TempFolder m_folder;
    int m_sheets = 0;
};

TEST_F(ImportToolTest, WeeklyPriceListCreatesThenUpdates) {
    const QStringList common{u"stok-aktar"_s,
                             installation(),
                             u"--firma"_s,
                             u"DEPO"_s,
                             u"--ilk"_s,
                             u"2"_s,
                             u"--son"_s,
                             u"3"_s,
                             u"--kod-kontrol"_s,
                             u"--grup"_s,
                             u"Tedarikçi Fiyatları"_s,
                             u"--kolon"_s,
                             u"STOK_KODU=1"_s,
                             u"--kolon"_s,
                             u"SATIS_FIYAT=C"_s};
    const QString first = sheet({{u"Kod"_s, u"Ad"_s, u"Fiyat"_s},
                                 {u"TD-1"_s, u"Vida"_s, u"1,25"_s},
                                 {u"TD-2"_s, u"Somun"_s, u"0,5"_s}});
    ToolRun run = tool(common + QStringList{u"--dosya"_s, first, u"--kolon"_s, u"STOK_ADI=2"_s});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, u"2 kayıt oluşturuldu, 0 kayıt güncellendi.\n"_s);

    // Next week's list: new prices, the names left as they are.
    const QString second = sheet({{u"Kod"_s, u"Ad"_s, u"Fiyat"_s},
                                  {u"TD-1"_s, u"-"_s, u"1,5"_s},
                                  {u"TD-2"_s, u"-"_s, u"0,75"_s}});
    run = tool(common + QStringList{u"--dosya"_s, second});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, u"0 kayıt oluşturuldu, 2 kayıt güncellendi.\n"_s);
    EXPECT_EQ(rows(u"select stok_grup_id || '|' || stok_kodu || '|' || stok_adi || '|' ||"
                   " cast(satis_fiyat as varchar(30)) from stok order by id"_s),
              (QStringList{u"7|TD-1|Vida|1.500000"_s, u"7|TD-2|Somun|0.750000"_s}));
}

TEST_F(ImportToolTest, FailingRowWritesNothingAndNamesRowAndColumn) {
    std::vector<QStringList> content;
    for (int row = 1; row <= 20; ++row)
        content.push_back(
            {u"K%1"_s.arg(row), {}, {}, {}, {}, {}, {}, {}, {}, {}, row == 17 ? u"abc"_s : u"3"_s});
    const ToolRun run = tool({u"stok-aktar"_s, installation(), u"--firma"_s, u"DEPO"_s,
                              u"--dosya"_s, sheet(content), u"--ilk"_s, u"1"_s, u"--son"_s, u"20"_s,
                              u"--kolon"_s, u"STOK_KODU=1"_s, u"--kolon"_s, u"ALIS_FIYAT=11"_s});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.err, u"Hata: Satır 17, Kolon 11 (K): 'abc' sayıya çevrilemez.\n"_s);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(rows(u"select count(*) from stok"_s), QStringList{u"0"_s});
}

TEST_F(ImportToolTest, AccountsAndMistakesInTheCall) {
    const QString file = sheet({{u"Bayi A"_s, u"0212 555"_s}, {u"Bayi B"_s, u"0312 444"_s}});
    ToolRun run = tool({u"cari-aktar"_s, installation(), u"--firma"_s, u"DEPO"_s, u"--dosya"_s,
                        file, u"--ilk"_s, u"1"_s, u"--son"_s, u"2"_s, u"--grup"_s, u"Bayiler"_s,
                        u"--kolon"_s, u"UNVANI=1"_s, u"--kolon"_s, u"TELEFON_1=2"_s});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, u"2 kayıt oluşturuldu, 0 kayıt güncellendi.\n"_s);
    EXPECT_EQ(
        rows(u"select cari_grup_id || '|' || unvani || '|' || telefon_1 from cari order by id"_s),
        (QStringList{u"8|Bayi A|0212 555"_s, u"8|Bayi B|0312 444"_s}));

    run = tool({u"cari-aktar"_s, installation(), u"--firma"_s, u"DEPO"_s, u"--dosya"_s, file,
                u"--ilk"_s, u"1"_s, u"--son"_s, u"2"_s, u"--kolon"_s, u"STOK_KODU=1"_s});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.startsWith(u"Hata: Bilinmeyen alan: STOK_KODU=1"_s))
        << run.err.toStdString();
    run = tool({u"stok-aktar"_s, installation(), u"--firma"_s, u"DEPO"_s, u"--dosya"_s, file,
                u"--ilk"_s, u"1"_s, u"--son"_s, u"2"_s, u"--grup"_s, u"Yok"_s, u"--kolon"_s,
                u"STOK_KODU=1"_s});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, u"Hata: \"Yok\" adlı grup bulunamadı.\n"_s);
    EXPECT_EQ(rows(u"select count(*) from stok"_s), QStringList{u"0"_s});
}

// Two desks import overlapping price lists through the server at the same moment. Each
// import checks codes; the two must never both create a card of a shared code, whichever
// comes first. One that meets the other running is refused whole and succeeds when run again.
TEST_F(ImportToolTest, TwoImportsAtOnceThroughTheServerMakeNoCodeTwice) {
    DEPO_REQUIRE_SERVER();
    useTheServer();
    const int rowsEach = 6000;
    const QString first = codeSheet(1, rowsEach);
    const QString second = codeSheet(rowsEach / 2 + 1, rowsEach / 2 + rowsEach);
    const std::unique_ptr<QProcess> one = startTool(stockImport(first, rowsEach));
    const std::unique_ptr<QProcess> two = startTool(stockImport(second, rowsEach));
    const ToolRun runs[] = {finish(*one), finish(*two)};
    const QString files[] = {first, second};

    EXPECT_EQ(rows(u"select count(*) from (select stok_kodu from stok group by stok_kodu "
                   u"having count(*) > 1)"_s),
              QStringList{u"0"_s});
    int refused = -1;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        if (runs[run].exitCode == 0)
            continue;
        EXPECT_EQ(runs[run].exitCode, 1);
        EXPECT_TRUE(runs[run].err.contains(import::importBusyMessage()))
            << runs[run].err.toStdString();
        EXPECT_EQ(refused, -1) << "both imports were refused";
        refused = run;
    }
    if (refused >= 0) {
        // The winner's cards alone; the refused list goes in when it is run again.
        EXPECT_EQ(rows(u"select count(*) from stok"_s), QStringList{QString::number(rowsEach)});
        const ToolRun again = tool(stockImport(files[refused], rowsEach));
        EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
        EXPECT_EQ(again.out, u"%1 kayıt oluşturuldu, %1 kayıt güncellendi.\n"_s.arg(rowsEach / 2));
    }
    EXPECT_EQ(rows(u"select count(*) from stok"_s), QStringList{QString::number(rowsEach / 2 * 3)});
}

// While another desk's import holds the company's import lock, the tool's stock and account
// imports are refused with the same words and write nothing; once it is done they run.
TEST_F(ImportToolTest, ImportsWaitForTheImportRunningOnAnotherDesk) {
    DEPO_REQUIRE_SERVER();
    useTheServer();
    const QString file = sheet({{u"Bayi A"_s, u"K1"_s}, {u"Bayi B"_s, u"K2"_s}});
    const struct {
        const char* name;
        QStringList arguments;
        QString table;
    } cases[] = {
        {"stok-aktar",
         {u"stok-aktar"_s, installation(), u"--firma"_s, u"DEPO"_s, u"--dosya"_s, file, u"--ilk"_s,
          u"1"_s, u"--son"_s, u"2"_s, u"--kod-kontrol"_s, u"--kolon"_s, u"STOK_ADI=1"_s,
          u"--kolon"_s, u"STOK_KODU=2"_s},
         u"stok"_s},
        {"cari-aktar",
         {u"cari-aktar"_s, installation(), u"--firma"_s, u"DEPO"_s, u"--dosya"_s, file, u"--ilk"_s,
          u"1"_s, u"--son"_s, u"2"_s, u"--kolon"_s, u"UNVANI=1"_s},
         u"cari"_s},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        {
            db::Connection otherDesk;
            data::openDatabaseFile(otherDesk, companyFile());
            db::Transaction running(otherDesk);
            import::takeImportLock(running);
            const ToolRun refused = tool(each.arguments);
            EXPECT_EQ(refused.exitCode, 1);
            EXPECT_TRUE(refused.err.contains(import::importBusyMessage()))
                << refused.err.toStdString();
            EXPECT_EQ(rows(u"select count(*) from %1"_s.arg(each.table)), QStringList{u"0"_s});
            running.commit();
        }
        const ToolRun done = tool(each.arguments);
        EXPECT_EQ(done.exitCode, 0) << done.err.toStdString();
        EXPECT_EQ(rows(u"select count(*) from %1"_s.arg(each.table)), QStringList{u"2"_s});
    }
}

// A company file of an earlier version has no import lock table: the tool adds it, as the
// program does on opening, and imports.
TEST_F(ImportToolTest, AnEarlierFileGetsTheImportLockTable) {
    execute(u"drop table AKTARIM_KILIDI"_s);
    const QString file = sheet({{u"K1"_s}, {u"K2"_s}});
    const ToolRun run = tool({u"stok-aktar"_s, installation(), u"--firma"_s, u"DEPO"_s,
                              u"--dosya"_s, file, u"--ilk"_s, u"1"_s, u"--son"_s, u"2"_s,
                              u"--kod-kontrol"_s, u"--kolon"_s, u"STOK_KODU=1"_s});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(rows(u"select count(*) from stok"_s), QStringList{u"2"_s});
    EXPECT_EQ(rows(u"select count(*) from AKTARIM_KILIDI"_s), QStringList{u"1"_s});
}

} // namespace
