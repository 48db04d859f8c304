/*
 * Runs the command-line tool (DEPO_TOOL) as a separate process against an installation the tool
 * prepares itself, then checks the exit code, standard output, error text and the rows left in the
 * company database. SetUp installs with kur, adds company DEPO with firma-ekle, and inserts stock
 * group 7 and account group 8 directly. The database helpers open a fresh connection and
 * transaction on the company file for each call. The two server tests first point the
 * installation's database path through the test server, so the tool processes and the test share
 * the data. The malformed-file cases are generated by an embedded Python script, one file per case
 * name.
 */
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

#include <QFile>
#include <QProcess>

#include <memory>

#include "support/process_run.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using ToolRun = test::ProcessRun;

// The tool's import commands on an installation the tool itself prepared.
class ImportToolTest : public ::testing::Test {
protected:
    // ASSERT_EQ stops the test here if installing or adding the company fails, since every later
    // step needs both. Group ids 7 and 8 appear in the expected rows.
    void SetUp() override {
        ASSERT_EQ(tool({u"kur"_s, installation()}).exitCode, 0);
        ASSERT_EQ(tool({u"firma-ekle"_s, installation(), u"--kod"_s, u"DEPO"_s}).exitCode, 0);
        execute(
            u"insert into stok_grup (pr_id, pr_parent, pr_name) values (7, -1, 'Tedarikçi Fiyatları')"_s);
        execute(u"insert into cari_grup (pr_id, pr_parent, pr_name) values (8, -1, 'Bayiler')"_s);
    }

    QString installation() const { return m_folder.filePath(u"kurulum"_s); }

    // Runs the tool to completion and returns its exit code and both outputs.
    static ToolRun tool(const QStringList& arguments) {
        return test::runProcess(QStringLiteral(DEPO_TOOL), arguments);
    }

    // From here on the installation, the tool and the test reach the company through the
    // test server, as desks sharing the data do.
    void useTheServer() {
        // Rewrites the DB_YOL entry of Ayarlar/Db_Ayar.ini with the server form of the local
        // database folder, and fails the test if the file cannot be saved.
        const QString local = data::installedDatabaseFolder(installation());
        data::IniFile ini(installation() + u"/Ayarlar/Db_Ayar.ini"_s);
        ini.writeString(u"DB_YOL"_s, u"Veri Tabani Yol"_s, test::throughServer(local));
        ASSERT_TRUE(ini.save());
    }

    // Starts the tool without waiting, so two imports can run at the same time; finish() collects
    // each one.
    static std::unique_ptr<QProcess> startTool(const QStringList& arguments) {
        auto process = std::make_unique<QProcess>();
        process->start(QStringLiteral(DEPO_TOOL), arguments);
        return process;
    }

    static ToolRun finish(QProcess& process) {
        // Waits up to 300000 ms, five minutes, before reading the exit code and decoding both
        // outputs as UTF-8.
        EXPECT_TRUE(process.waitForFinished(300000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    // Looks up company DEPO in the installed database folder. If it is missing, a failure is
    // recorded and an empty path is returned.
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

    // Returns the first column of every result row as text. fetchAll runs before recordCount so
    // the count covers every row.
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

    // Reads rows 1 to rows with the code check on: code in column 1, name in column 2.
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
    // Rows 2 to 3 into group "Tedarikçi Fiyatları" (id 7), with the code check on. The price
    // column is given by its letter C, not by number.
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
    // The first week also maps the name to column 2, so both cards are created with names.
    ToolRun run = tool(common + QStringList{u"--dosya"_s, first, u"--kolon"_s, u"STOK_ADI=2"_s});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, u"2 kayıt oluşturuldu, 0 kayıt güncellendi.\n"_s);

    // Next week's list: new prices, the names left as they are.
    const QString second = sheet({{u"Kod"_s, u"Ad"_s, u"Fiyat"_s},
                                  {u"TD-1"_s, u"-"_s, u"1,5"_s},
                                  {u"TD-2"_s, u"-"_s, u"0,75"_s}});
    // Without the name mapping the "-" cells are not read. The code check turns both rows into
    // updates, so the names stay Vida and Somun while the prices become 1.500000 and 0.750000.
    run = tool(common + QStringList{u"--dosya"_s, second});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, u"0 kayıt oluşturuldu, 2 kayıt güncellendi.\n"_s);
    EXPECT_EQ(rows(u"select stok_grup_id || '|' || stok_kodu || '|' || stok_adi || '|' ||"
                   " cast(satis_fiyat as varchar(30)) from stok order by id"_s),
              (QStringList{u"7|TD-1|Vida|1.500000"_s, u"7|TD-2|Somun|0.750000"_s}));
}

// No code check is used here. Row 17's 'abc' in column 11 (K) fails the run, and no card from rows
// 1 to 16 remains: the import writes all or nothing.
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

// Accounts go into group Bayiler (id 8), with column 2 as TELEFON_1.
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

