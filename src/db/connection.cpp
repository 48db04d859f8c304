/*
 * Wraps one Firebird attachment. open and create build a parameter block from the stored user and
 * password, with UTF8 and dialect 3, and attach through the master interface's dispatcher. They
 * then replay the process-wide session context and emit opened. close emits aboutToClose before
 * detaching so transactions and datasets end first. attachment() hands the live handle to callers
 * and throws when there is none. The session context is one process-wide set of name/value pairs,
 * applied to every connection opened after it is set.
 */
#include "db/connection.h"

#include "db/error.h"
#include "db/firebird_status.h"
#include "db/parameter_block.h"
#include "db/session_context.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <QFileInfo>

#include <ibase.h>
#include <iberror.h>

namespace db {

namespace {

// The server takes paths in the local 8-bit encoding; on Linux that is UTF-8.
QByteArray nativePath(const QString& path) {
    // The path is converted with toUtf8 on every platform.
    return path.toUtf8();
}

// A function-local static, so the process has one context, created on first use.
SessionContext& processSessionContext() {
    static SessionContext context;
    return context;
}

// For example, "C:\data\a.fdb" has its colon at index 1 and counts as local, "srv:/data/a.fdb" has
// it at 3 and goes through a server, and a path with no colon is local.
bool isEmbeddedPath(const QString& path) {
    // "host:/path" goes through a server; a drive letter ("C:\...") does not count.
    const qsizetype colon = path.indexOf(u':');
    return colon < 0 || colon == 1;
}

} // namespace

Connection::Connection(QObject* parent)
    : QObject(parent) {}

Connection::~Connection() {
    try {
        close();
    } catch (const Error&) {
        // Nothing sensible can be done about a failed detach while being destroyed.
    }
}

// Fetched once and kept for the rest of the process.
Firebird::IMaster* Connection::master() {
    static Firebird::IMaster* const instance = Firebird::fb_get_master_interface();
    return instance;
}

// The password is added only when non-empty. Creating also sets the page size and makes UTF8 the
// new database's character set.
QByteArray Connection::parameterBlock(bool forCreate, int pageSize) const {
    detail::ParameterBlock dpb(Firebird::IXpbBuilder::DPB);
    dpb.text(isc_dpb_user_name, m_user);
    if (!m_password.isEmpty())
        dpb.text(isc_dpb_password, m_password);
    dpb.text(isc_dpb_lc_ctype, QStringLiteral("UTF8")).integer(isc_dpb_sql_dialect, 3);
    if (forCreate)
        dpb.integer(isc_dpb_page_size, pageSize)
            .text(isc_dpb_set_db_charset, QStringLiteral("UTF8"));
    return dpb.bytes();
}

// Opening an open connection does nothing. A missing file name throws before the server is
// reached. m_attachment is set only after a successful attach, so a failed open leaves the
// connection closed.
void Connection::open() {
    if (isOpen())
        return;
    if (m_databaseName.isEmpty())
        throw Error(QStringLiteral("Veri tabanı dosyası belirtilmemiş."));
    const QByteArray dpb = parameterBlock(false, 0);
    detail::Status status;
    Firebird::IAttachment* attachment = master()->getDispatcher()->attachDatabase(
        status.get(), nativePath(m_databaseName).constData(), static_cast<unsigned>(dpb.size()),
        reinterpret_cast<const unsigned char*>(dpb.constData()));
    if (status.failed()) {
        try {
            status.raise();
        } catch (const Error& error) {
            // For a local path already opened by another process, the error is rethrown with a
            // message saying to use the server:path form in Db_Ayar.ini. The original codes and
            // details are kept. Every other error is rethrown unchanged.
            if (isEmbeddedPath(m_databaseName) && error.hasCode(isc_already_opened))
                throw Error(QStringLiteral("\"%1\" veri tabanı, programın başka bir kopyası "
                                           "tarafından kullanılıyor.\nAynı veri tabanını birden "
                                           "fazla kopyanın birlikte kullanması için bir veri "
                                           "tabanı sunucusu gerekir: Db_Ayar.ini dosyasındaki "
                                           "yolu sunucu:yol biçiminde yazın.\n\n"
                                           "Ayrıntılar:\n%2")
                                .arg(m_databaseName, error.details()),
                            error.codes(), error.details());
            throw;
        }
    }
    m_attachment = attachment;
    // The context is applied before opened is emitted, so handlers already see it.
    applySessionContext(*this);
    emit opened();
}

void setSessionContext(const SessionContext& context) {
    processSessionContext() = context;
}

SessionContext sessionContext() {
    return processSessionContext();
}

// With an empty context, no transaction is started. Otherwise each pair is set in the USER_SESSION
// namespace within one transaction. Errors are swallowed, so a failing context does not stop the
// open.
void applySessionContext(Connection& connection) {
    const SessionContext& context = processSessionContext();
    if (context.isEmpty())
        return;
    try {
        Transaction transaction(connection);
        for (const auto& [name, value] : context)
            scalar(transaction,
                   QStringLiteral("select rdb$set_context('USER_SESSION', "
                                  "cast(:NAME as varchar(80)), cast(:VALUE as varchar(255))) "
                                  "from rdb$database"),
                   {{QStringLiteral("NAME"), name}, {QStringLiteral("VALUE"), value}});
        transaction.commit();
    } catch (const Error&) {
    }
}

// Only local paths are checked for an existing file. m_databaseName changes only after the create
// succeeds.
void Connection::create(const QString& path, int pageSize) {
    if (isOpen())
        close();
    if (isEmbeddedPath(path) && QFileInfo::exists(path))
        throw Error(QStringLiteral("\"%1\" dosyası zaten var; üzerine yazılmaz.").arg(path));
    const QByteArray dpb = parameterBlock(true, pageSize);
    detail::Status status;
    Firebird::IAttachment* attachment = master()->getDispatcher()->createDatabase(
        status.get(), nativePath(path).constData(), static_cast<unsigned>(dpb.size()),
        reinterpret_cast<const unsigned char*>(dpb.constData()));
    status.check();
    m_databaseName = path;
    m_attachment = attachment;
    applySessionContext(*this);
    emit opened();
}

void Connection::close() {
    if (!m_attachment)
        return;
    emit aboutToClose(); // transactions end and datasets close before the detach
    detail::Status status;
    m_attachment->detach(status.get());
    // The handle is cleared before the error is raised, so the object reports closed and a later
    // close returns at once.
    if (status.failed()) {
        // A broken link cannot be detached cleanly; the attachment is gone either way.
        m_attachment->release();
        m_attachment = nullptr;
        status.raise();
    }
    m_attachment = nullptr;
}

void Connection::cancelRunningStatement() {
    // The status is ignored, so a cancel with nothing running has no effect.
    Firebird::IAttachment* const attachment = m_attachment;
    if (!attachment)
        return;
    detail::Status status;
    // Fails with "nothing to cancel" when the statement has just ended: nothing to do then.
    attachment->cancelOperation(status.get(), fb_cancel_raise);
}

void Connection::dropPendingCancel() {
    if (!m_attachment)
        return;
    detail::Status status;
    // Enabling cancels again clears one raised meanwhile.
    m_attachment->cancelOperation(status.get(), fb_cancel_disable);
    // Both calls share one status, whose result is not checked.
    m_attachment->cancelOperation(status.get(), fb_cancel_enable);
}

Firebird::IAttachment* Connection::attachment() const {
    if (!m_attachment)
        throw Error(QStringLiteral("Veri tabanı bağlantısı açık değil."));
    return m_attachment;
}

} // namespace db
