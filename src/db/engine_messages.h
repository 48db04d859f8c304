#pragma once

#include <QString>

#include <exception>
#include <vector>

namespace db {

// What a user is told when the database engine refuses something: a Turkish text that
// names the cause and what to do, chosen by the engine's error codes (isc_...). The one
// place where engine failures are put into words; the engine's own text follows under
// "Ayrıntılar".
struct EngineMessage {
    long code;
    QString text; // may hold %1 and %2 for the numbers the engine reports with the code
};

// In order of precedence: a failure carrying several known codes is told by the first.
const std::vector<EngineMessage>& engineMessages();

// The Turkish text for a failure with these codes and the numbers that came with them
// (a truncation's allowed and actual length); empty when no code is known.
QString turkishEngineMessage(const std::vector<long>& codes, const std::vector<long>& numbers);

// The Turkish text for a line of the backup engine's output that ends a backup (restoring
// false) or a restore: the disk running full, or a backup file without its end, where the
// engine asks for a next volume. Empty for every other line.
QString turkishBackupEngineLine(const QString& line, bool restoring);

// `text`, then the engine's own text under "Ayrıntılar".
QString withDetails(const QString& text, const QString& details);

// The message for any failure that reaches a user: a db::Error's own message, a Turkish
// text for memory running out, otherwise the exception's text.
QString describeFailure(const std::exception& failure);

} // namespace db