    // STOK_KODU is not an account field. Mistakes in the call exit with 2, while the failed import
    // below exits with 1.
    run = tool({u"cari-aktar"_s, installation(), u"--firma"_s, u"DEPO"_s, u"--dosya"_s, file,
                u"--ilk"_s, u"1"_s, u"--son"_s, u"2"_s, u"--kolon"_s, u"STOK_KODU=1"_s});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.startsWith(u"Hata: Bilinmeyen alan: STOK_KODU=1"_s))
        << run.err.toStdString();
    // An unknown group name stops the stock import before anything is written.
    run = tool({u"stok-aktar"_s, installation(), u"--firma"_s, u"DEPO"_s, u"--dosya"_s, file,
                u"--ilk"_s, u"1"_s, u"--son"_s, u"2"_s, u"--grup"_s, u"Yok"_s, u"--kolon"_s,
                u"STOK_KODU=1"_s});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, u"Hata: \"Yok\" adlı grup bulunamadı.\n"_s);
    EXPECT_EQ(rows(u"select count(*) from stok"_s), QStringList{u"0"_s});
}

// A letter whose bytes the reader's 64 KiB pieces cut in two is read whole: every row of
// a UTF-8 .csv over 64 KiB is imported, the letter at the cut as it was written.
TEST_F(ImportToolTest, LetterCutByTheReadersPiecesImportsWhole) {
    // Pieces end after byte 65535. A two-byte Ü at 65535, or a three-byte € at 65534 or 65535,
    // straddles that edge. Ü at 65534 ends just before it, and at 65536 starts the next piece.
    const struct {
        const char* letter; // two bytes (Ü) or three (€)
        qint64 offset;      // of its first byte; pieces end after 65536 bytes
    } cases[] = {{"Ü", 65534}, {"Ü", 65535}, {"Ü", 65536}, {"€", 65534}, {"€", 65535}};
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.letter) + " at " + std::to_string(each.offset));
        // Cleared for each case, so the created count starts at zero every time.
        execute(u"delete from stok"_s);
        QByteArray bytes;
        int rowCount = 0;
        // Adds 14-byte filler rows while more than 150 bytes would remain between their end and
        // the letter after "HEDEF;". The x padding therefore stays under 151 and fills the exact
        // gap, which the assertion below checks.
        while (each.offset - bytes.size() - 6 > 150)
            bytes += u"K%1;dolgu\r\n"_s.arg(++rowCount, 5, 10, QChar(u'0')).toLatin1();
        const qsizetype pad = each.offset - bytes.size() - 6;
        const QString name = QString(pad, u'x') + QString::fromUtf8(each.letter) + u"SON"_s;
        bytes += "HEDEF;";
        ASSERT_EQ(bytes.size() + pad, each.offset);
        bytes += name.toUtf8() + "\r\n";
        ++rowCount;
        // Ten rows with non-ASCII letters follow, so decoding is also checked after the cut.
        for (int i = 0; i < 10; ++i)
            bytes += u"S%1;Ürün Şİ\r\n"_s.arg(++rowCount).toUtf8();
        // One file is reused for every case; Truncate clears the previous contents.
        const QString file = m_folder.filePath(u"parca.csv"_s);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        const ToolRun run =
            tool({u"stok-aktar"_s, installation(), u"--firma"_s, u"DEPO"_s, u"--dosya"_s, file,
                  u"--ilk"_s, u"1"_s, u"--son"_s, QString::number(rowCount), u"--kolon"_s,
                  u"STOK_KODU=1"_s, u"--kolon"_s, u"STOK_ADI=2"_s});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // No code check is used, so every row, filler included, is created.
        EXPECT_EQ(run.out, u"%1 kayıt oluşturuldu, 0 kayıt güncellendi.\n"_s.arg(rowCount));
        EXPECT_EQ(rows(u"select stok_adi from stok where stok_kodu = 'HEDEF'"_s),
                  QStringList{name});
        EXPECT_EQ(rows(u"select stok_adi from stok where stok_kodu = 'S%1'"_s.arg(rowCount)),
                  QStringList{u"Ürün Şİ"_s});
    }
}

