/*
 * Checks what import::Workbook reads from the first sheet of each format. Those formats are .xlsx
 * written by openpyxl and by libxlsxwriter, kept .xls fixtures, an .ods built by hand, and .csv
 * files with different separators, encodings and quoting. The tests also check the cell-text
 * helpers that turn numbers, dates and column numbers into text, and the messages given for files
 * that cannot be read. `expectCells` opens a file and compares `cellText` at 1-based positions.
 * `sampleCells` is one table of expected content shared by the openpyxl, .xls and .ods tests, and
 * each test adds the cells only its writer makes.
 */
#include "workbook_files.h"

#include "import/cell_text.h"
#include "import/read_error.h"
#include "import/workbook.h"
#include "support/temp_databases.h"

#include <QFile>
#include <QTextStream>

#include <xlsxwriter.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Lets gtest print a QString as quoted UTF-8 text when an EXPECT_EQ on two QStrings fails.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Row and column are 1-based, as `cellText` takes them: {1, 1} is A1.
struct Expected {
    int row;
    int column;
    QString text;
};

// A ReadError from `open` is not caught here, so an unreadable file fails the calling test.
void expectCells(const QString& fileName, const std::vector<Expected>& cells) {
    const std::unique_ptr<import::Workbook> book = import::Workbook::open(fileName);
    import::Worksheet& sheet = book->firstWorksheet();
    for (const Expected& cell : cells)
        EXPECT_EQ(sheet.cellText(cell.row, cell.column), cell.text)
            << "row " << cell.row << ", column " << cell.column;
}

// Also reads A1 inside the try, so a ReadError raised only when cells are read is caught as well.
// An empty result means nothing was thrown, and the calling EXPECT_EQ then fails visibly.
QString errorOpening(const QString& fileName) {
    try {
        const auto book = import::Workbook::open(fileName);
        book->firstWorksheet().cellText(1, 1);
    } catch (const import::ReadError& error) {
        return error.message();
    }
    return {};
}

// The cells the openpyxl, xlwt and .ods workbooks below hold on their first sheet.
const std::vector<Expected> sampleCells = {
    {1, 1, u"Kod"_s},
    {1, 2, u"Fiyat"_s},
    {2, 1, u"ÇAY-001"_s},
    {2, 2, u"12,5"_s},
    {2, 3, u"8690000000012"_s},
    {2, 4, u"01.05.2024"_s},
    {2, 5, u"Şeker İğne Ğ"_s},
    {3, 1, u"  boşluklu  "_s},
    {3, 2, u""_s}, // empty between two values
    {3, 3, u"-0,25"_s},
    {3, 5, u"7"_s},
    {3, 9, u""_s},  // past the last cell of the row
    {40, 1, u""_s}, // past the last row
};

