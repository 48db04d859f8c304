#include "import/line_import.h"

#include "data/process_formats.h"
#include "data/tfrm_datamodule.h"
#include "db/error.h"
#include "db/statement.h"
#include "documents/line_append.h"
#include "import/cell_text.h"
#include "import/workbook.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace import {

namespace {

// The cell as a number for a line; an empty cell leaves the field empty.
QVariant numberCell(Worksheet& sheet, int row, int column) {
    const QString text = sheet.cellText(row, column);
    if (text.isEmpty())
        return {};
    const std::optional<db::Decimal> number = data::parseNumber(text);
    if (!number)
        throw db::Error(cellPlace(row, column) + u"'%1' sayıya çevrilemez."_s.arg(shownCell(text)));
    return QVariant::fromValue(*number);
}

// Removes the lines whose keys are given from the document's open edit.
void removeLines(db::Dataset& lines, const std::vector<QVariant>& keys) {
    for (const QVariant& key : keys)
        if (lines.locate(u"ID"_s, key))
            lines.remove();
}

constexpr int stokKoduLength = 50; // STOK.STOK_KODU

} // namespace

LineImportResult importLines(TFrm_DataModule& company, Worksheet& sheet,
                             const LineImportSettings& settings, const ImportProgress& progress) {
    LineImportResult result;
    // Read in the cards' committed state; the server ignores trailing blanks in the
    // comparison, the exact one below does not.
    db::Statement lookup(company.Tr_List,
                         u"select ID, STOK_KODU from STOK where STOK_KODU = :KOD"_s);
    const int total = std::max(0, settings.lastRow - settings.firstRow + 1);
    std::vector<QVariant> added; // keys of the lines this import appended
    for (int row = settings.firstRow; row <= settings.lastRow; ++row) {
        const QString code = sheet.cellText(row, settings.codeColumn).trimmed();
        std::optional<qint64> stokId;
        // A code longer than the column is no card's code (and too long for the parameter).
        if (!code.isEmpty() && code.size() <= stokKoduLength) {
            lookup.bind(u"KOD"_s, code);
            lookup.open();
            while (lookup.fetch())
                if (!stokId && lookup.value(1).toString() == code)
                    stokId = lookup.value(0).toLongLong();
        }
        if (!stokId) {
            ++result.skipped;
            if (result.firstSkipped.size() < namedSkippedRows)
                result.firstSkipped.push_back({row, code});
        } else {
            documents::GivenLine line;
            line.stokId = *stokId;
            line.miktar = numberCell(sheet, row, settings.quantityColumn);
            line.fiyat = numberCell(sheet, row, settings.priceColumn);
            try {
                documents::appendLine(company, line);
            } catch (const db::Error& error) {
                // The refused line is dropped; those of earlier rows stay in the document.
                if (company.Tbl_Islem_Satir.state() != db::Dataset::State::Browse)
                    company.Tbl_Islem_Satir.cancel();
                throw db::Error(u"Satır %1: %2"_s.arg(row).arg(error.message()), error.codes());
            }
            ++result.added;
        }
        if (stokId)
            added.push_back(company.Tbl_Islem_Satir.value(u"ID"_s));
        if (progress && !progress(row - settings.firstRow + 1, total)) {
            removeLines(company.Tbl_Islem_Satir, added);
            return {0, 0, {}, true, {}};
        }
    }
    result.emptiedCells = emptiedCellsText(sheet);
    return result;
}

QString lineImportSummary(const LineImportResult& result) {
    QString text =
        u"Aktarım İşlemi Tamamlandı.\n%1 satır eklendi, %2 satır atlandı."_s.arg(result.added)
            .arg(result.skipped);
    if (!result.emptiedCells.isEmpty())
        text += u'\n' + result.emptiedCells;
    if (result.skipped == 0)
        return text;
    QStringList named;
    for (const SkippedRow& skipped : result.firstSkipped)
        named << (skipped.code.isEmpty() ? u"satır %1: kod boş"_s.arg(skipped.row)
                                         : u"satır %1: '%2'"_s.arg(QString::number(skipped.row),
                                                                   shownCell(skipped.code)));
    const bool more = result.skipped > int(result.firstSkipped.size());
    return text + u"\nKodu hiçbir stok kartında bulunmayan satırlar: %1%2"_s.arg(
                      named.join(u", "_s), more ? u", …"_s : u"."_s);
}

} // namespace import
