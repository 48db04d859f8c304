/*
 * Opens a binary .xls workbook through freexl and offers its first sheet as a Worksheet.
 * XlsWorkbook's constructor opens the file and refuses it when freexl reports the password flag or
 * finds no sheets. It then builds XlsWorksheet, which shares the open handle and receives the
 * saved formula results that readXlsFormulaResults reads from the same file by name. The worksheet
 * answers cellText with a 1-based row and column, turning each freexl cell type into the common
 * cell text. For any other cell type it falls back to those formula results. Every freexl failure
 * becomes a damaged-file error naming the file.
 */
#include "import/xls_workbook.h"

#include "import/cell_text.h"
#include "import/read_error.h"
#include "import/xls_formula_results.h"

#include <freexl.h>

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace import {

namespace {

// Turns a freexl status into the cause part of a damaged-file message; codes not listed keep their
// number in the text so the failure can still be told apart.
QString freexlCause(int code) {
    switch (code) {
    case FREEXL_INSUFFICIENT_MEMORY:
        return u"bellek yetmedi."_s;
    case FREEXL_UNSUPPORTED_CHARSET:
        return u"karakter kümesi desteklenmiyor."_s;
    case FREEXL_BIFF_UNSELECTED_SHEET:
    case FREEXL_BIFF_ILLEGAL_SHEET_INDEX:
        return u"sayfa seçilemedi."_s;
    default:
        return u"dosyanın yapısı çözülemedi (freexl hata kodu %1)."_s.arg(code);
    }
}

class XlsWorksheet : public Worksheet {
public:
    // Selects sheet 0 and reads its size once; m_rows and m_columns then bound every cellText
    // call. The handle stays owned by XlsWorkbook and is only borrowed here.
    XlsWorksheet(const void* handle, QString fileName, QHash<quint32, QString> formulas)
        : m_handle(handle)
        , m_fileName(std::move(fileName))
        , m_formulas(std::move(formulas)) {
        const int selected = freexl_select_active_worksheet(m_handle, 0);
        if (selected != FREEXL_OK)
            throwDamaged(m_fileName, freexlCause(selected));
        const int dimensions = freexl_worksheet_dimensions(m_handle, &m_rows, &m_columns);
        if (dimensions != FREEXL_OK)
            throwDamaged(m_fileName, freexlCause(dimensions));
    }

    QString cellText(int row, int column) override {
        // Rows and columns count from 1 here, so anything outside the sheet reads as empty instead
        // of failing; freexl counts from 0, hence the minus ones below.
        if (row < 1 || column < 1 || static_cast<unsigned>(row) > m_rows ||
            static_cast<unsigned>(column) > m_columns)
            return {};
        FreeXL_CellValue cell;
        const int got = freexl_get_cell_value(m_handle, static_cast<unsigned>(row - 1),
                                              static_cast<unsigned short>(column - 1), &cell);
        if (got != FREEXL_OK)
            throwDamaged(m_fileName,
                         u"%1 hücresi okunamadı: %2"_s.arg(
                             columnLetters(column) + QString::number(row), freexlCause(got)));
        switch (cell.type) {
        case FREEXL_CELL_INT:
            return QString::number(cell.value.int_value);
        case FREEXL_CELL_DOUBLE:
            return numberText(cell.value.double_value);
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
            return QString::fromUtf8(cell.value.text_value);
        case FREEXL_CELL_DATE:
            return dateText(
                QDate::fromString(QString::fromLatin1(cell.value.text_value), Qt::ISODate));
        case FREEXL_CELL_DATETIME: {
            const QString text =
                QString::fromLatin1(cell.value.text_value); // "yyyy-mm-dd hh:mm:ss"
            const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
            // The first ten characters are the date, and the time starts after the separating
            // space; a midnight time is dropped so the cell reads as a date alone.
            const QString time = text.mid(11);
            return time == u"00:00:00"_s ? dateText(date) : dateText(date) + u' ' + time;
        }
        case FREEXL_CELL_TIME:
            return QString::fromLatin1(cell.value.text_value);
        default:
            // The cell reader passes formula cells over: their saved results are read apart.
            return m_formulas.value(formulaCellKey(unsigned(row - 1), unsigned(column - 1)));
        }
    }

    // Scans from the sheet's widest column down, so trailing empty cells are not counted; 0 means
    // the row is empty or outside the sheet. Each probe goes through cellText, so it can cost up
    // to m_columns lookups and throw as cellText does.
    int lastColumn(int row) override {
        for (int column = m_columns; column > 0; --column)
            if (!cellText(row, column).isEmpty())
                return column;
        return 0;
    }

private:
    const void* m_handle;
    QString m_fileName;
    QHash<quint32, QString> m_formulas;
    unsigned m_rows = 0;
    unsigned short m_columns = 0;
};

class XlsWorkbook : public Workbook {
public:
    explicit XlsWorkbook(const QString& fileName)
        : Workbook(fileName) {
        const void* handle = nullptr;
        const int opened = freexl_open(QFile::encodeName(fileName).constData(), &handle);
        // Taken into the owning pointer before the status check, so a handle freexl handed back is
        // closed by Closer even when the constructor throws.
        m_handle.reset(handle);
        if (opened != FREEXL_OK)
            throwDamaged(fileName, freexlCause(opened));
        // The file is refused only when the query succeeds and reports the flag; a failed query
        // lets opening go on.
        unsigned info = 0;
        if (freexl_get_info(m_handle.get(), FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
            info == FREEXL_BIFF_OBFUSCATED)
            throwDamaged(fileName, u"dosya parola ile korunuyor."_s);
        unsigned sheets = 0;
        if (freexl_get_info(m_handle.get(), FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK ||
            sheets == 0)
            throwDamaged(fileName, u"çalışma kitabında sayfa yok."_s);
        m_sheet = std::make_unique<XlsWorksheet>(m_handle.get(), fileName,
                                                 readXlsFormulaResults(fileName));
    }

    Worksheet& firstWorksheet() override { return *m_sheet; }

private:
    // Skips a null handle, which is what remains when freexl_open returned none.
    struct Closer {
        void operator()(const void* handle) const {
            if (handle)
                freexl_close(handle);
        }
    };
    std::unique_ptr<const void, Closer> m_handle;
    // Declared after m_handle, so the sheet that borrows the handle is destroyed before the handle
    // is closed.
    std::unique_ptr<XlsWorksheet> m_sheet;
};

} // namespace

std::unique_ptr<Workbook> openXls(const QString& fileName) {
    return std::make_unique<XlsWorkbook>(fileName);
}

} // namespace import
