#include "db/error.h"

#include <algorithm>

namespace db {

Error::Error(const QString& message, std::vector<long> codes, const QString& details)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_codes(std::move(codes))
    , m_details(details) {}

bool Error::hasCode(long code) const {
    return std::find(m_codes.begin(), m_codes.end(), code) != m_codes.end();
}

} // namespace db