// Workbooks small on disk that ask for gigabytes, cells beyond what a workbook holds,
// damaged XML and codes with control characters: the import stops with a Turkish
// message naming the row and column (the XML reader's own English never shows), writes
// nothing, and quotes no cell at length.
struct HostileWorkbook {
    const char* description;
    const char* name; // the file's name; the script below writes it by that name
    const char* message;
};

// Lets the test framework print a parameter by its description.
void PrintTo(const HostileWorkbook& w, std::ostream* out) {
    *out << w.description;
}

class HostileWorkbookTest : public ImportToolTest,
                            public ::testing::WithParamInterface<HostileWorkbook> {};

// Takes the file's path as its only argument and branches on the base name. xlsx() writes a
// minimal package with one sheet and, optionally, shared strings. ods() stores mimetype
// uncompressed ahead of content.xml, whose DOCTYPE declares an entity from outside the file. A
// name matching no branch writes nothing.
const char16_t* const hostileWorkbooks = uR"(
import sys, zipfile, os
path, name = sys.argv[1], os.path.basename(sys.argv[1])
main = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
rel = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
def xlsx(sheet_data, shared=None):
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('[Content_Types].xml', '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>')
        z.writestr('xl/workbook.xml', f'<workbook xmlns="{main}" xmlns:r="{rel}"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>')
        rels = f'<Relationship Id="rId1" Type="{rel}/worksheet" Target="worksheets/sheet1.xml"/>'
        if shared is not None:
            rels += f'<Relationship Id="rId2" Type="{rel}/sharedStrings" Target="sharedStrings.xml"/>'
            z.writestr('xl/sharedStrings.xml', f'<sst xmlns="{main}">{shared}</sst>')
        z.writestr('xl/_rels/workbook.xml.rels', f'<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">{rels}</Relationships>')
        z.writestr('xl/worksheets/sheet1.xml', f'<worksheet xmlns="{main}"><sheetData>{sheet_data}</sheetData></worksheet>')
def ods(rows):
    content = ('<!DOCTYPE office:document-content [<!ENTITY dis SYSTEM "file:///etc/hostname">]>'
           '<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
               'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
               'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet>'
               '<table:table table:name="S">' + rows + '</table:table></office:spreadsheet></office:body></office:document-content>')
    with zipfile.ZipFile(path, 'w') as z:
        z.writestr('mimetype', 'application/vnd.oasis.opendocument.spreadsheet', compress_type=zipfile.ZIP_STORED)
        z.writestr('content.xml', content, compress_type=zipfile.ZIP_DEFLATED)
def cell(text):
    return f'<table:table-cell office:value-type="string"><text:p>{text}</text:p></table:table-cell>'
def inline(ref, text):
    return f'<c r="{ref}" t="inlineStr"><is><t>{text}</t></is></c>'
