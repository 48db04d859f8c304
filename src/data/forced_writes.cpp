#include "data/forced_writes.h"

#include "data/paths.h"
#include "data/server_settings.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/firebird_status.h"

#include <QStringList>

#include <firebird/Interface.h>
#include <ibase.h>

namespace data {

namespace {

// An attachment opened only to read or change a database-wide setting.
class SettingAttachment {
public:
    SettingAttachment(const QString& path, int forcedWrites) {
        QString user = QStringLiteral("SYSDBA");
        QString password;
        if (isServerPath(path)) {
            const ServerCredentials credentials = readServerCredentials();
            user = credentials.user;
            password = credentials.password;
        }
        db::detail::Status status;
        Firebird::IXpbBuilder* dpb = db::Connection::master()->getUtilInterface()->getXpbBuilder(
            status.get(), Firebird::IXpbBuilder::DPB, nullptr, 0);
        status.check();
        dpb->insertString(status.get(), isc_dpb_user_name, user.toUtf8().constData());
        if (!password.isEmpty())
            dpb->insertString(status.get(), isc_dpb_password, password.toUtf8().constData());
        if (forcedWrites >= 0)
            dpb->insertInt(status.get(), isc_dpb_force_write, forcedWrites);
        if (!status.failed())
            m_attachment = db::Connection::master()->getDispatcher()->attachDatabase(
                status.get(), path.toUtf8().constData(), dpb->getBufferLength(status.get()),
                dpb->getBuffer(status.get()));
        dpb->dispose();
        status.check();
    }

    ~SettingAttachment() {
        if (!m_attachment)
            return;
        db::detail::Status status;
        m_attachment->detach(status.get());
        if (status.failed())
            m_attachment->release();
    }

    SettingAttachment(const SettingAttachment&) = delete;
    SettingAttachment& operator=(const SettingAttachment&) = delete;

    bool forcedWrites() {
        const unsigned char items[] = {isc_info_forced_writes, isc_info_end};
        unsigned char buffer[32] = {};
        db::detail::Status status;
        m_attachment->getInfo(status.get(), sizeof items, items, sizeof buffer, buffer);
        status.check();
        // item, 2-byte length, value
        if (buffer[0] != isc_info_forced_writes)
            throw db::Error(QStringLiteral("Veri tabanının yazma kipi okunamadı."));
        const int length = isc_portable_integer(buffer + 1, 2);
        return isc_portable_integer(buffer + 3, static_cast<short>(length)) != 0;
    }

private:
    Firebird::IAttachment* m_attachment = nullptr;
};

// The databases this process runs a bulk load on just now, without forced writes.
QStringList& switchedOffHere() {
    static QStringList paths;
    return paths;
}

} // namespace

ForcedWritesOff::ForcedWritesOff(const QString& databasePath)
    : m_path(databasePath) {
    const bool forced = SettingAttachment(m_path, -1).forcedWrites();
    if (!forced)
        return;
    switchedOffHere().append(m_path);
    const SettingAttachment switchOff(m_path, 0);
    m_restore = true;
}

void restoreForcedWrites(const QString& databasePath) {
    if (switchedOffHere().contains(databasePath))
        return;
    try {
        if (SettingAttachment(databasePath, -1).forcedWrites())
            return;
        const SettingAttachment switchOn(databasePath, 1);
    } catch (const db::Error&) {
        // A database that cannot be opened now (missing, in use, refused) is reported by
        // the open that follows, in its own words.
    }
}

ForcedWritesOff::~ForcedWritesOff() {
    try {
        restore();
    } catch (const db::Error&) {
        // Nothing more can be done here; the data written is complete either way.
    }
}

void ForcedWritesOff::restore() {
    if (!m_restore)
        return;
    m_restore = false;
    switchedOffHere().removeOne(m_path);
    const SettingAttachment switchOn(m_path, 1);
}

} // namespace data
