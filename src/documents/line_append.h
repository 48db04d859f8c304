#pragma once

#include "db/decimal.h"

#include <QVariant>

#include <optional>

class TFrm_DataModule;

namespace documents {

// The stock a new document line is made for, with the two prices the line may take.
struct LineStock {
    qint64 id = 0;
    QVariant alisFiyat;  // purchase price, taken on a receipt
    QVariant satisFiyat; // sales price, taken on an issue or a transfer
};

// Appends one line to the document that is current in Tbl_Islem, the one way every caller
// (the stock picker, the barcode reader, the line import) adds lines. The line is posted
// first with what it copies from the header (document, warehouse, place of use, direction
// and, on a transfer, the transfer flag and the destination), then a second time with the
// stock, quantity and price, and finally re-read so that the database's derived values
// (TUTAR, GIRIS, CIKIS) and the joined stock names show. With an amount (the picker's line
// total) and a quantity both different from zero the unit price is amount ÷ quantity.
// The new line is current in Tbl_Islem_Satir afterwards, posted. Throws db::Error when
// the database refuses the line; the line then stays in its edit state. Tbl_Islem_Satir
// needs a refresh statement that returns the columns of its select.
void appendLine(TFrm_DataModule& company, const LineStock& stock, const db::Decimal& quantity,
                const std::optional<db::Decimal>& amount = std::nullopt);

// A line whose quantity and price are given as they are, as the spreadsheet import of lines
// has them (a null value leaves the field empty). It copies the header like every line but
// the place of use, which the import leaves to the lines' own rules, and writes the line in
// one post: nothing on the document screen waits for the header values alone.
struct GivenLine {
    qint64 stokId = 0;
    QVariant miktar;
    QVariant fiyat;
};
void appendLine(TFrm_DataModule& company, const GivenLine& line);

// The lot a given line takes, in the same post: null on a card that follows no lots (LOT_NO)
// or no expiry dates (SON_KULLANMA).
struct GivenLot {
    QVariant lotNo;
    QVariant sonKullanma;
};
void appendLine(TFrm_DataModule& company, const GivenLine& line, const GivenLot& lot);

} // namespace documents
