#pragma once

#include <QtGlobal>

namespace db {
class Connection;
}

namespace test {

// Compares the stored stock totals (STOK_BAKIYE), summed per stock, warehouse and place of
// use, and the lot totals (LOT_BAKIYE), summed per stock, warehouse, lot and expiry date,
// with the test's own sums over the document lines, as committed, in both directions; and
// expects the program's own check to find no difference either.
void expectTotalsEqualLines(db::Connection& connection);

// The seed of a random run: DEPO_TEST_SEED repeats one, otherwise the clock picks it.
quint32 randomRunSeed();

} // namespace test