first = '<row r="1">' + inline('A1', 'K1') + inline('B1', 'Ad') + '</row>'
if name == 'bosluk.ods':
    ods('<table:table-row>' + cell('a<text:s text:c="1000000000"/>') + '</table:table-row>')
elif name == 'adres.xlsx':
    xlsx('<row r="1"><c r="ZZZZZZ1"><v>1</v></c></row>')
elif name == 'satir.xlsx':
    xlsx(first + '<row r="2000000">' + inline('A2000000', 'K2') + '</row>')
elif name == 'dev-hucre.xlsx':
    xlsx('<row r="1">' + inline('A1', 'a' * (8 << 20)) + '</row>')
elif name == 'uzun-hucre.xlsx':
    xlsx(first + '<row r="2">' + inline('A2', 'K2') + inline('B2', 'b' * 40000) + '</row>')
elif name == 'uzun-paylasilan.xlsx':
    xlsx('<row r="1"><c r="A1" t="s"><v>0</v></c></row>', '<si><t>' + 'c' * 40000 + '</t></si>')
elif name == 'bosluklar.xlsx':
    xlsx(first + ' ' * (64 << 20) + '<row r="2">' + inline('A2', 'K2') + '</row>')
elif name == 'bozuk.ods':
    ods('<table:table-row>' + cell('K1') + '</table:table-cell></table:table-row>')
elif name == 'kod-sekme.ods':
    ods('<table:table-row>' + cell('K<text:tab/>1') + cell('Ad') + '</table:table-row>')
elif name == 'uzun-satir.csv':
    open(path, 'wb').write(b'K1;' + b'a' * (1 << 20) + b'\r\n')
elif name == 'cok-kolon.csv':
    open(path, 'wb').write(b'K1' + b';x' * 20000 + b'\r\n')
elif name == 'nul.csv':
    open(path, 'wb').write(b'K\x001;Ad\r\n')
elif name == 'klasor':
    os.mkdir(path)
)";

// Each case asks for rows 1 to 3 with code and name columns. The error must be the Turkish
// fragment, stay under 600 characters so no cell is quoted at length, and carry none of the XML
// reader's English words.
TEST_P(HostileWorkbookTest, StopsWithTheCellNamedAndWritesNothing) {
    const QString file = m_folder.filePath(QString::fromLatin1(GetParam().name));
    importtest::runPython(QString::fromUtf16(hostileWorkbooks), {file});
    const ToolRun run = tool({u"stok-aktar"_s, installation(), u"--firma"_s, u"DEPO"_s,
                              u"--dosya"_s, file, u"--ilk"_s, u"1"_s, u"--son"_s, u"3"_s,
                              u"--kolon"_s, u"STOK_KODU=1"_s, u"--kolon"_s, u"STOK_ADI=2"_s});
    EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(GetParam().message))) << run.err.toStdString();
    EXPECT_LT(run.err.size(), 600) << run.err.toStdString();
    for (const QString& english : {u"tag"_s, u"mismatch"_s, u"Unexpected"_s, u"Premature"_s})
        EXPECT_FALSE(run.err.contains(english)) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(rows(u"select count(*) from stok"_s), QStringList{u"0"_s});
}

