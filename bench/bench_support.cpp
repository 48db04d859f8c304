/*
 * Shared helpers for the benchmarks: the median of a sorted copy of the measured values, elapsed
 * times read from a timer's nanoseconds, the company file found or generated, a writable copy of
 * it, and an older file upgraded with its running totals.
 */
#include "bench_support.h"

#include "data/company_schema_upgrade.h"
#include "data/schema_scripts.h"
#include "data/test_data.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace bench {

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // The values must not be empty; of four values, index 4 / 2 = 2 is the upper middle one.
    return values[values.size() / 2];
}

double milliseconds(const QElapsedTimer& timer) {
    return timer.nsecsElapsed() / 1e6;
}

double seconds(const QElapsedTimer& timer) {
    return timer.nsecsElapsed() / 1e9;
}

QString generatedCompany(int argc, char** argv, const QTemporaryDir& scratch,
                         const QString& fileName, int stockCount, int lineCount, Timing time) {
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : scratch.filePath(fileName);
    // An existing file is used as it stands, without being generated again.
    if (QFileInfo::exists(path))
        return path;
    std::printf("generating %d cards and %d lines in %s ...\n", stockCount, lineCount,
                qPrintable(path));
    // Flushed so the message shows before the long generation begins.
    std::fflush(stdout);
    QElapsedTimer timer;
    timer.start();
    // A path given on the command line may name a folder that does not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    data::createCompanyDatabase(path);
    data::fillTestData(path, stockCount, lineCount);
    if (time == Timing::Printed)
        std::printf("generated in %.1f s\n", seconds(timer));
    return path;
}

bool copyCompany(const QString& source, const QString& copy, Timing time) {
    QElapsedTimer timer;
    timer.start();
    if (!QFile::copy(source, copy)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(source));
        return false;
    }
    // A read-only source would otherwise give a read-only copy that the benchmark cannot write.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    if (time == Timing::Printed)
        std::printf("copied the large company in %.1f s\n", seconds(timer));
    return true;
}

void addRunningTotals(db::Connection& connection) {
    QElapsedTimer upgrade;
    upgrade.start();
    // Only a file that had objects missing says how long adding them took.
    if (!data::addMissingCompanyObjects(connection).isEmpty())
        std::printf("the file got its running totals in %.1f s\n\n", seconds(upgrade));
}

} // namespace bench