// Numbers use a decimal comma and never an exponent; 1e20 gives all 21 digits. 0.1 + 0.2 gives
// "0,3" rather than the binary remainder, and -0.0 loses its sign.
TEST(CellText, NumbersAsTheSpreadsheetShowsThem) {
    const struct {
        double value;
        const char16_t* text;
    } cases[] = {
        {12.5, u"12,5"},   {8690000000012.0, u"8690000000012"}, {0.1 + 0.2, u"0,3"},
        {-0.25, u"-0,25"}, {1e20, u"100000000000000000000"},    {1.5e-7, u"0,00000015"},
        {-0.0, u"0"},      {1234567.891, u"1234567,891"},       {100.0, u"100"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(import::numberText(c.value), QString::fromUtf16(c.text)) << c.value;
    // The text overload parses a number in exponent form, so "1.2345E+3" becomes "1234,5". Text
    // that is not a number comes back unchanged.
    EXPECT_EQ(import::numberText(u"1.2345E+3"), u"1234,5"_s);
    EXPECT_EQ(import::numberText(u"abc"), u"abc"_s);
}

// The letters are base 26 with no zero digit: 27 is AA, 52 is AZ, 702 is ZZ and 703 is AAA. 0 and
// negative columns give an empty text.
TEST(CellText, ColumnLetters) {
    const std::pair<int, const char*> cases[] = {{1, "A"},     {3, "C"},   {11, "K"},  {26, "Z"},
                                                 {27, "AA"},   {52, "AZ"}, {53, "BA"}, {702, "ZZ"},
                                                 {703, "AAA"}, {0, ""},    {-1, ""}};
    for (const auto& [column, letters] : cases)
        EXPECT_EQ(import::columnLetters(column), QString::fromLatin1(letters)) << column;
}

// Date and time letters count only outside quotes and brackets. So "\"adet\"", "[Red]" and
// "\"m\"0" are not dates, even though they hold d or m. The bracketed locale prefix and "[h]"
// still are.
TEST(CellText, DateFormatsAreRecognised) {
    for (const char16_t* code : {u"dd.mm.yyyy", u"d/m/yy", u"[$-41F]d mmmm yyyy;@", u"hh:mm",
                                 u"[h]:mm:ss", u"yyyy-mm-dd h:mm:ss"})
        EXPECT_TRUE(import::isDateFormatCode(QStringView(code)))
            << QString::fromUtf16(code).toStdString();
    for (const char16_t* code :
         {u"General", u"0.00", u"#,##0 \"adet\"", u"[Red]0.00", u"0.00E+00", u"\"m\"0", u"@"})
        EXPECT_FALSE(import::isDateFormatCode(QStringView(code)))
            << QString::fromUtf16(code).toStdString();
    // A fraction of a day adds the time: .5 is 12:00:00.
    EXPECT_EQ(import::serialDateText(45413.0, false), u"01.05.2024"_s);
    EXPECT_EQ(import::serialDateText(45413.5, false), u"01.05.2024 12:00:00"_s);
    // With the flag set, serial 43951 gives the same day as 45413 without it. The flag therefore
    // moves the origin of the day count by 1462 days.
    EXPECT_EQ(import::serialDateText(43951.0, true), u"01.05.2024"_s);
}

// The data sheet is inserted at index 0, so it comes first in the book's order. F2/G2 hold
// booleans, H2 a date with a time, and A30 a row far below the rest.
TEST(WorkbookReading, XlsxWrittenByOpenpyxl) {
    test::TempFolder folder;
    const QString file = folder.filePath(u"urunler.xlsx"_s);
    // The data sheet is first in the book's order though it was made second, and a
    // second sheet must not be read.
    importtest::runPython(uR"(
import sys, datetime, openpyxl
book = openpyxl.Workbook()
other = book.active
other.title = 'Diğer'
other['A1'] = 'ikinci sayfa'
sheet = book.create_sheet('Ürünler', 0)
sheet.append(['Kod', 'Fiyat', 'Barkod', 'Tarih', 'Ad'])
sheet.append(['ÇAY-001', 12.5, 8690000000012, datetime.date(2024, 5, 1), 'Şeker İğne Ğ'])
sheet['A3'] = '  boşluklu  '
sheet['C3'] = -0.25
sheet['E3'] = 7
sheet['F2'] = True
sheet['G2'] = False
sheet['H2'] = datetime.datetime(2024, 5, 1, 14, 30, 0)
sheet['D2'].number_format = 'dd.mm.yyyy'
sheet['A30'] = 'uzak satır'
book.save(sys.argv[1])
)"_s,
                          {file});
    // These cells exist only in this workbook: booleans read as the texts below, a date with a
    // time gets its hh:mm:ss, and the skipped row 29 reads as empty.
    std::vector<Expected> cells = sampleCells;
    cells.push_back({2, 6, u"DOĞRU"_s});
    cells.push_back({2, 7, u"YANLIŞ"_s});
    cells.push_back({2, 8, u"01.05.2024 14:30:00"_s});
    cells.push_back({30, 1, u"uzak satır"_s});
    cells.push_back({29, 1, u""_s});
    expectCells(file, cells);
}

TEST(WorkbookReading, XlsxWithFormulaResultsAndInlineStrings) {
    test::TempFolder folder;
    const QByteArray file = folder.filePath(u"formul.xlsx"_s).toLocal8Bit();
    // libxlsxwriter's constant-memory mode writes its texts inline, not shared.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(file.constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Fiyatlar");
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "dd.mm.yyyy");
    worksheet_write_string(sheet, 0, 0, "Kalem", nullptr);
    worksheet_write_number(sheet, 0, 1, 8690000000012.0, nullptr);
    // A formula cell is read as the result saved with it (the last argument), not as the formula.
    worksheet_write_formula_num(sheet, 0, 2, "=B1*2", nullptr, 17380000000024.0);
    worksheet_write_formula_num(sheet, 0, 3, "=1/4", nullptr, 0.25);
    worksheet_write_formula_str(sheet, 0, 4, "=\"A\"&\"B\"", nullptr, "AB");
    lxw_datetime when = {2023, 12, 31, 0, 0, 0};
    worksheet_write_datetime(sheet, 1, 0, &when, date);
    worksheet_write_number(sheet, 1, 2, 3.0, nullptr); // B2 stays empty
    lxw_worksheet* other = workbook_add_worksheet(book, "Boş");
    worksheet_write_string(other, 0, 0, "okunmaz", nullptr);
    // The file exists on disk only after `workbook_close` has written it.
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);

    // B2 stays empty although C2 in the same row has a value.
    expectCells(QString::fromLocal8Bit(file), {{1, 1, u"Kalem"_s},
                                               {1, 2, u"8690000000012"_s},
                                               {1, 3, u"17380000000024"_s},
                                               {1, 4, u"0,25"_s},
                                               {1, 5, u"AB"_s},
                                               {2, 1, u"31.12.2023"_s},
                                               {2, 2, u""_s},
                                               {2, 3, u"3"_s}});
}

