#include "import/line_import.h"

#include "data/process_formats.h"
#include "data/tfrm_datamodule.h"
#include "db/error.h"
#include "db/statement.h"
#include "documents/line_append.h"
#include "import/cell_text.h"
#include "import/workbook.h"
#include "lots/lot_tracking.h"

#include <map>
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
constexpr int lotNoLength = 30;    // ISLEM_SATIR.LOT_NO

QString cellOf(Worksheet& sheet, int row, int column) {
    return column > 0 ? sheet.cellText(row, column).trimmed() : QString();
}

// The lot number of a row; a text longer than the column stops the import at its cell.
QVariant lotCell(Worksheet& sheet, int row, int column) {
    const QString text = cellOf(sheet, row, column);
    if (text.isEmpty())
        return {};
    if (text.size() > lotNoLength)
        throw db::Error(
            cellPlace(row, column) +
            u"'%1' lot numarası %2 karakterden uzun."_s.arg(shownCell(text)).arg(lotNoLength));
    return text;
}

// The expiry date of a row, as dates are typed and as the workbooks give date cells.
QVariant dateCell(Worksheet& sheet, int row, int column) {
    const QString text = cellOf(sheet, row, column);
    if (text.isEmpty())
        return {};
    const QDate date = data::parseDate(text.section(u' ', 0, 0));
    if (!date.isValid())
        throw db::Error(cellPlace(row, column) + u"'%1' tarihe çevrilemez."_s.arg(shownCell(text)));
    return date;
}

} // namespace

LineImportResult importLines(TFrm_DataModule& company, Worksheet& sheet,
                             const LineImportSettings& settings, const ImportProgress& progress) {
    LineImportResult result;
    // Read in the cards' committed state; the server ignores trailing blanks in the
    // comparison, the exact one below does not.
    db::Statement lookup(company.Tr_List,
                         u"select ID, STOK_KODU from STOK where STOK_KODU = :KOD"_s);
    const int total = std::max(0, settings.lastRow - settings.firstRow + 1);
    std::vector<QVariant> added;                  // keys of the lines this import appended
    std::map<qint64, lots::LotTracking> tracking; // of the cards met so far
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
        documents::GivenLine line;
        documents::GivenLot lot;
        bool lotMissing = false;
        if (stokId) {
            auto known = tracking.find(*stokId);
            if (known == tracking.end())
                known =
                    tracking.emplace(*stokId, lots::lotTracking(company.Tr_List, *stokId)).first;
            const lots::LotTracking follows = known->second;
            if (follows.lot)
                lot.lotNo = lotCell(sheet, row, settings.lotColumn);
            if (follows.expiry)
                lot.sonKullanma = dateCell(sheet, row, settings.expiryColumn);
            lotMissing =
                (follows.lot && lot.lotNo.isNull()) || (follows.expiry && lot.sonKullanma.isNull());
        }
        if (!stokId) {
            ++result.skipped;
            if (result.firstSkipped.size() < namedSkippedRows)
                result.firstSkipped.push_back({row, code});
        } else if (lotMissing) {
            ++result.withoutLot;
            if (result.firstWithoutLot.size() < namedSkippedRows)
                result.firstWithoutLot.push_back({row, code});
        } else {
            line.stokId = *stokId;
            line.miktar = numberCell(sheet, row, settings.quantityColumn);
            line.fiyat = numberCell(sheet, row, settings.priceColumn);
            try {
                documents::appendLine(company, line, lot);
            } catch (const db::Error& error) {
                // The refused line is dropped; those of earlier rows stay in the document.
                if (company.Tbl_Islem_Satir.state() != db::Dataset::State::Browse)
                    company.Tbl_Islem_Satir.cancel();
                throw db::Error(u"Satır %1: %2"_s.arg(row).arg(error.message()), error.codes());
            }
            ++result.added;
        }
        if (stokId && !lotMissing)
            added.push_back(company.Tbl_Islem_Satir.value(u"ID"_s));
        if (progress && !progress(row - settings.firstRow + 1, total)) {
            removeLines(company.Tbl_Islem_Satir, added);
            LineImportResult cancelled;
            cancelled.cancelled = true;
            return cancelled;
        }
    }
    result.emptiedCells = emptiedCellsText(sheet);
    return result;
}

namespace {

// "satır 4: 'SUT', satır 9: kod boş, …"
QString namedRows(const std::vector<SkippedRow>& rows, int count) {
    QStringList named;
    for (const SkippedRow& skipped : rows)
        named << (skipped.code.isEmpty() ? u"satır %1: kod boş"_s.arg(skipped.row)
                                         : u"satır %1: '%2'"_s.arg(QString::number(skipped.row),
                                                                   shownCell(skipped.code)));
    const bool more = count > int(rows.size());
    return named.join(u", "_s) + (more ? u", …"_s : u"."_s);
}

} // namespace

QString lineImportSummary(const LineImportResult& result) {
    QString text =
        u"Aktarım İşlemi Tamamlandı.\n%1 satır eklendi, %2 satır atlandı."_s.arg(result.added)
            .arg(result.skipped + result.withoutLot);
    if (!result.emptiedCells.isEmpty())
        text += u'\n' + result.emptiedCells;
    if (result.skipped > 0)
        text += u"\nKodu hiçbir stok kartında bulunmayan satırlar: "_s +
                namedRows(result.firstSkipped, result.skipped);
    if (result.withoutLot > 0)
        text += u"\nLot numarası ya da son kullanma tarihi eksik olan lot takipli ürün "
                u"satırları: "_s +
                namedRows(result.firstWithoutLot, result.withoutLot);
    return text;
}

} // namespace import
