/*
 * Writes every row of a dataset into a single-sheet .xlsx workbook through libxlsxwriter. Row 0
 * holds the field names and each later row holds one record, with numbers, dates and text written
 * as their own cell kinds and null values left as empty cells. Any failure, from too many rows to
 * an error on closing, becomes a ReportError naming the file.
 */
#include "reports/render/rows_spreadsheet.h"

#include "db/dataset.h"
#include "db/decimal.h"
#include "reports/model/report_error.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <xlsxwriter.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace reports {
namespace {

// Closes a workbook that is still open when an exception leaves writeRowsSpreadsheet; the normal
// path releases it first so that it can read the close result.
struct WorkbookCloser {
    void operator()(lxw_workbook* workbook) const {
        if (workbook)
            workbook_close(workbook);
    }
};

// Text as a cell may hold it: no control characters (the file is XML), not too long.
QByteArray cellText(QString text) {
    for (QChar& c : text) {
        // Carriage returns and the other control characters below 0x20 become spaces, while tab
        // and newline stay.
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n')
            c = u' ';
    }
    // The text is cut at 32767 UTF-16 units, the length limit of a spreadsheet cell, before it is
    // encoded.
    return text.left(32767).toUtf8();
}

[[noreturn]] void cannotWrite(const QString& path, const QString& reason) {
    throw ReportError(
        u"\"%1\" dosyası yazılamadı: %2"_s.arg(QDir::toNativeSeparators(path), reason));
}

} // namespace

void writeRowsSpreadsheet(db::Dataset& dataset, const QString& path) {
    // All records are fetched first so that recordCount() is the full count checked against the
    // sheet's row limit; the +1 is the header row.
    dataset.fetchAll();
    if (dataset.recordCount() + 1 > int(LXW_ROW_MAX)) {
        cannotWrite(path, u"satırlar bir sayfaya sığmıyor"_s);
    }
    lxw_workbook_options options{};
    // In this mode rows must be written in ascending order, which is why the header is written
    // first and the records follow by index.
    options.constant_memory = LXW_TRUE; // rows go to disk as they are written
    const QByteArray fileName = QFile::encodeName(path);
    std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(
        workbook_new_opt(fileName.constData(), &options));
    if (!workbook)
        cannotWrite(path, u"dosya oluşturulamadı"_s);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), "Sayfa1");
    lxw_format* dateFormat = workbook_add_format(workbook.get());
    format_set_num_format(dateFormat, "dd.mm.yyyy");
    const auto& fields = dataset.fields();
    for (std::size_t column = 0; column < fields.size(); ++column) {
        worksheet_write_string(sheet, 0, lxw_col_t(column),
                               cellText(fields[column].name).constData(), nullptr);
    }
    for (int row = 0; row < dataset.recordCount(); ++row) {
        const auto line = lxw_row_t(row + 1);
        for (std::size_t column = 0; column < fields.size(); ++column) {
            const QVariant value = dataset.value(row, int(column));
            const auto cell = lxw_col_t(column);
            if (value.isNull() || !value.isValid())
                continue;
            if (value.typeId() == qMetaTypeId<db::Decimal>()) {
                worksheet_write_number(sheet, line, cell, value.value<db::Decimal>().toDouble(),
                                       nullptr);
            } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong ||
                       value.typeId() == QMetaType::Double) {
                worksheet_write_number(sheet, line, cell, value.toDouble(), nullptr);
            } else if (value.typeId() == QMetaType::QDate) {
                const QDate date = value.toDate();
                // A date becomes midnight of that day, shown as day.month.year through dateFormat.
                lxw_datetime when{date.year(), date.month(), date.day(), 0, 0, 0};
                worksheet_write_datetime(sheet, line, cell, &when, dateFormat);
            } else {
                worksheet_write_string(sheet, line, cell, cellText(value.toString()).constData(),
                                       nullptr);
            }
        }
    }
    // The workbook is released before closing so that the closer does not close it a second time,
    // and so that the close result, where the file is actually written, can be checked.
    const lxw_error result = workbook_close(workbook.release());
    if (result != LXW_NO_ERROR)
        cannotWrite(path, QString::fromUtf8(lxw_strerror(result)));
}

} // namespace reports
