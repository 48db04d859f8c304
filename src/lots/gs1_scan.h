#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace lots {

// The group separator a scanner sends for FNC1 between the fields of a GS1 code.
inline constexpr QChar gs1GroupSeparator = QChar(0x1d);

// What a GS1 code on a carton says: the product (GTIN-14 of AI 01 or 02), its lot (10),
// expiry (17, or the best-before date of 15 when 17 is absent), serial (21) and count
// (30 or 37). Fields the program does not use are left in `notes`, each naming its AI;
// a code that cannot be read leaves its reason in `error` (the fields read before it stay).
struct Gs1Scan {
    QString gtin; // 14 digits, check digit verified; empty without AI 01/02
    QString lot;
    QDate expiry;
    QString serial;
    std::optional<qint64> count;
    QStringList notes;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Whether `typed` is marked as GS1 the way a scanner or a person marks it: a GS1
// symbology identifier in front (]C1 GS1-128, ]d2 GS1 DataMatrix, ]Q3 GS1 QR, ]e0 GS1
// DataBar), a group separator inside, or the bracketed form "(01)…". A plain EAN-13 or
// Code 128 code has none of these.
bool isMarkedGs1(const QString& typed);

// Reads a GS1 code: scanned (with its symbology identifier or without, fields separated by
// the group separator) or typed in the bracketed form. `today` places two-digit years by
// the sliding window: within 49 years back and 50 years ahead.
Gs1Scan parseGs1(const QString& typed, const QDate& today = QDate::currentDate());

// A code without any GS1 mark that still reads as GS1 from its first field: a GTIN-14
// under AI 01 or 02 with a right check digit, and more after it, all readable. Some
// scanners drop the symbology identifier; a plain code the program finds as stored is
// looked for before this is tried.
std::optional<Gs1Scan> unmarkedGs1(const QString& typed, const QDate& today = QDate::currentDate());

// The codes a GTIN-14 is stored as on cards: itself, and with packaging indicator 0 the
// EAN-13 inside it (and the UPC-A inside that when it starts with 0 as well).
QStringList gtinLookupCodes(const QString& gtin14);

// What a barcode search box looks for when `typed` is a GS1 code: the shortest code its
// GTIN is stored as, which the stored GTIN-14 contains as well; anything else as typed.
QString gs1SearchText(const QString& typed);

// The longest GS1 code a scan field takes: a search box as short as a stored barcode would
// cut the fields after the product off.
inline constexpr int gs1ScanLength = 150;

// The GS1 check digit of `digits` (a GTIN without its check digit): weights 3 and 1 from
// the right.
int gs1CheckDigit(QStringView digits);

// `typed` as it can be shown in a note: group separators become "<GS>".
QString visibleScan(const QString& typed);

} // namespace lots
