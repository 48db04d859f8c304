/*
 * Starts the program and writes the optional input, then closes standard input so the program sees
 * its end. Waits for the exit, then gathers the exit code and both outputs, decoded as UTF-8.
 */
#include "support/process_run.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace test {

ProcessRun runProcess(const QString& program, const QStringList& arguments,
                      const QByteArray& input) {
    QProcess process;
    process.start(program, arguments);
    if (!input.isEmpty()) {
        process.write(input);
        process.closeWriteChannel();
    }
    // A timeout is recorded as a failure, but whatever output was produced is still returned.
    EXPECT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << process.errorString().toStdString();
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace test
