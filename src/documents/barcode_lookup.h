#pragma once

#include "db/decimal.h"
#include "documents/line_append.h"
#include "lots/gs1_scan.h"
#include "lots/lot_tracking.h"

#include <QString>

#include <memory>
#include <optional>

class TFrm_DataModule;

namespace db {
class Statement;
class Transaction;
} // namespace db

namespace documents {

// What one read of a code stands for: a stock and how many of it.
struct BarcodeMatch {
    LineStock stock;
    // KATSAYI of an extra barcode (empty counts as 0); 1 for a card's main barcode.
    db::Decimal multiplier = db::Decimal::fromInteger(1);
    bool extraBarcode = false;
    // What the card follows: a GS1 code's lot and expiry go onto its lines only then.
    lots::LotTracking tracking;
};

enum class BarcodeOutcome {
    Empty,     // nothing was typed: nothing is looked for
    Found,     // one stock: its line is added
    NotFound,  // no stored code matches
    Ambiguous, // the matches name more than one stock: which one was meant is unknown
    Malformed, // a GS1 code that cannot be read: gs1->error says why
};

struct BarcodeLookupResult {
    BarcodeOutcome outcome = BarcodeOutcome::NotFound;
    std::optional<BarcodeMatch> match; // with Found
    // The code read as GS1: its product, lot, expiry, serial, count and notes.
    std::optional<lots::Gs1Scan> gs1 = std::nullopt;
};

// Finds the stock a scanned code belongs to, among the extra barcodes of the cards
// (BARKOD, each with its multiplier, joined to its card for the prices) and the cards'
// main barcodes (STOK.BARKOD). Codes are compared in upper case, the stored side raised
// by the database.
//
// A code stored exactly as read wins over codes that merely contain it, so a scan of
// "123" never lands on "91234" while "123" exists. Among exact matches the extra barcode
// wins over a main barcode: a card whose own barcode is also listed as a package barcode
// reads once, with the package's multiplier. Only when nothing matches exactly does a
// stored code that contains the read one count. Either way the matches must belong to one
// stock, or the read is ambiguous (a code that is one card's package barcode and another
// card's own barcode too); when one stock has several matching extra barcodes, the one
// entered first (lowest ID) gives the multiplier.
//
// The statements run in the list transaction, so a card saved by another user is found
// at the next read. They are prepared at the first read and kept until close(): a hand
// scanner reads many codes in a row. A code without letters (EAN, UPC) is found through
// the indexes on the stored codes; only codes with letters, and codes found nowhere
// exactly, read through the cards. No read depends on the document's size.
//
// A GS1 code (marked by its symbology identifier, a group separator or brackets) names the
// card by its GTIN, stored exactly as the card's barcode or an extra barcode: the GTIN-14
// itself, or with packaging indicator 0 the EAN-13 inside it. The extra barcode's
// multiplier counts as for any code, times the count of AI 30 or 37. A code in brackets or
// without a mark is read as GS1 only when nothing stored matches it as it is, so every plain
// code reads as it always did.
class BarcodeLookup {
public:
    explicit BarcodeLookup(db::Transaction& transaction);
    ~BarcodeLookup();
    BarcodeLookup(const BarcodeLookup&) = delete;
    BarcodeLookup& operator=(const BarcodeLookup&) = delete;

    // `code` as typed; the letters a to z are raised and blanks around it dropped.
    BarcodeLookupResult find(const QString& code);

    // Lets go of the prepared statements (the reader closes); the next find prepares them
    // again.
    void close();

    // The code as it is looked for.
    static QString normalizedCode(const QString& typed);

private:
    struct Statements;
    Statements& statements();
    BarcodeLookupResult findPlain(const QString& code);
    BarcodeLookupResult findGs1(lots::Gs1Scan scan);

    db::Transaction& m_transaction;
    std::unique_ptr<Statements> m_statements;
};

// The code a reader's note names for a read: the GTIN of a GS1 code, else the code as
// looked for.
QString shownCode(const QString& typed, const BarcodeLookupResult& result);

// One read of the barcode reader: looks `typed` up and, when it names one stock, appends
// its line to the document current in company.Tbl_Islem with `quantity` × the barcode's
// multiplier (the line takes the purchase or sales price by the document's direction).
// A GS1 code's lot and expiry go onto the line of a card that follows them, its serial
// into the line's note; on an issue that lot is the one shipped.
// Throws db::Error when the database refuses a lookup or the line.
BarcodeLookupResult readBarcode(TFrm_DataModule& company, BarcodeLookup& lookup,
                                const QString& typed, const db::Decimal& quantity);

} // namespace documents
