/*
 * Implements the classifications on db::Error. Each one looks for one or more Firebird codes
 * anywhere in the failure's code list, so a failure counts as a cancellation, lock conflict or
 * duplicate key as soon as any listed code appears.
 */
#include "db/error.h"

#include <algorithm>

#include <ibase.h>
#include <iberror.h>

namespace db {

Error::Error(const QString& message, std::vector<long> codes, const QString& details)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_codes(std::move(codes))
    , m_details(details) {}

bool Error::hasCode(long code) const {
    return std::find(m_codes.begin(), m_codes.end(), code) != m_codes.end();
}

bool Error::isCancellation() const {
    return hasCode(isc_cancelled);
}

bool Error::isLockConflict() const {
    // Any one of the three codes counts: a lock refused at once, a row changed after this
    // transaction began, or a deadlock.
    return hasCode(isc_lock_conflict) || hasCode(isc_update_conflict) || hasCode(isc_deadlock);
}

bool Error::isDuplicateKey() const {
    return hasCode(isc_unique_key_violation) || hasCode(isc_no_dup);
}

Error Error::cancellation() {
    return Error(QStringLiteral("İşlem kullanıcı isteğiyle durduruldu."), {isc_cancelled});
}

} // namespace db
