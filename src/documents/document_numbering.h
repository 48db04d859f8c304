#pragma once

#include "data/document_settings.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace db {
class Transaction;
}

namespace documents {

// A document's number as its series makes it from a counter value: the prefix, the year
// and a dash when the series asks for it, then the counter with at least `width` digits
// (a longer counter is written whole). "GR-" with the year and 6 digits gives GR-2026-000042.
QString formatDocumentNumber(const data::NumberSeries& series, int year, qint64 counter);

// The generator that counts the documents of a kind (GEN_EVRAK_GIRIS, ...).
QString numberGenerator(data::DocumentSeriesKind kind);

// Another document carrying a number.
struct NumberedDocument {
    qint64 id = 0;
    QDate tarih; // invalid when the document has no date
    friend bool operator==(const NumberedDocument&, const NumberedDocument&) = default;
};

// The documents of `kind` other than `exceptId` whose number is exactly `number`, as the
// transaction sees them (what it wrote itself included), by date.
QList<NumberedDocument> documentsWithNumber(db::Transaction& transaction, const QString& number,
                                            data::DocumentSeriesKind kind, qint64 exceptId);

// The next free number of a kind: the kind's counter is drawn until it makes a number no
// document of that kind carries (one typed by hand may have taken it). Counters are drawn
// outside the transaction, so two desks never get the same value.
QString nextDocumentNumber(db::Transaction& transaction, data::DocumentSeriesKind kind,
                           const data::NumberSeries& series, int year);

// "Bu evrak numarası başka bir belgede de kullanılmış (...). Yine de kaydedilsin mi?"
// with the number and the other documents' dates in the brackets.
QString duplicateNumberQuestion(const QString& number, const QList<NumberedDocument>& others);

} // namespace documents
