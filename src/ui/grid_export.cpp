/*
 * Writes a data grid's rows to an .xlsx workbook through libxlsxwriter. exportGrid checks the
 * target path, fetches every row, builds one ExportColumn per visible column in view order with
 * formats cached in CellFormats, then writes a bold header row and one line per expanded row,
 * group lines included, through visitExpanded. Each data cell takes the first source that applies:
 * the column's exportText, its displayed text, its computed value, or the raw dataset value.
 * exportGridWithDialog wraps this in a save dialog, a progress dialog and an error box.
 */
#include "ui/grid_export.h"

#include "data/number_format.h"
#include "db/dataset.h"
#include "db/dataset_model.h"
#include "db/decimal.h"
#include "db/error.h"
#include "ui/data_grid.h"
#include "ui/grid_row_model.h"
#include "ui/message_box_sink.h"
#include "ui/modal_runner.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QProgressDialog>
#include <QTime>

#include <xlsxwriter.h>

#include <memory>

namespace ui {

namespace {

// Progress is reported once per 1000 written lines, group lines included, and once more at the
// end.
constexpr int progressStep = 1000;
constexpr int longestText = 32767; // what a spreadsheet cell holds

// Deleter for the workbook pointer, so a thrown error still closes the workbook.
struct WorkbookCloser {
    void operator()(lxw_workbook* workbook) const {
        if (workbook)
            workbook_close(workbook);
    }
};

// Text as a cell may hold it: no control characters (the file is XML), not too long.
QByteArray cellText(QString text) {
    // A carriage return or NUL, for instance, becomes a space; the length cut counts UTF-16
    // characters before the UTF-8 conversion.
    for (QChar& c : text) {
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n')
            c = u' ';
    }
    if (text.size() > longestText)
        text.truncate(longestText);
    return text.toUtf8();
}

// Fills only the part that is valid and leaves the other part's fields at zero; milliseconds go
// into fractional seconds, so 10:05:07.250 gives sec 7.25.
lxw_datetime spreadsheetDate(const QDate& date, const QTime& time) {
    lxw_datetime when{};
    if (date.isValid()) {
        when.year = date.year();
        when.month = date.month();
        when.day = date.day();
    }
    if (time.isValid()) {
        when.hour = time.hour();
        when.min = time.minute();
        when.sec = time.second() + time.msec() / 1000.0;
    }
    return when;
}

// The formats of the workbook, one per number format, made once.
class CellFormats {
public:
    explicit CellFormats(lxw_workbook* workbook)
        : m_workbook(workbook) {}

    // An empty format gives nullptr, the general format; any other string is made once and then
    // reused from m_formats, the workbook owning the format objects.
    lxw_format* numberFormat(const QString& format) {
        if (format.isEmpty())
            return nullptr;
        auto found = m_formats.find(format);
        if (found != m_formats.end())
            return found.value();
        lxw_format* made = workbook_add_format(m_workbook);
        format_set_num_format(made, format.toUtf8().constData());
        m_formats.insert(format, made);
        return made;
    }

    // Made on first use and shared by the header row and the group lines.
    lxw_format* bold() {
        if (!m_bold) {
            m_bold = workbook_add_format(m_workbook);
            format_set_bold(m_bold);
        }
        return m_bold;
    }

private:
    lxw_workbook* m_workbook;
    QHash<QString, lxw_format*> m_formats;
    lxw_format* m_bold = nullptr;
};

// field is the dataset field index, -1 without a dataset; number is the format for numeric cells,
// or nullptr.
struct ExportColumn {
    int column = -1;
    int field = -1;
    bool lookup = false; // written as the text the grid shows
    bool given = false;  // a value the screen works out, read through the grid
    lxw_format* number = nullptr;
    std::function<QString(const QVariant&)> exportText; // the cell's own spreadsheet text
};

// Whether the file can be made or replaced at all, before the rows are read for it.
void checkWritable(const QString& path) {
    const QString message =
        QStringLiteral("\"%1\" dosyası yazılamadı.").arg(QDir::toNativeSeparators(path));
    // An existing path must be a regular, writable file; a missing one is probed by creating it,
    // and the probe file is removed again at once.
    const QFileInfo info(path);
    if (info.exists()) {
        if (!info.isFile() || !info.isWritable())
            throw db::Error(message);
        return;
    }
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly))
        throw db::Error(message + u' ' + probe.errorString());
    probe.close();
    probe.remove();
}

} // namespace

