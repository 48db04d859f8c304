/*
 * Grid export is checked by writing .xlsx files and reading them back with a Python script that
 * uses openpyxl, so every cell is compared as its value, its spreadsheet type and its number
 * format. The tests cover which columns and rows are written and in what order, a column computed
 * on screen, the mapping from screen number formats to spreadsheet formats, and the save dialog.
 * Failures to write surface in two ways: exportGrid throws db::Error, while exportGridWithDialog
 * shows one error message.
 */
#include "ui/grid_export.h"

#include "db/decimal.h"
#include "db/error.h"
#include "grid_test_fixture.h"
#include "support/temp_databases.h"
#include "ui/grid_row_model.h"
#include "ui/modal_runner.h"

#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Reads a workbook back with a spreadsheet reader of its own (Python's openpyxl): every
// cell as [value, Python type, number format], dates as ISO text.
const char* const readerScript = R"(
import datetime, json, sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).active
rows = []
for row in sheet.iter_rows():
    cells = []
    for cell in row:
        value = cell.value
        if isinstance(value, (datetime.datetime, datetime.date, datetime.time)):
            value = value.isoformat()
        cells.append([value, type(cell.value).__name__, cell.number_format])
    rows.append(cells)
print(json.dumps({"rows": rows, "columns": sheet.max_column}))
)";

// Tries the system interpreter, then whatever python3 is on the path, returning the first that
// imports openpyxl within 30 seconds, or an empty string.
QString pythonWithReader() {
    for (const QString& candidate : {u"/usr/bin/python3"_s, u"python3"_s}) {
        QProcess probe;
        probe.start(candidate, {u"-c"_s, u"import openpyxl"_s});
        if (probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit &&
            probe.exitCode() == 0)
            return candidate;
    }
    return {};
}

