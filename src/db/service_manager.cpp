#include "db/service_manager.h"

#include "db/connection.h"
#include "db/error.h"
#include "db/firebird_status.h"
#include "db/parameter_block.h"

#include <QThread>

#include <firebird/Interface.h>
#include <ibase.h>

using namespace Qt::StringLiterals;

namespace db {

namespace {

int readLength(const unsigned char* at) {
    return at[0] | (at[1] << 8);
}

} // namespace

ServiceManager::ServiceManager(const QString& serviceName, const QString& user,
                               const QString& password) {
    detail::ParameterBlock spb(Firebird::IXpbBuilder::SPB_ATTACH);
    spb.text(isc_spb_user_name, user.isEmpty() ? u"SYSDBA"_s : user);
    if (!password.isEmpty())
        spb.text(isc_spb_password, password);
    detail::Status status;
    m_service = Connection::master()->getDispatcher()->attachServiceManager(
        status.get(), serviceName.toUtf8().constData(), spb.length(), spb.data());
    status.check();
}

ServiceManager::~ServiceManager() {
    if (!m_service)
        return;
    detail::Status status;
    m_service->detach(status.get());
    if (status.failed())
        m_service->release();
}

void ServiceManager::startBackup(const QString& databasePath, const QString& backupFile) {
    detail::ParameterBlock spb(Firebird::IXpbBuilder::SPB_START);
    spb.tag(isc_action_svc_backup)
        .text(isc_spb_dbname, databasePath)
        .text(isc_spb_bkp_file, backupFile)
        .tag(isc_spb_verbose); // the output lines carry the progress
    start(spb.bytes());
}

void ServiceManager::startRestore(const QString& backupFile, const QString& newDatabasePath) {
    detail::ParameterBlock spb(Firebird::IXpbBuilder::SPB_START);
    spb.tag(isc_action_svc_restore)
        .text(isc_spb_bkp_file, backupFile)
        .text(isc_spb_dbname, newDatabasePath)
        .integer(isc_spb_options, isc_spb_res_create)
        .tag(isc_spb_verbose);
    start(spb.bytes());
}

void ServiceManager::setForcedWrites(const QString& databasePath, bool on) {
    detail::ParameterBlock spb(Firebird::IXpbBuilder::SPB_START);
    spb.tag(isc_action_svc_properties)
        .text(isc_spb_dbname, databasePath)
        .byte(isc_spb_prp_write_mode, on ? isc_spb_prp_wm_sync : isc_spb_prp_wm_async);
    start(spb.bytes());
    readOutput([](const QString&) {});
}

void ServiceManager::start(const QByteArray& startBlock) {
    detail::Status status;
    m_service->start(status.get(), static_cast<unsigned>(startBlock.size()),
                     reinterpret_cast<const unsigned char*>(startBlock.constData()));
    status.check();
}

void ServiceManager::readOutput(const std::function<void(const QString&)>& line) {
    const unsigned char request[] = {isc_info_svc_line};
    unsigned char buffer[16384];
    for (;;) {
        detail::Status status;
        m_service->query(status.get(), 0, nullptr, sizeof request, request, sizeof buffer, buffer);
        status.check(); // a service that ended with an error reports it here
        const unsigned char* at = buffer;
        const unsigned char* const end = buffer + sizeof buffer;
        bool finished = false;
        bool gotLine = false;
        while (at < end && *at != isc_info_end) {
            const unsigned char item = *at++;
            if (item == isc_info_svc_line) {
                const int length = readLength(at);
                at += 2;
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
                throw Error(u"Veri tabanı servisi beklenmeyen bir yanıt verdi (%1)."_s.arg(
                    static_cast<int>(item)));
            }
        }
        if (finished || (!gotLine && at < end && *at == isc_info_end))
            break;
    }
    waitUntilStopped();
}

void ServiceManager::waitUntilStopped() {
    // The engine's thread of the service goes on for a moment after its last line; it must
    // be done before the attachment goes (and the process may end).
    const unsigned char request[] = {isc_info_svc_running};
    for (int attempt = 0; attempt < 3000; ++attempt) {
        unsigned char buffer[64] = {};
        detail::Status status;
        m_service->query(status.get(), 0, nullptr, sizeof request, request, sizeof buffer, buffer);
        if (status.failed() || buffer[0] != isc_info_svc_running)
            return;
        const int running = buffer[1] | (buffer[2] << 8) | (buffer[3] << 16) | (buffer[4] << 24);
        if (running == 0)
            return;
        QThread::msleep(10);
    }
}

void shutDownEngine() {
    // No call tells when that thread is done; it takes a few milliseconds.
    QThread::msleep(300);
    detail::Status status;
    Connection::master()->getDispatcher()->shutdown(status.get(), 0, fb_shutrsn_app_stopped);
}

} // namespace db
