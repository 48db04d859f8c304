/*
 * Talks to a Firebird service manager through the engine's object interface: attachBlock() builds
 * the attach parameters, the constructor attaches, start() hands over an action, and readOutput()
 * polls isc_info_svc_line replies until the output ends, then waitUntilStopped() polls
 * isc_info_svc_running until the engine's thread is idle. Each query reply is a byte stream of an
 * item code, a two-byte little-endian length and the data, closed by isc_info_end. Failures held
 * in status blocks become exceptions through status.check().
 */
#include "backup/firebird_service.h"

#include "data/server_settings.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/firebird_status.h"

#include <QThread>

#include <firebird/Interface.h>
#include <ibase.h>

using namespace Qt::StringLiterals;

namespace backup {

namespace {

// Builds an SPB_ATTACH block; the user falls back to SYSDBA when none is set, and the password
// item is written only when a password is given.
QByteArray attachBlock(const ServiceTarget& target) {
    db::detail::Status status;
    Firebird::IXpbBuilder* spb = db::Connection::master()->getUtilInterface()->getXpbBuilder(
        status.get(), Firebird::IXpbBuilder::SPB_ATTACH, nullptr, 0);
    status.check();
    // The embedded engine trusts the local user; a server wants its credentials. An empty
    // password lets the client take ISC_USER/ISC_PASSWORD from the environment.
    const data::ServerCredentials credentials =
        target.viaServer ? data::readServerCredentials() : data::ServerCredentials{};
    const QString user = credentials.user.isEmpty() ? u"SYSDBA"_s : credentials.user;
    spb->insertString(status.get(), isc_spb_user_name, user.toUtf8().constData());
    if (!credentials.password.isEmpty())
        spb->insertString(status.get(), isc_spb_password,
                          credentials.password.toUtf8().constData());
    status.check();
    // The bytes are copied into the QByteArray before dispose(), since the buffer belongs to the
    // builder.
    QByteArray block(reinterpret_cast<const char*>(spb->getBuffer(status.get())),
                     static_cast<qsizetype>(spb->getBufferLength(status.get())));
    spb->dispose();
    return block;
}

int readLength(const unsigned char* at) {
    // Two bytes, low byte first: 0x2C, 0x01 gives 44 + 256 = 300.
    return at[0] | (at[1] << 8);
}

} // namespace

FirebirdService::FirebirdService(const ServiceTarget& target) {
    const QByteArray spb = attachBlock(target);
    db::detail::Status status;
    m_service = db::Connection::master()->getDispatcher()->attachServiceManager(
        status.get(), target.serviceName.toUtf8().constData(), static_cast<unsigned>(spb.size()),
        reinterpret_cast<const unsigned char*>(spb.constData()));
    status.check();
}

FirebirdService::~FirebirdService() {
    if (!m_service)
        return;
    db::detail::Status status;
    m_service->detach(status.get());
    // A successful detach also gives up the interface; when detach fails, release() does that
    // here.
    if (status.failed())
        m_service->release();
}

void shutDownEngine() {
    // No call tells when that thread is done; it takes a few milliseconds.
    QThread::msleep(300);
    db::detail::Status status;
    // Runs after the pause and tells the engine in this process to shut down, with the reason that
    // the application is stopping.
    db::Connection::master()->getDispatcher()->shutdown(status.get(), 0, fb_shutrsn_app_stopped);
}

void FirebirdService::start(const QByteArray& startBlock) {
    db::detail::Status status;
    m_service->start(status.get(), static_cast<unsigned>(startBlock.size()),
                     reinterpret_cast<const unsigned char*>(startBlock.constData()));
    status.check();
}

void FirebirdService::readOutput(const std::function<void(const QString&)>& line) {
    const unsigned char request[] = {isc_info_svc_line};
    unsigned char buffer[16384];
    for (;;) {
        db::detail::Status status;
        m_service->query(status.get(), 0, nullptr, sizeof request, request, sizeof buffer, buffer);
        status.check(); // a service that ended with an error reports it here
        const unsigned char* at = buffer;
        const unsigned char* const end = buffer + sizeof buffer;
        bool finished = false;
        bool gotLine = false;
        // Walks one reply; a truncated or timed-out reply stops the walk and the outer loop asks
        // again, and any other item code is an error.
        while (at < end && *at != isc_info_end) {
            const unsigned char item = *at++;
            if (item == isc_info_svc_line) {
                const int length = readLength(at);
                at += 2;
                // An empty line is the service's mark that its output is over.
                if (length == 0) {
                    finished = true;
                    break;
                }
                gotLine = true;
                line(QString::fromUtf8(reinterpret_cast<const char*>(at), length));
                at += length;
            } else if (item == isc_info_truncated || item == isc_info_svc_timeout) {
                break;
            } else {
                throw db::Error(u"Veri tabanı servisi beklenmeyen bir yanıt verdi (%1)."_s.arg(
                    static_cast<int>(item)));
            }
        }
        // Also stops when a reply carried no line and nothing but the end marker; otherwise
        // another query follows.
        if (finished || (!gotLine && at < end && *at == isc_info_end))
            break;
    }
    waitUntilStopped();
}

void FirebirdService::waitUntilStopped() {
    // The engine's thread of the service goes on for a moment after its last line; it must
    // be done before the attachment goes (and the process may end).
    const unsigned char request[] = {isc_info_svc_running};
    // Polls every 10 ms up to 3000 times, about 30 seconds, then returns without an error; a
    // failed query or an unexpected reply also ends the wait.
    for (int attempt = 0; attempt < 3000; ++attempt) {
        unsigned char buffer[64] = {};
        db::detail::Status status;
        m_service->query(status.get(), 0, nullptr, sizeof request, request, sizeof buffer, buffer);
        if (status.failed() || buffer[0] != isc_info_svc_running)
            return;
        // A four-byte little-endian count; zero means no service action is running.
        const int running = buffer[1] | (buffer[2] << 8) | (buffer[3] << 16) | (buffer[4] << 24);
        if (running == 0)
            return;
        QThread::msleep(10);
    }
}

} // namespace backup
