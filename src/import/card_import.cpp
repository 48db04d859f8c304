/*
 * Imports spreadsheet rows into a card table inside the caller's transaction. importStockCards and
 * importAccounts each describe their table as a TableImport and hand it to runImport. runImport
 * checks the settings, takes the import lock and builds one CardWriter, whose statements are
 * prepared once from the mapped columns and reused for every row. For each row the writer may find
 * an existing card by its code, converts the mapped cells through rowValues, and then updates or
 * inserts. runImport counts both and commits only after the last row.
 */
#include "import/card_import.h"

#include "data/process_formats.h"
#include "db/error.h"
#include "db/retaining_guard.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "import/cell_text.h"
#include "import/import_lock.h"
#include "import/workbook.h"

#include <QStringList>

#include <memory>

using namespace Qt::StringLiterals;

namespace import {

namespace {

// The table an import writes and how it finds a row again.
struct TableImport {
    QString table;
    QString generator;
    QString groupColumn;
    QString codeColumn; // empty: every row is a new one
    const std::vector<ImportField>& fields;
};

// Every column name taken from a field list goes through this; ID and the table name are written
// as they are.
QString quoted(const QString& column) {
    return u'"' + column + u'"'; // MINIMUM is a reserved word
}

// A code is looked up, printed and read by a barcode scanner: a NUL, a tab or a line
// break in it, which a workbook may carry, would make a card nobody finds again.
void refuseControlCharacters(const QString& text, int row, int column, const ImportField& field) {
    // The message gives the code point as at least four upper-case hex digits, so a tab reads
    // U+0009.
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            throw db::Error(
                cellPlace(row, column) +
                u"%1 alanı bir kod, kontrol karakteri (U+%2) taşıyamaz."_s.arg(
                    field.column,
                    QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0')));
    }
}

// The cells of one row converted to the values of the mapped fields.
std::vector<QVariant> rowValues(Worksheet& sheet, int row, const TableImport& table,
                                const std::vector<int>& mapped, const std::vector<int>& columns) {
    std::vector<QVariant> values;
    values.reserve(mapped.size());
    // Values come out in the order of `mapped`, which is the order of the :P1, :P2, ... parameters
    // the writer binds them to; the first bad cell throws before anything of the row is written.
    for (const int index : mapped) {
        const ImportField& field = table.fields[static_cast<std::size_t>(index)];
        const int column = columns[static_cast<std::size_t>(index)];
        const QString text = sheet.cellText(row, column);
        // A null is bound for an empty cell, so a row that updates an existing card empties that
        // field too, unlike a field whose column is -1.
        if (text.isEmpty()) {
            values.emplace_back(); // an empty cell leaves the field empty
        } else if (field.numeric) {
            const std::optional<db::Decimal> number = data::parseNumber(text);
            if (!number)
                throw db::Error(cellPlace(row, column) +
                                u"'%1' sayıya çevrilemez."_s.arg(shownCell(text)));
            values.push_back(QVariant::fromValue(*number));
        } else {
            // The length is checked before the control characters, and maxLength is compared with
            // QString::size(), which counts UTF-16 code units.
            if (text.size() > field.maxLength)
                throw db::Error(
                    cellPlace(row, column) +
                    u"'%1' %2 alanına sığmıyor (en çok %3 karakter)."_s.arg(
                        shownCell(text), field.column, QString::number(field.maxLength)));
            if (field.code)
                refuseControlCharacters(text, row, column, field);
            values.emplace_back(text);
        }
    }
    return values;
}

class CardWriter {
public:
    // Parameters are numbered by the count of mapped fields so far: with field columns {3, -1, 7}
    // the first and third fields become :P1 and :P2, matching bindValues, which binds values[i] as
    // P(i+1). A field with -1 appears in neither statement, so an update keeps its old value.
    CardWriter(db::Transaction& transaction, const TableImport& table,
               const ImportSettings& settings)
        : m_table(table)
        , m_settings(settings) {
        // ID comes from the table's generator, and the group column is written only on insert, so
        // an updated card keeps its group.
        QStringList columns{u"ID"_s, quoted(table.groupColumn)};
        QStringList insertValues{u"gen_id(%1, 1)"_s.arg(table.generator), u":GRUP"_s};
        QStringList assignments;
        for (std::size_t i = 0; i < table.fields.size(); ++i) {
            if (settings.columns.at(i) == -1)
                continue;
            m_mapped.push_back(static_cast<int>(i));
            const QString parameter = u":P%1"_s.arg(m_mapped.size());
            columns << quoted(table.fields[i].column);
            insertValues << parameter;
            assignments << quoted(table.fields[i].column) + u" = "_s + parameter;
        }
        m_insert = std::make_unique<db::Statement>(
            transaction, u"insert into %1 (%2) values (%3)"_s.arg(
                             table.table, columns.join(u", "_s), insertValues.join(u", "_s)));
        // With no field mapped there is nothing to set, and write() still counts a found card as
        // updated without touching it.
        if (!assignments.isEmpty())
            m_update = std::make_unique<db::Statement>(
                transaction,
                u"update %1 set %2 where ID = :ID"_s.arg(table.table, assignments.join(u", "_s)));
        // A lookup is prepared only when the table has a code column, checkCode is set and that
        // column's field is mapped; otherwise every row inserts. m_codeColumn then holds the sheet
        // column the code is read from.
        const int codeField = fieldIndex(table.fields, table.codeColumn);
        if (!table.codeColumn.isEmpty() && settings.checkCode && codeField >= 0 &&
            settings.columns.at(static_cast<std::size_t>(codeField)) != -1) {
            m_codeColumn = settings.columns.at(static_cast<std::size_t>(codeField));
            // Equality through the code's index; the server ignores trailing blanks in it,
            // the exact comparison below does not.
            m_lookup = std::make_unique<db::Statement>(
                transaction, u"select ID, %2 from %1 where %2 = :KOD"_s.arg(
                                 table.table, quoted(table.codeColumn)));
        }
    }

    // Writes one row; true when it updated an existing card.
    bool write(Worksheet& sheet, int row) {
        std::optional<qint64> existing;
        if (m_lookup) {
            // The lookup runs in the same transaction as the inserts, so a code repeated further
            // down finds the card an earlier row made.
            const QString code = sheet.cellText(row, m_codeColumn);
            existing = findByCode(code);
        }
        // Conversion errors are thrown here, outside the try below, and already name their cell;
        // only database errors get the row prefix.
        const std::vector<QVariant> values =
            rowValues(sheet, row, m_table, m_mapped, m_settings.columns);
        try {
            if (existing) {
                if (m_update) {
                    bindValues(*m_update, values);
                    m_update->bind(u"ID"_s, *existing);
                    m_update->execute();
                }
                return true;
            }
            bindValues(*m_insert, values);
            m_insert->bind(u"GRUP"_s,
                           m_settings.groupId ? QVariant(*m_settings.groupId) : QVariant());
            m_insert->execute();
            return false;
        } catch (const db::Error& error) {
            // The row number is put before the message, and the error codes are passed on
            // unchanged.
            throw db::Error(u"Satır %1: %2"_s.arg(row).arg(error.message()), error.codes());
        }
    }

private:
    static void bindValues(db::Statement& statement, const std::vector<QVariant>& values) {
        for (std::size_t i = 0; i < values.size(); ++i)
            statement.bind(u"P%1"_s.arg(i + 1), values[i]);
    }

    std::optional<qint64> findByCode(const QString& code) {
        if (code.isEmpty())
            return std::nullopt;
        m_lookup->bind(u"KOD"_s, code);
        m_lookup->open();
        std::optional<qint64> found;
        // Every returned row is fetched, and the first one whose code equals the cell exactly,
        // letter case and trailing blanks included, is kept.
        while (m_lookup->fetch()) {
            if (!found && m_lookup->value(1).toString() == code)
                found = m_lookup->value(0).toLongLong();
        }
        return found;
    }

    const TableImport& m_table;
    const ImportSettings& m_settings;
    std::vector<int> m_mapped; // indexes of the fields with a column
    int m_codeColumn = -1;
    std::unique_ptr<db::Statement> m_insert;
    std::unique_ptr<db::Statement> m_update;
    std::unique_ptr<db::Statement> m_lookup;
};

ImportResult runImport(db::Transaction& transaction, Worksheet& sheet, const TableImport& table,
                       const ImportSettings& settings, const ImportProgress& progress) {
    // CardWriter reads settings.columns by field index, so the list needs one entry per field.
    if (settings.columns.size() != table.fields.size())
        throw db::Error(
            u"Aktarım ayarlarında %1 kolon numarası olmalı."_s.arg(table.fields.size()));
    ImportResult result;
    // For firstRow 2 and lastRow 11 this is 10. A lastRow before firstRow gives 0, the loop runs
    // no row, and an empty import is committed.
    const int total = std::max(0, settings.lastRow - settings.firstRow + 1);
    // All rows or none: a failure or a stop undoes the rows before it too.
    db::RetainingGuard work(transaction);
    // Before anything is read: a code check is only as good as the cards it can see.
    takeImportLock(transaction);
    CardWriter writer(transaction, table, settings);
    for (int row = settings.firstRow; row <= settings.lastRow; ++row) {
        if (writer.write(sheet, row))
            ++result.updated;
        else
            ++result.created;
        // Progress counts rows done, not sheet rows: row 2 of rows 2..11 reports 1 of 10. A false
        // return leaves before work.commit() and reports nothing created.
        if (progress && !progress(row - settings.firstRow + 1, total))
            return {0, 0, true, {}};
    }
    work.commit();
    result.emptiedCells = emptiedCellsText(sheet);
    return result;
}

} // namespace

QString cardImportSummary(const ImportResult& result) {
    // The skipped count is always 0, because runImport either stores every row or throws.
    const QString counts =
        u"Aktarım İşlemi Tamamlandı.\n%1 kayıt eklendi, %2 kayıt güncellendi, 0 satır "
        u"atlandı."_s.arg(result.created)
            .arg(result.updated);
    return result.emptiedCells.isEmpty() ? counts : counts + u'\n' + result.emptiedCells;
}

QString cellPlace(int row, int column) {
    return u"Satır %1, Kolon %2 (%3): "_s.arg(row).arg(column).arg(columnLetters(column));
}

ImportResult importStockCards(db::Transaction& transaction, Worksheet& sheet,
                              const ImportSettings& settings, const ImportProgress& progress) {
    const TableImport table{u"STOK"_s, u"GEN_STOK_ID"_s, u"STOK_GRUP_ID"_s, u"STOK_KODU"_s,
                            stockFields()};
    return runImport(transaction, sheet, table, settings, progress);
}

ImportResult importAccounts(db::Transaction& transaction, Worksheet& sheet,
                            const ImportSettings& settings, const ImportProgress& progress) {
    // With no code column, and checkCode switched off on a copy that leaves the caller's settings
    // as they were, CardWriter prepares no lookup and every row inserts.
    const TableImport table{u"CARI"_s, u"GEN_CARI_ID"_s, u"CARI_GRUP_ID"_s, {}, accountFields()};
    ImportSettings withoutCheck = settings;
    withoutCheck.checkCode = false;
    return runImport(transaction, sheet, table, withoutCheck, progress);
}

} // namespace import
