#pragma once

#include <QString>

#include <stdexcept>
#include <vector>

namespace db {

// A database failure, told in Turkish with the server's own message beside it. Everything in the
// data layer that fails throws this; the application shows its message in the standard error box.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message, std::vector<long> codes = {},
                   const QString& details = {});

    // What the user is shown: for an engine failure the Turkish explanation followed by
    // the engine's text under "Ayrıntılar" (see engine_messages.h).
    QString message() const { return m_message; }
    // The engine's own text; empty for failures raised by the data layer itself.
    QString details() const { return m_details; }
    // The Firebird status codes (isc_...) of the failure, in order; empty for failures
    // raised by the data layer itself.
    const std::vector<long>& codes() const { return m_codes; }
    bool hasCode(long code) const;
    // Whether the statement was stopped at the user's request (Connection::cancelRunningStatement).
    bool isCancellation() const;
    // Whether another transaction holds the row (or changed it since this one began): a
    // lock taken or an update tried on it failed at once rather than waiting.
    bool isLockConflict() const;
    // Whether a unique key or primary key refused a value another row already has.
    bool isDuplicateKey() const;
    // The failure of a wait the user stopped, for when the statement had ended just before.
    static Error cancellation();

private:
    QString m_message;
    std::vector<long> m_codes;
    QString m_details;
};

} // namespace db