TEST(WorkbookReading, XlsKeptAsFixture) {
    std::vector<Expected> cells = sampleCells;
    expectCells(importtest::fixture(u"sample.xls"_s), cells);
}

// Formula cells of an .xls give the result the spreadsheet saved with them, as the other
// formats do; the plain cells beside them read as before.
TEST(WorkbookReading, XlsFormulaCellsGiveTheirSavedResults) {
    // 1500 repeats of a 7-character piece: the fixture's B10 is expected to read as this whole
    // 10500-character text.
    QString longText;
    for (int i = 0; i < 1500; ++i)
        longText += u"Uzun ğ "_s;
    // Saved results keep their kind: a date result reads as a date, booleans as their texts, and
    // an error as its code "#DIV/0!".
    expectCells(importtest::fixture(u"formuller.xls"_s), {{1, 1, u"sayı"_s},
                                                          {1, 2, u"45"_s},
                                                          {2, 2, u"Çay-001"_s},
                                                          {3, 2, u"01.05.2024"_s},
                                                          {4, 2, u"DOĞRU"_s},
                                                          {5, 2, u"YANLIŞ"_s},
                                                          {6, 2, u"#DIV/0!"_s},
                                                          {7, 2, u"2"_s},
                                                          {8, 2, u"4"_s},
                                                          {9, 2, u"6"_s},
                                                          {9, 3, u"3"_s},
                                                          {10, 2, longText},
                                                          {11, 1, u"boş"_s},
                                                          {11, 2, u""_s},
                                                          {12, 2, u"12,5"_s}});
    const auto book = import::Workbook::open(importtest::fixture(u"formuller.xls"_s));
    // Row 9 ends at column C, where C9 holds 3. Row 11 ends at column A, since B11 reads as empty.
    EXPECT_EQ(book->firstWorksheet().lastColumn(9), 3);
    EXPECT_EQ(book->firstWorksheet().lastColumn(11), 1);
}