// The limits in the messages are the spreadsheet sheet limits: 32767 characters a cell, 1048576
// rows, and 16384 columns, the last being XFD. The 1048576-byte cap on one XML text or tag is the
// reader's own.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileWorkbookTest,
    ::testing::Values(
        HostileWorkbook{"ods blanks a billion long", "bosluk.ods",
                        "Satır 1, Kolon 1 (A): hücrenin metni 32767 karakterden uzun."},
        HostileWorkbook{"xlsx cell past the last column", "adres.xlsx",
                        "Satır 1: hücre adresi 'ZZZZZZ1' sayfanın dışında"},
        HostileWorkbook{"xlsx row past the last row", "satir.xlsx",
                        "Satır 2: satır numarası 2000000, bir sayfada en çok 1048576 satır olur."},
        HostileWorkbook{"xlsx cell of 8 MB", "dev-hucre.xlsx",
                        "Satır 1, Kolon 1 (A): xl/worksheets/sheet1.xml: bir metin ya da etiket "
                        "1048576 baytı aşıyor."},
        HostileWorkbook{"xlsx cell of 40 000 characters", "uzun-hucre.xlsx",
                        "Satır 2, Kolon 2 (B): hücrenin metni 32767 karakterden uzun."},
        HostileWorkbook{"xlsx shared text of 40 000 characters", "uzun-paylasilan.xlsx",
                        "1 sıradaki paylaşılan metin 32767 karakterden uzun."},
        HostileWorkbook{"xlsx with 64 MB of blanks", "bosluklar.xlsx",
                        "1. satırdan sonra: xl/worksheets/sheet1.xml: bir metin ya da etiket "
                        "1048576 baytı aşıyor."},
        HostileWorkbook{"ods whose tags do not match", "bozuk.ods",
                        "content.xml: XML yapısı bozuk"},
        HostileWorkbook{"ods code with a tab", "kod-sekme.ods",
                        "Satır 1, Kolon 1 (A): STOK_KODU alanı bir kod, kontrol karakteri "
                        "(U+0009) taşıyamaz."},
        HostileWorkbook{"csv line of a megabyte", "uzun-satir.csv",
                        "Satır 1, Kolon 2 (B): hücrenin metni 32767 karakterden uzun."},
        HostileWorkbook{"csv with 20 000 values a row", "cok-kolon.csv",
                        "Satır 1, Kolon 16384 (XFD): satırda 16384 kolondan fazla değer var."},
        HostileWorkbook{"csv code with NUL", "nul.csv",
                        "Satır 1, Kolon 1 (A): STOK_KODU alanı bir kod, kontrol karakteri "
                        "(U+0000) taşıyamaz."},
        HostileWorkbook{"a folder", "klasor", "bir klasör, dosya değil"}));

