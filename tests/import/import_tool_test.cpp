#include "workbook_files.h"

#include "data/installation.h"
#include "data/open_database_file.h"
#include "data/paths.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/temp_databases.h"

#include <QProcess>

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

} // namespace