// The reader takes each cell's `office:value` or `office:date-value`, not its shown text. So
// "12,50" reads as "12,5", "8,69E+12" as the full number, and "01.05.24" as "01.05.2024". `text:s`
// becomes a space, so the `span` joins as "Şeker İğne Ğ".
TEST(WorkbookReading, OdsWrittenByTheTest) {
    test::TempFolder folder;
    const QString file = folder.filePath(u"urunler.ods"_s);
    importtest::runPython(uR"(
import sys, zipfile
content = '''<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2">
<office:body><office:spreadsheet>
<table:table table:name="Ürünler">
<table:table-column table:number-columns-repeated="5"/>
<table:table-row>
 <table:table-cell office:value-type="string"><text:p>Kod</text:p></table:table-cell>
 <table:table-cell office:value-type="string"><text:p>Fiyat</text:p></table:table-cell>
 <table:table-cell table:number-columns-repeated="3"/>
</table:table-row>
<table:table-row>
 <table:table-cell office:value-type="string"><text:p>ÇAY-001</text:p></table:table-cell>
 <table:table-cell office:value-type="float" office:value="12.5"><text:p>12,50</text:p></table:table-cell>
 <table:table-cell table:formula="of:=[.B2]*695200000000.96" office:value-type="float" office:value="8690000000012"><text:p>8,69E+12</text:p></table:table-cell>
 <table:table-cell office:value-type="date" office:date-value="2024-05-01"><text:p>01.05.24</text:p></table:table-cell>
 <table:table-cell office:value-type="string"><text:p>Şeker <text:span>İğne</text:span><text:s/>Ğ</text:p></table:table-cell>
 <table:table-cell office:value-type="boolean" office:boolean-value="true"><text:p>DOĞRU</text:p></table:table-cell>
 <table:table-cell office:value-type="float" office:value="4" table:number-columns-repeated="2"><text:p>4</text:p></table:table-cell>
</table:table-row>
<table:table-row>
 <table:table-cell office:value-type="string"><text:p>  boşluklu  </text:p></table:table-cell>
 <table:table-cell/>
 <table:table-cell office:value-type="float" office:value="-0.25"><text:p>-0,25</text:p></table:table-cell>
 <table:covered-table-cell/>
 <table:table-cell office:value-type="float" office:value="7"><text:p>7</text:p></table:table-cell>
</table:table-row>
<table:table-row table:number-rows-repeated="1048560"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>
<table:table-row><table:table-cell office:value-type="string"><text:p>son</text:p><text:p>satır</text:p></table:table-cell></table:table-row>
</table:table>
<table:table table:name="Diğer"><table:table-row><table:table-cell office:value-type="string"><text:p>ikinci</text:p></table:table-cell></table:table-row></table:table>
</office:spreadsheet></office:body></office:document-content>'''
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    z.writestr('mimetype', 'application/vnd.oasis.opendocument.spreadsheet', compress_type=zipfile.ZIP_STORED)
    z.writestr('content.xml', content, compress_type=zipfile.ZIP_DEFLATED)
)"_s,
                          {file});
    std::vector<Expected> cells = sampleCells;
    cells.push_back({2, 6, u"DOĞRU"_s});
    // One cell with `number-columns-repeated="2"` fills G2 and H2.
    cells.push_back({2, 7, u"4"_s});
    cells.push_back({2, 8, u"4"_s});
    // The covered cell takes up column D, which keeps the 7 in E3.
    cells.push_back({3, 4, u""_s});
    // Rows 4 through 1048563 are the repeated empty row. The two paragraphs of the last row's cell
    // join with "\n".
    cells.push_back({1048564, 1, u"son\nsatır"_s});
    expectCells(file, cells);
}

TEST(WorkbookReading, CsvSeparatorsAndEncodings) {
    test::TempFolder folder;
    // The same two rows in the code page the file is named for; the reader is expected to give the
    // same texts as from the UTF-8 files.
    const QByteArray rows1254 = QByteArray("Kod;Ad\r\n") + "\xC7"
                                                           "AY;\xDE"
                                                           "eker \xDD\xF0ne \xD0\r\n";
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"semicolon-bom.csv", QByteArray("\xEF\xBB\xBFKod;Ad\nÇAY;Şeker İğne Ğ\n")},
        {"comma.csv", QByteArray("Kod,Ad\r\nÇAY,Şeker İğne Ğ\r\n")},
        {"windows1254.csv", rows1254},
    };
    for (const auto& each : files) {
        const QString file = folder.filePath(QString::fromLatin1(each.name));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(each.bytes);
        out.close();
        // Names the file in any failure that follows, since all three files expect the same cells.
        SCOPED_TRACE(each.name);
        expectCells(file, {{1, 1, u"Kod"_s},
                           {1, 2, u"Ad"_s},
                           {2, 1, u"ÇAY"_s},
                           {2, 2, u"Şeker İğne Ğ"_s},
                           {3, 1, u""_s}});
    }
    // Quoted values keep their separators, doubled quotes and line breaks; an empty value
    // in the middle stays in its column.
    const QString quoted = folder.filePath(u"quoted.csv"_s);
    QFile out(quoted);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // A quoted CRLF stays inside its value. Outside quotes, a lone "\r" ends row 2 and "\n" ends
    // row 3.
    out.write("\"A;1\";\"iki \"\"tırnak\"\"\";\"satır\r\nsonu\"\r\nx;;z\rson\n");
    out.close();
    expectCells(quoted, {{1, 1, u"A;1"_s},
                         {1, 2, u"iki \"tırnak\""_s},
                         {1, 3, u"satır\r\nsonu"_s},
                         {2, 1, u"x"_s},
                         {2, 2, u""_s},
                         {2, 3, u"z"_s},
                         {3, 1, u"son"_s}});
}

