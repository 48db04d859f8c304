#pragma once

#include <QString>

#include <functional>

namespace data {

// Reports how many document lines have been written so far out of the total.
using TestDataProgress = std::function<void(qint64 written, qint64 total)>;

// Adds a large generated data set to a company database for trying the program at scale
// and for benchmarks: `stocks` stock cards (codes "T" + key, EAN-13 barcodes, prices,
// minimums) and documents holding exactly `lines` document lines in all (receipts, issues
// and transfers, whose receiving lines count too) spread over the last two years. Uses the
// warehouses and accounts already there and adds some when there are too few. Everything
// goes in one transaction, written whole or not at all. Throws db::Error.
void fillTestData(const QString& companyDatabasePath, int stocks, int lines,
                  const TestDataProgress& progress = {});

} // namespace data
