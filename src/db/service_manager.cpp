/*
 * Runs Firebird service-manager backups and restores, and opens short attachments to read or
 * switch forced writes. A ServiceManager attaches with an SPB. A start call sends one action, and
 * readOutput() then polls the output lines until the end marker and waits for the service to stop.
 * Every engine call checks a fresh Status, so failures arrive as db::Error.
 */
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
    // Lengths are two bytes, low byte first; for example, the bytes 0x2C 0x01 give 300.
    return at[0] | (at[1] << 8);
}

} // namespace

ServiceManager::ServiceManager(const QString& serviceName, const QString& user,
                               const QString& password) {
    detail::ParameterBlock spb(Firebird::IXpbBuilder::SPB_ATTACH);
    // An empty user name falls back to SYSDBA.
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
    // If detach fails, release() still gives up this reference to the service.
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
        // No send items are passed, only the request for the next output line.
        m_service->query(status.get(), 0, nullptr, sizeof request, request, sizeof buffer, buffer);
        status.check(); // a service that ended with an error reports it here
        const unsigned char* at = buffer;
        const unsigned char* const end = buffer + sizeof buffer;
        bool finished = false;
        bool gotLine = false;
        // A reply is a run of items, and each line is the item byte, a two-byte length and the
        // text. A zero length marks the end of the service's output. A truncated or timeout item
        // only ends this reply, and the loop queries again.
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
        // Stops at the end marker, or when the reply starts with isc_info_end and holds no line.
        if (finished || (!gotLine && at < end && *at == isc_info_end))
            break;
    }
    // Returns only once the service has stopped, so the caller may detach or exit.
    waitUntilStopped();
}

void ServiceManager::waitUntilStopped() {
    // The engine's thread of the service goes on for a moment after its last line; it must
    // be done before the attachment goes (and the process may end).
    const unsigned char request[] = {isc_info_svc_running};
    // At most 3000 polls, 10 ms apart, which is about thirty seconds; after that it returns
    // without a word.
    for (int attempt = 0; attempt < 3000; ++attempt) {
        unsigned char buffer[64] = {};
        detail::Status status;
        m_service->query(status.get(), 0, nullptr, sizeof request, request, sizeof buffer, buffer);
        // A failed query or an unexpected first byte is taken as the service having stopped.
        if (status.failed() || buffer[0] != isc_info_svc_running)
            return;
        // After the item byte, the running flag is read as a four-byte integer, low byte first.
        const int running = buffer[1] | (buffer[2] << 8) | (buffer[3] << 16) | (buffer[4] << 24);
        if (running == 0)
            return;
        QThread::msleep(10);
    }
}

namespace {

// An attachment opened only to read or change a database-wide setting; `forcedWrites` < 0
// leaves that setting as it is.
class SettingAttachment {
public:
    SettingAttachment(const QString& path, const QString& user, const QString& password,
                      int forcedWrites) {
        detail::ParameterBlock dpb(Firebird::IXpbBuilder::DPB);
        dpb.text(isc_dpb_user_name, user.isEmpty() ? u"SYSDBA"_s : user);
        if (!password.isEmpty())
            dpb.text(isc_dpb_password, password);
        // The setting goes into the DPB only for a change; opening the attachment is what applies
        // it.
        if (forcedWrites >= 0)
            dpb.integer(isc_dpb_force_write, forcedWrites);
        detail::Status status;
        m_attachment = Connection::master()->getDispatcher()->attachDatabase(
            status.get(), path.toUtf8().constData(), dpb.length(), dpb.data());
        status.check();
    }
    ~SettingAttachment() {
        detail::Status status;
        // As with the service, a failed detach still releases the reference.
        m_attachment->detach(status.get());
        if (status.failed())
            m_attachment->release();
    }
    SettingAttachment(const SettingAttachment&) = delete;
    SettingAttachment& operator=(const SettingAttachment&) = delete;

    bool forcedWrites() {
        const unsigned char items[] = {isc_info_forced_writes, isc_info_end};
        unsigned char buffer[32] = {};
        detail::Status status;
        m_attachment->getInfo(status.get(), sizeof items, items, sizeof buffer, buffer);
        status.check();
        // item, 2-byte length, value
        if (buffer[0] != isc_info_forced_writes)
            throw Error(u"Veri tabanının yazma kipi okunamadı."_s);
        // isc_portable_integer reads low byte first. The length tells how many value bytes follow,
        // and any non-zero value means on.
        const int length = isc_portable_integer(buffer + 1, 2);
        return isc_portable_integer(buffer + 3, static_cast<short>(length)) != 0;
    }

private:
    Firebird::IAttachment* m_attachment = nullptr;
};

} // namespace

void setForcedWrites(const QString& connectionPath, const QString& user, const QString& password,
                     bool on) {
    // The attachment exists only for its effect: constructing it applies the setting, and leaving
    // the scope detaches at once.
    const SettingAttachment change(connectionPath, user, password, on ? 1 : 0);
}

bool forcedWrites(const QString& connectionPath, const QString& user, const QString& password) {
    // A setting of -1 leaves forced writes as they are while the value is read.
    return SettingAttachment(connectionPath, user, password, -1).forcedWrites();
}

void shutDownEngine() {
    // No call tells when that thread is done; it takes a few milliseconds.
    QThread::msleep(300);
    detail::Status status;
    // The status is never checked here, so a failed shutdown throws nothing.
    Connection::master()->getDispatcher()->shutdown(status.get(), 0, fb_shutrsn_app_stopped);
}

} // namespace db
