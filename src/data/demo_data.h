#pragma once

#include <QString>

namespace data {

// Fills an empty company database with a small, realistic Turkish data set to try the
// program with: warehouses and their types, the definition lists, product and account
// group trees, a few hundred stock cards with valid EAN-13 barcodes (some with box and
// pack barcodes), suppliers and customers, receipts, issues and a transfer, with some
// stocks left below their minimum, and the settings row (2 money decimals, whole
// quantities, the main warehouse as default), and the shipped label templates listed when
// they are not yet (in the report folder of data::programFolder()). All in one
// transaction: it is written whole or not at all. Refuses a database that already holds
// stock cards or documents.
// Throws db::Error.
void fillDemoData(const QString& companyDatabasePath);

} // namespace data
