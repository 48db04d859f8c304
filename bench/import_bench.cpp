// Measures the spreadsheet imports:
//  1. reading a 100 000-row workbook of 20 columns cell by cell, in rows per second, for
//     .xlsx, .ods and .csv (and .xls, at most 65 535 rows, when python3-xlwt can write one);
//  2. the stock card import of a 10 000-row .xlsx with every column mapped and the code
//     check on, into the large company (100 000 cards; half the rows update a card, half
//     make one): limit 5 s;
//  3. the same with 100 000 rows and the progress dialog: limit 60 s;
//  and the process's peak memory (limit 200 MB).
//
// depo-import-bench [DATA_FILE]   the large company; without it a company of 100 000
//                                 cards is generated in a temporary folder. It is copied
//                                 and the copy is written, never the file.

#include "data/schema_scripts.h"
#include "data/test_data.h"
#include "db/connection.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "import/card_import.h"
#include "import/import_screen.h"
#include "import/workbook.h"

#include <xlsxwriter.h>
#include <zip.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int columns = 20;
constexpr int bigRows = 100000;
constexpr int smallRows = 10000;
constexpr int xlsRows = 65535; // the most rows an .xls sheet holds but its heading

// Processor time of the process (its engine threads included): on the shared machine the
// wall-clock time also counts the waits for a core.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The value of a cell of the generated price list: every second row names a card of the
// large company ("T" + key), the others a new one; numbers where the field is numeric.
QString cellValue(int row, int column) {
    const import::ImportField& field = import::stockFields()[static_cast<std::size_t>(column)];
    if (column == 0)
        return row % 2 == 0 ? u"T%1"_s.arg(row, 7, 10, QChar(u'0')) : u"YENI-%1"_s.arg(row);
    if (field.numeric)
        return u"%1.%2"_s.arg(row % 1000).arg(column);
    if (field.column == u"BARKOD"_s)
        return u"869%1"_s.arg(row, 10, 10, QChar(u'0'));
    return u"%1 %2"_s.arg(field.column.left(4)).arg(row % 5000);
}

