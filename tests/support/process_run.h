#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace test {

// What a program run to its end left: its exit code and its two outputs as text.
struct ProcessRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs `program` as a script or cron runs it, `input` written to its standard input (then
// closed), and waits up to two minutes for it to end by itself; a crash fails the test.
ProcessRun runProcess(const QString& program, const QStringList& arguments,
                      const QByteArray& input = {});

} // namespace test
