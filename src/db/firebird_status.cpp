/*
 * Wraps one status object from the Firebird master interface and turns a failed call into
 * db::Error. raise() formats the engine's text and collects the error codes and the numbers
 * reported with them. It then resets the wrapper and throws, putting the Turkish explanation first
 * when one is known.
 */
#include "db/firebird_status.h"

#include "db/connection.h"
#include "db/engine_messages.h"
#include "db/error.h"

#include <ibase.h>

#include <vector>

namespace db::detail {

Status::Status()
    : m_raw(Connection::master()->getStatus())
    , m_wrapper(m_raw) {}

Status::~Status() {
    m_raw->dispose();
}

bool Status::failed() const {
    return (m_wrapper.getState() & Firebird::IStatus::STATE_ERRORS) != 0;
}

void Status::check() {
    if (failed())
        raise();
}

void Status::raise() {
    char buffer[2048];
    Connection::master()->getUtilInterface()->formatStatus(buffer, sizeof buffer, &m_wrapper);
    std::vector<long> codes;
    std::vector<long> numbers;
    // Walks the vector as kind/value entries: a C string takes two slots, every other kind takes
    // one. Codes and numbers keep their order, so the Turkish text can fill %1 and %2 from them.
    for (const intptr_t* item = m_wrapper.getErrors(); item && *item != isc_arg_end;) {
        const intptr_t kind = *item++;
        if (kind == isc_arg_cstring)
            item += 2; // length, then text
        else {
            if (kind == isc_arg_gds)
                codes.push_back(static_cast<long>(*item));
            else if (kind == isc_arg_number)
                numbers.push_back(static_cast<long>(*item));
            ++item;
        }
    }
    // The errors are cleared before the throw, so a Status used again does not report this failure
    // a second time.
    m_wrapper.init();
    const QString engineText = QString::fromUtf8(buffer).trimmed();
    const QString turkish = turkishEngineMessage(codes, numbers);
    throw Error(turkish.isEmpty() ? engineText : withDetails(turkish, engineText), std::move(codes),
                engineText);
}

} // namespace db::detail
