/*
 * Holds one Firebird transaction that starts on the first call to handle() and ends by commit,
 * rollback, the connection closing or destruction. handle() reads the snapshot setting from
 * transaction_isolation, so that setting must be made before the first call. The ending methods
 * emit aboutToEnd before the handle goes. The retaining ones keep the handle and signal only
 * afterwards.
 */
#include "db/transaction.h"

#include "db/connection.h"
#include "db/error.h"
#include "db/firebird_status.h"
#include "db/parameter_block.h"
#include "db/transaction_isolation.h"

#include <ibase.h>

namespace db {

Transaction::Transaction(Connection& connection, QObject* parent)
    : QObject(parent)
    , m_connection(connection) {
    // Closing the connection undoes what was not committed, then the attachment goes.
    connect(&m_connection, &Connection::aboutToClose, this, [this] {
        // Listeners hear aboutToEnd before the rollback. A failed rollback does not end the
        // interface, so it is released here, and the pointer is cleared either way.
        if (!m_handle)
            return;
        emit aboutToEnd();
        detail::Status status;
        m_handle->rollback(status.get());
        if (status.failed())
            m_handle->release();
        m_handle = nullptr;
    });
}

Transaction::~Transaction() {
    if (!m_handle)
        return;
    // Errors are not thrown from the destructor; a failed rollback only releases the interface.
    detail::Status status;
    m_handle->rollback(status.get());
    if (status.failed())
        m_handle->release();
}

Firebird::ITransaction* Transaction::handle() {
    if (m_handle)
        return m_handle;
    // With no snapshot setting, the transaction is read-committed, record-version and no-wait. A
    // setting of 5 gives concurrency with a 5-second lock wait; a setting of 0 gives concurrency
    // with no wait.
    detail::ParameterBlock tpb(Firebird::IXpbBuilder::TPB);
    tpb.tag(isc_tpb_write);
    if (const std::optional<int> lockTimeout = snapshotLockTimeout(*this)) {
        tpb.tag(isc_tpb_concurrency);
        if (*lockTimeout > 0)
            tpb.tag(isc_tpb_wait).integer(isc_tpb_lock_timeout, *lockTimeout);
        else
            tpb.tag(isc_tpb_nowait);
    } else {
        tpb.tag(isc_tpb_nowait).tag(isc_tpb_read_committed).tag(isc_tpb_rec_version);
    }
    detail::Status status;
    Firebird::ITransaction* handle =
        m_connection.attachment()->startTransaction(status.get(), tpb.length(), tpb.data());
    status.check();
    // The handle is stored only after check returns, so a refused start leaves the transaction
    // inactive and the next call tries again.
    m_handle = handle;
    return m_handle;
}

void Transaction::commitRetaining() {
    if (!m_handle)
        return;
    detail::Status status;
    m_handle->commitRetaining(status.get());
    status.check();
    emit committed();
}

void Transaction::rollbackRetaining() {
    if (!m_handle)
        return;
    detail::Status status;
    m_handle->rollbackRetaining(status.get());
    status.check();
    emit rolledBack();
}

void Transaction::commit() {
    if (!m_handle)
        return;
    emit aboutToEnd();
    detail::Status status;
    m_handle->commit(status.get());
    status.check();
    // The handle is cleared only after check returns, so a refused commit leaves the transaction
    // active.
    m_handle = nullptr;
    emit committed();
}

void Transaction::rollback() {
    if (!m_handle)
        return;
    emit aboutToEnd();
    detail::Status status;
    m_handle->rollback(status.get());
    status.check();
    m_handle = nullptr;
    emit rolledBack();
}

} // namespace db