// Texts go to the shared strings table, as a spreadsheet application writes them.
void writeXlsx(const QString& file, int rows) {
    lxw_workbook_options options{};
    lxw_workbook* book = workbook_new_opt(file.toLocal8Bit().constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    for (int row = 1; row <= rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const QString value = cellValue(row, column);
            if (import::stockFields()[static_cast<std::size_t>(column)].numeric)
                worksheet_write_number(sheet, static_cast<lxw_row_t>(row - 1),
                                       static_cast<lxw_col_t>(column), value.toDouble(), nullptr);
            else
                worksheet_write_string(sheet, static_cast<lxw_row_t>(row - 1),
                                       static_cast<lxw_col_t>(column), value.toUtf8().constData(),
                                       nullptr);
        }
    workbook_close(book);
}

void writeCsv(const QString& file, int rows) {
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    for (int row = 1; row <= rows; ++row) {
        QStringList values;
        for (int column = 0; column < columns; ++column)
            values << cellValue(row, column).replace(u'.', u',');
        out.write((values.join(u';') + u"\r\n"_s).toUtf8());
    }
}

void writeOds(const QString& file, int rows) {
    QByteArray content =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body>"
        "<office:spreadsheet><table:table table:name=\"Sayfa1\">";
    for (int row = 1; row <= rows; ++row) {
        content += "<table:table-row>";
        for (int column = 0; column < columns; ++column) {
            const QString value = cellValue(row, column);
            if (import::stockFields()[static_cast<std::size_t>(column)].numeric)
                content += "<table:table-cell office:value-type=\"float\" office:value=\"" +
                           value.toUtf8() + "\"><text:p>" + value.toUtf8() +
                           "</text:p></table:table-cell>";
            else
                content += "<table:table-cell office:value-type=\"string\"><text:p>" +
                           value.toUtf8() + "</text:p></table:table-cell>";
        }
        content += "</table:table-row>";
    }
    content += "</table:table></office:spreadsheet></office:body></office:document-content>";
    int error = 0;
    zip_t* archive = zip_open(file.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    static const char mime[] = "application/vnd.oasis.opendocument.spreadsheet";
    zip_file_add(archive, "mimetype", zip_source_buffer(archive, mime, sizeof mime - 1, 0), 0);
    zip_file_add(archive, "content.xml",
                 zip_source_buffer(archive, content.constData(),
                                   static_cast<zip_uint64_t>(content.size()), 0),
                 0);
    zip_close(archive);
}

bool writeXls(const QString& file, int rows) {
    QProcess python;
    python.start(u"/usr/bin/python3"_s, {u"-c"_s, uR"(
import sys, xlwt
book = xlwt.Workbook(encoding='utf-8')
sheet = book.add_sheet('Sayfa1')
for r in range(int(sys.argv[2])):
    for c in range(20):
        sheet.write(r, c, 'T%d-%d' % (r, c) if c % 3 else r * 1.5)
book.save(sys.argv[1])
)"_s,
                                         file, QString::number(rows)});
    return python.waitForFinished(600000) && python.exitCode() == 0;
}

void readAll(const QString& label, const QString& file, int rows) {
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = cpuSeconds();
    const auto book = import::Workbook::open(file);
    import::Worksheet& sheet = book->firstWorksheet();
    qint64 characters = 0;
    for (int row = 1; row <= rows; ++row)
        for (int column = 1; column <= columns; ++column)
            characters += sheet.cellText(row, column).size();
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    const double cpu = cpuSeconds() - cpuStart;
    std::printf("read %-5s %7d rows x %d columns: %6.2f s (processor %5.2f s), %7.0f rows/s "
                "(%7.0f per processor second), peak %.0f MB\n",
                qPrintable(label), rows, columns, seconds, cpu, rows / seconds, rows / cpu,
                peakMegabytes());
    std::fflush(stdout);
    (void)characters;
}

import::ImportSettings everyColumn(int rows){import::ImportSettings settings;
for (int column = 1; column <= columns; ++column)
    settings.columns.push_back(column);
settings.firstRow = 1;
settings.lastRow = rows;
settings.checkCode = true;
settings.groupId = 1;
return settings;
} // namespace

void importInto(const QString& companyFile, const QString& workbook, int rows, bool withDialog,
                double limitSeconds) {
    db::Connection connection;
    connection.setDatabaseName(companyFile);
    connection.open();
    db::Transaction transaction(connection);
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = cpuSeconds();
    const auto book = import::Workbook::open(workbook);
    // The moment the last row is written tells the rows apart from the commit.
    double rowsSeconds = 0;
    std::unique_ptr<import::ImportProgressDialog> dialog;
    import::ImportProgress shown;
    if (withDialog) {
        dialog = std::make_unique<import::ImportProgressDialog>(nullptr);
        shown = dialog->callback();
    }
    const import::ImportResult result = import::importStockCards(
        transaction, book->firstWorksheet(), everyColumn(rows), [&](int done, int total) {
            if (done == total)
                rowsSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
            return shown ? shown(done, total) : true;
        });
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    std::printf("import %6d rows (%d created, %d updated)%s: %6.2f s (rows %.2f s, commit %.2f "
                "s; processor %5.2f s; limit %.0f s) %s, peak %.0f MB (limit 200 MB)\n",
                rows, result.created, result.updated, withDialog ? " with progress dialog" : "",
                seconds, rowsSeconds, seconds - rowsSeconds, cpuSeconds() - cpuStart, limitSeconds,
                seconds <= limitSeconds ? "ok" : "TOO SLOW", peakMegabytes());
    std::fflush(stdout);
    connection.close();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // Each phase runs in a process of its own, so that its peak memory is its own.
    if (arguments.size() == 3 && arguments[1] == u"--write"_s) {
        const QDir out(arguments[2]);
        writeXlsx(out.filePath(u"small.xlsx"_s), smallRows);
        writeXlsx(out.filePath(u"big.xlsx"_s), bigRows);
        writeCsv(out.filePath(u"big.csv"_s), bigRows);
        writeOds(out.filePath(u"big.ods"_s), bigRows);
        if (!writeXls(out.filePath(u"big.xls"_s), xlsRows))
            QFile::remove(out.filePath(u"big.xls"_s));
        return 0;
    }
    if (arguments.size() == 5 && arguments[1] == u"--read"_s) {
        readAll(arguments[2], arguments[3], arguments[4].toInt());
        return 0;
    }
    if (arguments.size() == 6 && arguments[1] == u"--import"_s) {
        try {
            importInto(arguments[2], arguments[3], arguments[4].toInt(), arguments[5] == u"1"_s,
                       arguments[5] == u"1"_s ? 60 : 5);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "import failed: %s\n", error.what());
            return 1;
        }
        return 0;
    }
    QTemporaryDir folder;
    const QString company = folder.filePath(u"company.fdb"_s);
    if (argc > 1) {
        if (!QFile::copy(QString::fromLocal8Bit(argv[1]), company)) {
            std::fprintf(stderr, "cannot copy %s\n", argv[1]);
            return 1;
        }
    } else {
        std::printf("generating a company of %d cards...\n", bigRows);
        data::createCompanyDatabase(company);
        data::fillTestData(company, bigRows, 0);
    }
    std::printf("company: %s\n", argc > 1 ? argv[1] : "generated");

    const QString self = QCoreApplication::applicationFilePath();
    const auto phase = [&self](const QStringList& phaseArguments) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(self, phaseArguments);
        return child.waitForFinished(-1) && child.exitCode() == 0;
    };
    if (!phase({u"--write"_s, folder.path()}))
        return 1;
    const QString rows = QString::number(bigRows);
    phase({u"--read"_s, u"xlsx"_s, folder.filePath(u"big.xlsx"_s), rows});
    phase({u"--read"_s, u"ods"_s, folder.filePath(u"big.ods"_s), rows});
    phase({u"--read"_s, u"csv"_s, folder.filePath(u"big.csv"_s), rows});
    if (QFile::exists(folder.filePath(u"big.xls"_s)))
        phase({u"--read"_s, u"xls"_s, folder.filePath(u"big.xls"_s), QString::number(xlsRows)});
    else
        std::printf("read xls: skipped (python3-xlwt cannot write the workbook)\n");
    std::fflush(stdout);
    const bool imported =
        phase({u"--import"_s, company, folder.filePath(u"small.xlsx"_s), QString::number(smallRows),
               u"0"_s}) &&
        phase({u"--import"_s, company, folder.filePath(u"big.xlsx"_s), rows, u"1"_s});
    return imported ? 0 : 1;
}
