#pragma once

#include <QString>

#include <vector>

class QElapsedTimer;
class QTemporaryDir;

namespace db {
class Connection;
}

// What the benchmarks share: the company file they measure and the figures they print.
namespace bench {

// The middle of the measured values (of an even count, the upper of the middle two).
double median(std::vector<double> values);
double milliseconds(const QElapsedTimer& timer);
double seconds(const QElapsedTimer& timer);

// Whether the time a company's generation or copy took is printed after it.
enum class Timing { Printed, NotPrinted };

// The company file a benchmark measures: the one named first on its command line, or
// `fileName` in `scratch`. One that is not there yet is generated first with `stockCount`
// cards and `lineCount` document lines, saying so ("generating ..."), its folder made.
QString generatedCompany(int argc, char** argv, const QTemporaryDir& scratch,
                         const QString& fileName, int stockCount, int lineCount,
                         Timing time = Timing::Printed);

// A copy of the company file `source` at `copy`, writable by its owner alone; false, after
// saying so, when it could not be made. With Printed, "copied the large company in N s".
bool copyCompany(const QString& source, const QString& copy, Timing time);

// A file of an earlier version gets its running stock totals, as the program gives them,
// and says how long that took.
void addRunningTotals(db::Connection& connection);

} // namespace bench