// Cells the file holds whose value cannot be read - a formula saved without its result, a
// date that is no date, an entity from outside the file - are imported as empty, and the
// completion message counts and names them.
TEST_F(ImportToolTest, CellsReadAsEmptyAreCountedInTheMessage) {
    // The script receives both paths, the xlsx as its first argument and the ods as its second.
    // Row 4 of the xlsx holds an ordinary name, showing that readable cells are still taken.
    const QString xlsx = m_folder.filePath(u"bos.xlsx"_s);
    const QString ods = m_folder.filePath(u"bos.ods"_s);
    importtest::runPython(uR"(
import sys, zipfile
main = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
rel = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
def inline(ref, text):
    return f'<c r="{ref}" t="inlineStr"><is><t>{text}</t></is></c>'
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('xl/workbook.xml', f'<workbook xmlns="{main}" xmlns:r="{rel}"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>')
    z.writestr('xl/_rels/workbook.xml.rels', f'<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="{rel}/worksheet" Target="worksheets/sheet1.xml"/></Relationships>')
    z.writestr('xl/worksheets/sheet1.xml', '<!DOCTYPE worksheet [<!ENTITY dis SYSTEM "file:///etc/hostname">]>'
        f'<worksheet xmlns="{main}"><sheetData>'
        '<row r="1">' + inline('A1', 'K1') + '<c r="B1"><f>SUM(C1:C9)</f></c></row>'
        '<row r="2">' + inline('A2', 'K2') + '<c r="B2" t="d"><v>2024-13-45</v></c></row>'
        '<row r="3">' + inline('A3', 'K3') + '<c r="B3" t="str"><v>&dis;</v></c></row>'
        '<row r="4">' + inline('A4', 'K4') + inline('B4', 'Dört') + '</row>'
        '</sheetData></worksheet>')
content = ('<!DOCTYPE office:document-content [<!ENTITY dis SYSTEM "file:///etc/hostname">]>'
           '<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
           'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
           'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet>'
           '<table:table table:name="S">'
           '<table:table-row><table:table-cell office:value-type="string"><text:p>K1</text:p></table:table-cell>'
           '<table:table-cell table:formula="of:=[.C1]*2"/></table:table-row>'
           '<table:table-row><table:table-cell office:value-type="string"><text:p>K2</text:p></table:table-cell>'
           '<table:table-cell office:value-type="date" office:date-value="yarın"><text:p>yarın</text:p></table:table-cell></table:table-row>'
           '<table:table-row><table:table-cell office:value-type="string"><text:p>K3</text:p></table:table-cell>'
           '<table:table-cell office:value-type="string"><text:p>&dis;</text:p></table:table-cell></table:table-row>'
           '</table:table></office:spreadsheet></office:body></office:document-content>')
with zipfile.ZipFile(sys.argv[2], 'w') as z:
    z.writestr('mimetype', 'application/vnd.oasis.opendocument.spreadsheet', compress_type=zipfile.ZIP_STORED)
    z.writestr('content.xml', content, compress_type=zipfile.ZIP_DEFLATED)
)"_s,
                          {xlsx, ods});
    // Code in column 1 and name in column 2, read from row 1 to last.
    const auto run = [&](const QString& file, int last) {
        return tool({u"stok-aktar"_s, installation(), u"--firma"_s, u"DEPO"_s, u"--dosya"_s, file,
                     u"--ilk"_s, u"1"_s, u"--son"_s, QString::number(last), u"--kolon"_s,
                     u"STOK_KODU=1"_s, u"--kolon"_s, u"STOK_ADI=2"_s});
    };
    ToolRun result = run(xlsx, 4);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The three unreadable cells become null names, which is why the query below shows '-'. The
    // message lists each cell with its reason.
    EXPECT_EQ(result.out, u"4 kayıt oluşturuldu, 0 kayıt güncellendi.\n3 hücre boş okundu: B1 "
                          u"(formülün hesaplanmış değeri yok), B2 (geçersiz tarih), B3 (açılmayan "
                          u"bir XML varlığı).\n"_s);
    EXPECT_EQ(rows(u"select coalesce(stok_adi, '-') from stok order by id"_s),
              (QStringList{u"-"_s, u"-"_s, u"-"_s, u"Dört"_s}));
    result = run(ods, 3);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, u"3 kayıt oluşturuldu, 0 kayıt güncellendi.\n3 hücre boş okundu: B1 "
                          u"(formülün hesaplanmış değeri yok), B2 (geçersiz tarih), B3 (açılmayan "
                          u"bir XML varlığı).\n"_s);
}

// Two desks import overlapping price lists through the server at the same moment. Each
// import checks codes; the two must never both create a card of a shared code, whichever
// comes first. One that meets the other running is refused whole and succeeds when run again.
TEST_F(ImportToolTest, TwoImportsAtOnceThroughTheServerMakeNoCodeTwice) {
    // Each list holds 6000 codes: the first covers 1 to 6000, the second 3001 to 9000, so 3000
    // codes overlap. Whatever the order, 9000 distinct codes must result, and no code may appear
    // twice.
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
    // Records which run, if any, was refused with the busy message; at most one may be.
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
        // Rerunning the refused list creates its 3000 new codes and updates the 3000 shared ones.
        const ToolRun again = tool(stockImport(files[refused], rowsEach));
        EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
        EXPECT_EQ(again.out, u"%1 kayıt oluşturuldu, %1 kayıt güncellendi.\n"_s.arg(rowsEach / 2));
    }
    EXPECT_EQ(rows(u"select count(*) from stok"_s), QStringList{QString::number(rowsEach / 2 * 3)});
}

// While another desk's import holds the company's import lock, the tool's stock and account
// imports are refused with the same words and write nothing; once it is done they run.
TEST_F(ImportToolTest, ImportsWaitForTheImportRunningOnAnotherDesk) {
    // Another connection takes the import lock inside an open transaction. While it stays open,
    // each import is refused and writes nothing. Commit releases the lock, and the inner block
    // closes that connection before the rerun.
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
    // Dropping the lock table reproduces an earlier file. After the import, the table exists again
    // and holds one row.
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
