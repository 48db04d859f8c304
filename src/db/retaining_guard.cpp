#include "db/retaining_guard.h"

#include "db/error.h"
#include "db/transaction.h"

namespace db {

RetainingGuard::~RetainingGuard() {
    if (m_committed)
        return;
    try {
        m_transaction.rollbackRetaining();
    } catch (const Error&) {
        // The error that brought us here is the one to report; a destructor throws nothing.
    }
}

void RetainingGuard::commit() {
    m_transaction.commitRetaining();
    m_committed = true;
}

} // namespace db