// Only the first section, the one for positive numbers, is read.
QString spreadsheetNumberFormat(const QString& displayFormat) {
    if (displayFormat.isEmpty())
        return {};
    QString section = displayFormat.section(u';', 0, 0);
    // Quoted text is not a placeholder.
    QString plain;
    QChar quote;
    // Quote characters are dropped along with the text between matching quotes; inside double
    // quotes a single quote neither opens nor closes, so "TL" 0.00 reduces to " 0.00".
    for (const QChar c : section) {
        if (c == u'"' || c == u'\'') {
            quote = quote.isNull() ? c : (quote == c ? QChar() : quote);
            continue;
        }
        if (quote.isNull())
            plain += c;
    }
    // A comma anywhere turns on thousands grouping; after the point, zeros and hashes are kept as
    // decimals, commas are passed over and any other character ends them. So "0.0#" gives "0.0#",
    // and "#,0" gives "#,##0".
    const bool grouping = plain.contains(u',');
    const qsizetype point = plain.indexOf(u'.');
    QString decimals;
    if (point >= 0) {
        for (qsizetype i = point + 1; i < plain.size(); ++i) {
            const QChar c = plain.at(i);
            if (c == u'0' || c == u'#')
                decimals += c;
            else if (c != u',')
                break;
        }
    }
    QString result = grouping ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (!decimals.isEmpty())
        result += u'.' + decimals;
    return result;
}