TEST(WorkbookReading, EarlierRowsReadAgainAndLaterRowsEmpty) {
    test::TempFolder folder;
    const QString file = folder.filePath(u"sira.xlsx"_s);
    // The empty row list writes no cells, so row 2 reads as empty.
    importtest::writeXlsx(file, {{u"a1"_s}, {}, {u"a3"_s}, {u"a4"_s}});
    const auto book = import::Workbook::open(file);
    import::Worksheet& sheet = book->firstWorksheet();
    EXPECT_EQ(sheet.cellText(4, 1), u"a4"_s);
    // Going back to a row read earlier gives its text again.
    EXPECT_EQ(sheet.cellText(1, 1), u"a1"_s); // back to the top
    EXPECT_EQ(sheet.cellText(2, 1), u""_s);
    EXPECT_EQ(sheet.cellText(3, 1), u"a3"_s);
    EXPECT_EQ(sheet.cellText(3, 1), u"a3"_s);
    EXPECT_EQ(sheet.cellText(100, 1), u""_s);
    EXPECT_EQ(sheet.cellText(101, 1), u""_s);
    // Row 0 is outside the 1-based range and reads as empty, without an error.
    EXPECT_EQ(sheet.cellText(0, 1), u""_s);
}

TEST(WorkbookReading, FilesThatAreNoWorkbookNameFileAndCause) {
    test::TempFolder folder;
    // Uses EXPECT because the lambda returns a value, which an ASSERT cannot. `out` closes when
    // the lambda returns, so the bytes are on disk before they are read.
    const auto write = [&](const char* name, const QByteArray& bytes) {
        const QString file = folder.filePath(QString::fromLatin1(name));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return file;
    };
    const QString missing = folder.filePath(u"yok.xlsx"_s);
    EXPECT_EQ(errorOpening(missing), u"'%1' dosyası bulunamadı."_s.arg(missing));

    // The .xlsx name leads the reader to look at the content, and the content's start decides the
    // message.
    const QString text = write("not.xlsx", "bu bir metin");
    EXPECT_EQ(
        errorOpening(text),
        u"'%1' dosyası bozuk, okunamadı: dosyanın başı bir xlsx dosyasına uymuyor."_s.arg(text));
    // A name that is not one of the four workbook types gets the message that lists those types.
    const QString picture = write("resim.png", "\x89PNG\r\n\x1a\n....");
    EXPECT_EQ(errorOpening(picture),
              u"'%1' bir çalışma kitabı değil: .xlsx, .xls, .ods ya da .csv dosyası seçiniz."_s.arg(
                  picture));

    // A workbook cut short: its archive cannot be read to the end.
    const QString whole = folder.filePath(u"tam.xlsx"_s);
    importtest::writeXlsx(whole, {{u"a"_s, u"1"_s}});
    QFile source(whole);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    // Half of a valid archive. Only the start of the message is fixed; the cause after the colon
    // is not checked.
    const QString cut = write("kesik.xlsx", bytes.left(bytes.size() / 2));
    EXPECT_TRUE(errorOpening(cut).startsWith(u"'%1' dosyası bozuk, okunamadı: "_s.arg(cut)))
        << errorOpening(cut).toStdString();

    // Expected to be reported as a corrupt file rather than as something that is not a workbook.
    const QString brokenXls =
        write("bozuk.xls", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") + QByteArray(600, '\0'));
    EXPECT_TRUE(
        errorOpening(brokenXls).startsWith(u"'%1' dosyası bozuk, okunamadı: "_s.arg(brokenXls)))
        << errorOpening(brokenXls).toStdString();
}

} // namespace
