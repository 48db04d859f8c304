#pragma once

#include <QString>

#include <stdexcept>
#include <vector>

namespace db {

// A database failure with the server's own message. Everything in the data layer that
// fails throws this; the application shows its message in the standard error box.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message, std::vector<long> codes = {});

    QString message() const { return m_message; }
    // The Firebird status codes (isc_...) of the failure, in order; empty for failures
    // raised by the data layer itself.
    const std::vector<long>& codes() const { return m_codes; }
    bool hasCode(long code) const;

private:
    QString m_message;
    std::vector<long> m_codes;
};

} // namespace db
