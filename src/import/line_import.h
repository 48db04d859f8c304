#pragma once

#include "import/card_import.h"

#include <QString>

#include <vector>

class TFrm_DataModule;

namespace import {

class Worksheet;

struct LineImportSettings {
    int codeColumn = 1;
    int quantityColumn = 2;
    int priceColumn = 3;
    // "Lot No" and "Son Kullanma": read for the cards that follow them; -1 none.
    int lotColumn = -1;
    int expiryColumn = -1;
    int firstRow = 1;
    int lastRow = 1;
};

struct SkippedRow {
    int row = 0;
    QString code; // trimmed; empty when the cell was
};

struct LineImportResult {
    int added = 0;
    int skipped = 0;                      // rows whose code names no stock card
    std::vector<SkippedRow> firstSkipped; // the first few of them, for the message
    bool cancelled = false;               // stopped by the user: the lines it had added are removed
    QString emptiedCells;                 // as ImportResult::emptiedCells
    // Rows of a card that follows lots or expiry dates without the lot number or the date it
    // follows: a line of such a card cannot be saved without them.
    int withoutLot = 0;
    std::vector<SkippedRow> firstWithoutLot; // the first few of them
};

// How many of the skipped rows the result names.
constexpr std::size_t namedSkippedRows = 5;

// The completion message: "Aktarım İşlemi Tamamlandı." and below it the lines added, the
// rows skipped and the first skipped codes, then the rows skipped for a missing lot or date.
QString lineImportSummary(const LineImportResult& result);

// Adds a line to the document current in Tbl_Islem for every row firstRow..lastRow whose
// code cell, blanks at both ends removed, equals a card's STOK_KODU exactly (letter case
// counts); other rows are skipped. A card that follows lots takes its line's "Lot No" from
// the lot column, one that follows expiry dates its "Son Kullanma" from the date column
// (written as the sheet shows dates, dd.MM.yyyy); its row is skipped, and named apart, when
// the cell it needs is empty or its column not given. A card that follows neither ignores
// both columns. Each line goes through the one append of document lines
// with the quantity and the price of its row. Nothing is committed: the lines join the
// document's open edit in Tr_Edit. A quantity or price that is not a number stops the
// import at its row with a db::Error naming row, column and cell; the lines of earlier
// rows stay. A cancel removes the lines this import added. Cards are found through the
// code's index.
LineImportResult importLines(TFrm_DataModule& company, Worksheet& sheet,
                             const LineImportSettings& settings,
                             const ImportProgress& progress = {});

} // namespace import
