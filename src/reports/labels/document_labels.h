#pragma once

#include "data/bound_select.h"
#include "reports/labels/label_queue.h"

#include <QDate>
#include <QString>

#include <vector>

namespace db {
class Decimal;
class Transaction;
} // namespace db

namespace reports {

// What the receipt chooser of "Belgeden Aktar" searches by; empty filters nothing.
struct ReceiptSearch {
    static constexpr int evrakNoLength = 50;
    static constexpr int recentCount = 200; // the newest receipts offered

    QString evrakNo; // contained in the document number
    QDate tarih;     // the document's date; invalid: any date
};

// The newest saved receipts (giriş documents, not transfers) with their account and
// warehouse names, newest first. The typed number is a bound parameter.
data::BoundSelect recentReceiptsSelect(const ReceiptSearch& search);

// The labels for a document's lines: each line with a stock card in line order, copies =
// its quantity rounded up, with the line's lot and expiry date. A line of 0 or less is left
// out and counted.
struct DocumentLabels {
    std::vector<LabelEntry> entries;
    int skippedLines = 0;
};
DocumentLabels documentLabels(db::Transaction& transaction, qint64 islemId);

// The smallest whole number not below `quantity`.
qint64 roundedUp(const db::Decimal& quantity);

} // namespace reports