void exportGrid(DataGrid& grid, const QString& path,
                const std::function<void(int done, int total)>& progress) {
    db::Dataset* dataset = grid.dataset();
    // The path is checked before fetchAll, so an unwritable file fails before every row is read.
    checkWritable(path);
    GridRowModel& rows = grid.rowModel();
    rows.fetchAll(); // every row, not only those seen so far
    const int total = rows.expandedRowCount();
    // One sheet row goes to the header, hence total + 1 against the sheet's row limit.
    if (total + 1 > int(LXW_ROW_MAX))
        throw db::Error(QStringLiteral("Liste bir Excel sayfasına sığmıyor: %1 satır.").arg(total));

    lxw_workbook_options options{};
    // In this mode libxlsxwriter needs rows in ascending order, which writing the header first and
    // then each line in turn keeps.
    options.constant_memory =
        LXW_TRUE; // rows go to disk as they are written: faster, and little memory
    const QByteArray fileName = QFile::encodeName(path);
    std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(
        workbook_new_opt(fileName.constData(), &options));
    if (!workbook)
        throw db::Error(QStringLiteral("\"%1\" dosyası oluşturulamadı.").arg(path));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), "Sayfa1");
    CellFormats formats(workbook.get());
    // Dates, times and date-times share three fixed formats made up front.
    lxw_format* dateFormat = formats.numberFormat(QStringLiteral("dd.mm.yyyy"));
    lxw_format* timeFormat = formats.numberFormat(QStringLiteral("hh:mm:ss"));
    lxw_format* stampFormat = formats.numberFormat(QStringLiteral("dd.mm.yyyy hh:mm:ss"));

    std::vector<ExportColumn> columns;
    for (int column : grid.columnsInViewOrder()) {
        if (!grid.isColumnVisible(column))
            continue;
        const GridColumn& definition = grid.column(column);
        ExportColumn exported;
        exported.column = column;
        exported.field = dataset ? dataset->fieldIndex(definition.field) : -1;
        // A column with a text of its own (a direction by its name) goes out as shown too.
        exported.lookup = definition.lookup.has_value() || bool(definition.formatText);
        exported.given = bool(definition.cellData);
        exported.exportText = definition.exportText;
        // A column's numberFormat object, when set, supplies the display format; otherwise its
        // displayFormat string is converted, and an empty one leaves number as nullptr.
        if (definition.numberFormat)
            exported.number = formats.numberFormat(
                spreadsheetNumberFormat(definition.numberFormat->displayFormat()));
        else
            exported.number =
                formats.numberFormat(spreadsheetNumberFormat(definition.displayFormat));
        columns.push_back(exported);
    }

    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const ExportColumn& column = columns[static_cast<std::size_t>(i)];
        // Widths are pixels divided by 7, at least 8: a 140-pixel column becomes 20, a 35-pixel
        // one 8.
        worksheet_set_column(sheet, lxw_col_t(i), lxw_col_t(i),
                             std::max(8.0, grid.column(column.column).width / 7.0), nullptr);
    }
    for (int i = 0; i < static_cast<int>(columns.size()); ++i)
        worksheet_write_string(
            sheet, 0, lxw_col_t(i),
            cellText(grid.columnCaption(columns[static_cast<std::size_t>(i)].column)).constData(),
            formats.bold());
    // The header row stays in place as the sheet scrolls.
    worksheet_freeze_panes(sheet, 1, 0);

    lxw_row_t line = 1;
    int done = 0;
    // Called once per expanded row, with a negative sourceRow for a group line; line advances
    // after every call, so a group line takes a sheet row too.
    const auto writeRow = [&](int sourceRow, int groupLevel, const QString& groupText) {
        if (sourceRow < 0) {
            // A group line: its text in the first column, indented by its level.
            if (!columns.empty())
                worksheet_write_string(
                    sheet, line, 0, cellText(QString(groupLevel * 2, u' ') + groupText).constData(),
                    formats.bold());
        } else {
            for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
                const ExportColumn& column = columns[static_cast<std::size_t>(i)];
                const auto cell = lxw_col_t(i);
                // A column with exportText gets the raw dataset value, or an invalid QVariant
                // without a field, and nothing else is tried; empty text leaves the cell blank.
                if (column.exportText) {
                    const QString text = column.exportText(
                        dataset && column.field >= 0 ? dataset->value(sourceRow, column.field)
                                                     : QVariant());
                    if (!text.isEmpty())
                        worksheet_write_string(sheet, line, cell, cellText(text).constData(),
                                               nullptr);
                    continue;
                }
                if (column.lookup) {
                    // The displayed text is read from the source model at the grid column index,
                    // so a look-up column goes out as the name it shows.
                    const QString name = rows.sourceModel()
                                             ->index(sourceRow, column.column)
                                             .data(Qt::DisplayRole)
                                             .toString();
                    if (!name.isEmpty())
                        worksheet_write_string(sheet, line, cell, cellText(name).constData(),
                                               nullptr);
                    continue;
                }
                // A computed column is read through the source model's edit role; every other
                // column reads the dataset directly, and visitExpanded runs only when there is an
                // open dataset.
                const QVariant value =
                    column.given
                        ? rows.sourceModel()->index(sourceRow, column.column).data(Qt::EditRole)
                        : dataset->value(sourceRow, column.field);
                if (!value.isValid() || value.isNull())
                    continue;
                // Decimals are written as doubles, so digits beyond a double's precision are
                // rounded.
                if (value.metaType() == QMetaType::fromType<db::Decimal>()) {
                    worksheet_write_number(sheet, line, cell, value.value<db::Decimal>().toDouble(),
                                           column.number);
                    continue;
                }
                switch (value.metaType().id()) {
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::LongLong:
                case QMetaType::ULongLong:
                case QMetaType::Short:
                case QMetaType::Double:
                case QMetaType::Float:
                    worksheet_write_number(sheet, line, cell, value.toDouble(), column.number);
                    break;
                case QMetaType::Bool:
                    worksheet_write_boolean(sheet, line, cell, value.toBool(), nullptr);
                    break;
                case QMetaType::QDate: {
                    lxw_datetime when = spreadsheetDate(value.toDate(), QTime());
                    worksheet_write_datetime(sheet, line, cell, &when, dateFormat);
                    break;
                }
                case QMetaType::QTime: {
                    lxw_datetime when = spreadsheetDate(QDate(), value.toTime());
                    worksheet_write_datetime(sheet, line, cell, &when, timeFormat);
                    break;
                }
                case QMetaType::QDateTime: {
                    const QDateTime stamp = value.toDateTime();
                    lxw_datetime when = spreadsheetDate(stamp.date(), stamp.time());
                    worksheet_write_datetime(sheet, line, cell, &when, stampFormat);
                    break;
                }
                case QMetaType::QByteArray:
                    break; // a picture stays out of the sheet
                default: {
                    const QString text = value.toString();
                    if (!text.isEmpty())
                        worksheet_write_string(sheet, line, cell, cellText(text).constData(),
                                               nullptr);
                    break;
                }
                }
            }
        }
        ++line;
        if (progress && ++done % progressStep == 0)
            progress(done, total);
    };
    if (dataset && dataset->isOpen())
        rows.visitExpanded(writeRow);
    // The final report brings progress to total whatever count the steps reached.
    if (progress)
        progress(total, total);

    // The pointer is released first so the deleter does not close the workbook a second time;
    // close is where libxlsxwriter writes the file, so its result is checked.
    const lxw_error result = workbook_close(workbook.release());
    if (result != LXW_NO_ERROR)
        throw db::Error(
            QStringLiteral("\"%1\" dosyası yazılamadı: %2")
                .arg(QDir::toNativeSeparators(path), QString::fromUtf8(lxw_strerror(result))));
}

void exportGridWithDialog(DataGrid& grid, QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("excelKaydet"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Microsoft Excel Belgesi (*.xlsx)"));
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    // The dialog asks no overwrite question; checkWritable still refuses a path that is not a
    // writable file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();

    // A null cancel text gives the progress dialog no cancel button, so the export runs to its end
    // or its error.
    QProgressDialog busy(QStringLiteral("Excel dosyası yazılıyor..."), QString(), 0, 100, parent);
    busy.setObjectName(QStringLiteral("excelAktarimi"));
    busy.setWindowTitle(QStringLiteral("Excel'e Aktar"));
    busy.setWindowModality(Qt::WindowModal);
    busy.setMinimumDuration(500); // only a long export shows it
    busy.setAutoClose(true);
    try {
        exportGrid(grid, path, [&busy](int done, int total) {
            // The maximum is at least 1, so an empty list still gets a 0..1 range; with
            // setAutoClose the dialog closes once the value reaches it.
            busy.setMaximum(std::max(total, 1));
            busy.setValue(std::min(done, total));
        });
    } catch (const db::Error& error) {
        // The progress dialog is reset, which hides it, before the error box appears.
        busy.reset();
        showErrorBox(error.message());
    }
}

} // namespace ui