// Without a usable interpreter the test fails but still gets an empty object, so the lookups that
// follow return empty values.
QJsonObject readBack(const QString& path) {
    const QString python = pythonWithReader();
    EXPECT_FALSE(python.isEmpty())
        << "python3 with openpyxl is needed (scripts/install-deps.sh: python3-openpyxl)";
    if (python.isEmpty())
        return {};
    QProcess reader;
    reader.start(python, {u"-c"_s, QString::fromUtf8(readerScript), path});
    EXPECT_TRUE(reader.waitForFinished(60000));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    // The script prints one JSON object with the rows and the column count.
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

// One cell as "value|type|format", the value as JSON writes it.
QString cell(const QJsonObject& sheet, int row, int column) {
    // Worked example: [1234.5, "float", "#,##0.00"] gives 1234.5|float|#,##0.00; a whole number
    // such as 10 prints without a decimal point under 'g', and a null value prints as a dash.
    const QJsonArray cells = sheet[u"rows"_s].toArray()[row].toArray()[column].toArray();
    const QJsonValue value = cells[0];
    QString text;
    if (value.isDouble())
        text = QString::number(value.toDouble(), 'g', 15);
    else if (value.isNull())
        text = u"-"_s;
    else
        text = value.toString();
    return text + u'|' + cells[1].toString() + u'|' + cells[2].toString();
}

class GridExportTest : public gridtest::GridFixture {
protected:
    QString path(const QString& name) const { return folder.filePath(name); }
    test::TempFolder folder;
};

TEST_F(GridExportTest, WritesTheVisibleColumnsAsShownWithNativeCellTypes) {
    showGrid();
    // Hiding KOD and moving TARIH to the left band leaves five columns with TARIH first.
    grid->setColumnVisible(grid->columnIndex(u"KOD"_s), false);
    grid->setColumnBand(grid->columnIndex(u"TARIH"_s), ui::GridBand::Left);
    const QString file = path(u"liste.xlsx"_s);
    ui::exportGrid(*grid, file);
    const QJsonObject sheet = readBack(file);
    // Header: the captions of the visible columns, left to right; "Kod" is hidden.
    ASSERT_EQ(sheet[u"columns"_s].toInt(), 5);
    const QStringList header = {cell(sheet, 0, 0), cell(sheet, 0, 1), cell(sheet, 0, 2),
                                cell(sheet, 0, 3), cell(sheet, 0, 4)};
    EXPECT_EQ(header, (QStringList{u"TARIH|str|General"_s, u"Ürün Adı|str|General"_s,
                                   u"Fiyat|str|General"_s, u"Depo|str|General"_s,
                                   u"Miktar|str|General"_s}));
    // Row of "Kalem": a date, text, a number in the money format, the warehouse's name,
    // a quantity in the quantity format.
    EXPECT_EQ(cell(sheet, 1, 0), u"2024-12-31T00:00:00|datetime|dd.mm.yyyy"_s);
    EXPECT_EQ(cell(sheet, 1, 1), u"Kalem|str|General"_s);
    EXPECT_EQ(cell(sheet, 1, 2), u"1234.5|float|#,##0.00"_s);
    EXPECT_EQ(cell(sheet, 1, 3), u"Merkez|str|General"_s);
    EXPECT_EQ(cell(sheet, 1, 4), u"10|int|#,##0"_s);
    // Exact decimals, negative numbers, Turkish letters, empty cells.
    EXPECT_EQ(cell(sheet, 2, 4), u"3.5|float|#,##0"_s);
    EXPECT_EQ(cell(sheet, 3, 1), u"İSTANBUL Silgisi|str|General"_s);
    EXPECT_EQ(cell(sheet, 4, 2), u"-7.25|float|#,##0.00"_s);
    // Empty cells are written with no value, which the script reports as NoneType.
    EXPECT_EQ(cell(sheet, 4, 3), u"-|NoneType|General"_s);
    EXPECT_EQ(cell(sheet, 5, 2), u"-|NoneType|General"_s);
    EXPECT_EQ(sheet[u"rows"_s].toArray().size(), 6);
}

TEST_F(GridExportTest, AColumnTheScreenWorksOutIsShownSortedAndWrittenAsItsValue) {
    // Twice the quantity: a figure no field of the rows holds, with a tooltip of its own.
    std::vector<ui::GridColumn> columns = standardColumns();
    ui::GridColumn twice;
    twice.field = u"IKI_KATI"_s;
    twice.caption = u"İki Katı"_s;
    twice.numberFormat = &quantity;
    // Doubles MIKTAR of the given row for Qt::EditRole, returns the tooltip text for
    // Qt::ToolTipRole and nothing otherwise; a NULL quantity gives an empty cell. A quantity of 10
    // shows as 20.
    twice.cellData = [this](int row, int role) -> QVariant {
        const QVariant miktar = products.value(row, products.fieldIndex(u"MIKTAR"_s));
        if (miktar.isNull())
            return {};
        const db::Decimal value = miktar.value<db::Decimal>();
        if (role == Qt::EditRole)
            return QVariant::fromValue(value + value);
        if (role == Qt::ToolTipRole)
            return u"Miktarın iki katı"_s;
        return {};
    };
    columns.push_back(twice);
    showGrid(columns);
    const int column = grid->columnIndex(u"IKI_KATI"_s);
    EXPECT_EQ(grid->displayText(0, u"IKI_KATI"_s).trimmed(), u"20"_s);
    EXPECT_EQ(grid->rowModel().index(1, column).data(Qt::ToolTipRole).toString(),
              u"Miktarın iki katı"_s);
    // Sorting descending on the computed values puts İSTANBUL Silgisi first, the row whose doubled
    // quantity is 200 in the written file.
    grid->sortByColumn(u"IKI_KATI"_s, Qt::DescendingOrder);
    EXPECT_EQ(grid->displayText(0, u"AD"_s), u"İSTANBUL Silgisi"_s);

    const QString file = path(u"hesaplanan.xlsx"_s);
    ui::exportGrid(*grid, file);
    const QJsonObject sheet = readBack(file);
    // The computed column's position is found by its header caption rather than assumed.
    int written = -1;
    for (int i = 0; i < sheet[u"columns"_s].toInt() && written < 0; ++i)
        if (cell(sheet, 0, i) == u"İki Katı|str|General"_s)
            written = i;
    ASSERT_GE(written, 0);
    EXPECT_EQ(cell(sheet, 1, written), u"200|int|#,##0"_s);
    EXPECT_EQ(cell(sheet, 2, written), u"20|int|#,##0"_s);
}

TEST_F(GridExportTest, WritesEveryRowAsFilteredSortedAndWithGroupsExpanded) {
    // 450 more rows are added and not all fetched yet; the export still writes every row,
    // reporting 455 done of 455 at its last progress call, and the sheet holds 456 rows with the
    // header.
    addProducts(450);
    showGrid();
    ASSERT_FALSE(products.allFetched());
    const QString all = path(u"hepsi.xlsx"_s);
    int lastDone = 0;
    int lastTotal = 0;
    ui::exportGrid(*grid, all, [&](int done, int total) {
        lastDone = done;
        lastTotal = total;
    });
    EXPECT_EQ(lastDone, 455);
    EXPECT_EQ(lastTotal, 455);
    EXPECT_EQ(readBack(all)[u"rows"_s].toArray().size(), 456);

    grid->setFilterText(u"AD"_s, u"a"_s); // Kalem, Defter? no: Kalem, Çanta, Kağıt, İSTANBUL
    grid->sortByColumn(u"AD"_s, Qt::AscendingOrder);
    grid->groupByColumn(u"DEPO_ID"_s); // collapsed on the screen, written out in full
    const QString grouped = path(u"gruplu.xlsx"_s);
    ui::exportGrid(*grid, grouped);
    const QJsonObject sheet = readBack(grouped);
    // For each data row, a dash in column 1 marks a group header whose text is taken from column
    // 0; other rows give their AD value. Groups come as (Boş), Merkez, Şube, each with its row
    // count, and the names are sorted within them.
    QStringList lines;
    for (int row = 1; row < sheet[u"rows"_s].toArray().size(); ++row)
        lines.append(cell(sheet, row, 1).section(u'|', 0, 0) == u"-"_s
                         ? cell(sheet, row, 0).section(u'|', 0, 0)
                         : cell(sheet, row, 1).section(u'|', 0, 0));
    EXPECT_EQ(lines,
              (QStringList{u"Depo : (Boş) (1)"_s, u"Çanta"_s, u"Depo : Merkez (2)"_s,
                           u"İSTANBUL Silgisi"_s, u"Kalem"_s, u"Depo : Şube (1)"_s, u"Kağıt"_s}));
}

TEST_F(GridExportTest, SpreadsheetFormatsFollowTheScreensNumberFormats) {
    // Thousand separators written as ,0 become #,##0; the negative section and leading text such
    // as Satır: or a quoted Toplam: are dropped; an empty format stays empty.
    const struct {
        const char16_t* shown;
        const char16_t* spreadsheet;
    } cases[] = {
        {u",0 ;-,0 ", u"#,##0"},
        {u",0.00 ;-,0.00 ", u"#,##0.00"},
        {u",0.000000 ;-,0.000000 ", u"#,##0.000000"},
        {u"0.0#", u"0.0#"},
        {u"Satır: ,0", u"#,##0"},
        {u"\"Toplam: \"#,##0.00", u"#,##0.00"},
        {u"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::spreadsheetNumberFormat(QString::fromUtf16(c.shown)),
                  QString::fromUtf16(c.spreadsheet))
            << QString::fromUtf16(c.shown).toStdString();
    // A money format limited to four decimals maps to four zero places.
    data::NumberFormat format(data::NumberFormat::moneyMaxDecimals, 4);
    EXPECT_EQ(ui::spreadsheetNumberFormat(format.displayFormat()), u"#,##0.0000"_s);
}

TEST_F(GridExportTest, TheSaveDialogOffersExcelFilesAndDoesNotAskBeforeReplacing) {
    showGrid();
    const QString existing = path(u"rapor.xlsx"_s);
    {
        QFile old(existing);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    bool asked = false;
    // Checks the dialog's filter, suffix, overwrite option and save mode, then switches to Qt's
    // own dialog so its file name field can be found and typed into.
    ui::ScopedModalHandler handler([&](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        asked = true;
        EXPECT_EQ(files.nameFilters(), QStringList{u"Microsoft Excel Belgesi (*.xlsx)"_s});
        EXPECT_EQ(files.defaultSuffix(), u"xlsx"_s);
        EXPECT_TRUE(files.testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(files.acceptMode(), QFileDialog::AcceptSave);
        files.setOption(QFileDialog::DontUseNativeDialog);
        files.setDirectory(folder.path());
        files.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&files));
        auto* name = files.findChild<QLineEdit*>(u"fileNameEdit"_s);
        EXPECT_NE(name, nullptr);
        if (!name)
            return int(QDialog::Rejected);
        name->setFocus();
        name->clear();
        QTest::keyClicks(name, u"rapor"_s); // the suffix comes from the dialog
        QTest::keyClick(name, Qt::Key_Return);
        // Return accepts the dialog, so result() gives what exec would have returned.
        return files.result();
    });
    ui::exportGridWithDialog(*grid, window.get());
    EXPECT_TRUE(asked);
    // The old three-byte file is replaced by a readable workbook without any confirmation or
    // message.
    EXPECT_EQ(cell(readBack(existing), 1, 1), u"Kalem|str|General"_s);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(GridExportTest, CancellingTheDialogWritesNothing) {
    showGrid();
    ui::ScopedModalHandler handler([](QDialog&) { return int(QDialog::Rejected); });
    ui::exportGridWithDialog(*grid, window.get());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(GridExportTest, AFileThatCannotBeWrittenIsReportedInTheErrorBox) {
    showGrid();
    const QString blocked = path(u"klasor.xlsx"_s); // a folder where the file should go
    ASSERT_TRUE(QDir().mkpath(blocked));
    // A directory in the file's place makes exportGrid throw; a path through missing folders
    // throws an error whose message carries the text checked below.
    EXPECT_THROW(ui::exportGrid(*grid, blocked), db::Error);
    const QString nowhere = path(u"yok/olmayan/liste.xlsx"_s);
    try {
        ui::exportGrid(*grid, nowhere);
        ADD_FAILURE() << "no error";
    } catch (const db::Error& error) {
        EXPECT_TRUE(error.message().contains(u"dosyası yazılamadı"_s))
            << error.message().toStdString();
    }

    // The handler selects the blocked path and accepts without showing the dialog, so the export
    // fails inside exportGridWithDialog, which reports it as a single error message instead of
    // throwing.
    ui::ScopedModalHandler handler([&](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        files.setOption(QFileDialog::DontUseNativeDialog);
        files.selectFile(blocked);
        return int(QDialog::Accepted);
    });
    ui::exportGridWithDialog(*grid, window.get());
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].icon, data::MessageIcon::Error);
    EXPECT_TRUE(messages.messages()[0].text.contains(u"dosyası yazılamadı"_s));
}

} // namespace
