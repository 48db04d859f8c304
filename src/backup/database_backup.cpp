#include "backup/database_backup.h"

#include "backup/service_target.h"
#include "backup/unfinished_files.h"
#include "data/server_settings.h"
#include "db/engine_messages.h"
#include "db/error.h"
#include "db/service_manager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

using namespace Qt::StringLiterals;

namespace backup {

namespace {

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The service manager behind `target`. The embedded engine trusts the local user; a server
// wants its credentials, from the program's server settings (or ISC_USER/ISC_PASSWORD).
db::ServiceManager serviceManager(const ServiceTarget& target) {
    const data::ServerCredentials credentials =
        target.viaServer ? data::readServerCredentials() : data::ServerCredentials{};
    return db::ServiceManager(target.serviceName, credentials.user, credentials.password);
}

// Follows the engine's verbose output: tables are listed with their definitions first
// ("writing table X", "restoring table X") and then filled one by one ("... data for
// table X").
class OutputReader {
public:
    OutputReader(const ProgressFunction& progress, const QString& verb, const QString& finalWords)
        : m_progress(progress)
        , m_restoring(verb == u"restoring"_s)
        , m_finalWords(finalWords)
        , m_defined(u"%1 table (\\S+)"_s.arg(verb))
        , m_filled(u"%1 data for table (\\S+)"_s.arg(verb)) {}

    void operator()(const QString& line) {
        // A full disk or a backup that ends early makes the engine ask for a next volume;
        // it never comes.
        if (const QString ending = db::turkishBackupEngineLine(line, m_restoring);
            !ending.isEmpty())
            throw db::Error(db::withDetails(ending, line), {}, line);
        if (line.contains(m_finalWords))
            m_finished = true;
        m_lastLines.append(line);
        if (m_lastLines.size() > 8)
            m_lastLines.removeFirst();
        static const QRegularExpression written(u"(\\d+) bytes written"_s);
        if (const QRegularExpressionMatch match = written.match(line); match.hasMatch())
            m_bytes = match.captured(1).toLongLong();
        if (const QRegularExpressionMatch match = m_filled.match(line); match.hasMatch()) {
            ++m_done;
            report(match.captured(1));
        } else if (m_defined.match(line).hasMatch()) {
            ++m_total;
        }
    }

    qint64 bytes() const { return m_bytes; }
    // The engine says its last words only when all went well.
    void checkFinished(const QString& cause) const {
        if (!m_finished)
            throw db::Error(
                u"%1 Veri tabanı servisinin son iletileri:\n%2"_s.arg(cause, lastLines()));
    }
    QString lastLines() const { return m_lastLines.join(u'\n'); }

private:
    void report(const QString& table) const {
        if (m_progress)
            m_progress({table, m_done, m_total});
    }

    const ProgressFunction& m_progress;
    bool m_restoring;
    QString m_finalWords;
    bool m_finished = false;
    QRegularExpression m_defined;
    QRegularExpression m_filled;
    int m_total = 0;
    int m_done = 0;
    qint64 m_bytes = -1;
    QStringList m_lastLines;
};

void removeQuietly(const QString& file) {
    if (!file.isEmpty())
        QFile::remove(file);
}

} // namespace

DatabaseBackup backupDatabase(const QString& databasePath, const QString& backupFile,
                              const ProgressFunction& progress) {
    const ServiceTarget target = serviceTarget(databasePath);
    const QString readableHere =
        target.viaServer ? fileOnThisMachine(target.connectionPath(backupFile)) : backupFile;
    if (!readableHere.isEmpty() && QFileInfo::exists(readableHere))
        throw db::Error(
            u"Yedek dosyası \"%1\" zaten var; üzerine yazılmaz."_s.arg(native(backupFile)));

    // Where the file can be reached from here it is written under a temporary name and
    // renamed once checked; on another host's disk it is written under its name directly.
    std::optional<UnfinishedFile> unfinished;
    QString writtenHere = readableHere;
    QString writtenThere = backupFile;
    if (!readableHere.isEmpty()) {
        unfinished.emplace(readableHere);
        writtenHere = unfinished->path();
        writtenThere = unfinishedName(backupFile);
        if (!target.viaServer) {
            // The engine of this process writes into the file made here, so company data and
            // password hashes are never readable by other users, not even while written.
            QFile made(writtenHere);
            if (!made.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                           QFile::ReadOwner | QFile::WriteOwner))
                throw db::Error(u"Yedek dosyası \"%1\" oluşturulamadı: %2"_s.arg(
                    native(writtenHere), made.errorString()));
        }
    }

    OutputReader reader(progress, u"writing"_s, u"closing file, committing, and finishing"_s);
    try {
        db::ServiceManager service = serviceManager(target);
        service.startBackup(target.path, writtenThere);
        service.readOutput(std::ref(reader));
        reader.checkFinished(u"Yedekleme yarıda kaldı."_s);
    } catch (const db::Error& error) {
        removeQuietly(writtenHere);
        throw db::Error(u"\"%1\" veri tabanının yedeği alınamadı.\n\n%2"_s.arg(native(databasePath),
                                                                               error.message()),
                        error.codes(), error.details());
    }

    DatabaseBackup result;
    result.file = backupFile;
    result.bytes = reader.bytes();
    if (readableHere.isEmpty())
        return result; // on another host's disk: the engine's word is all there is
    try {
        result.header = readBackupHeader(writtenHere);
        if (QFileInfo(result.header.databaseFile)
                .fileName()
                .compare(QFileInfo(target.path).fileName(), Qt::CaseInsensitive) != 0)
            throw db::Error(u"Yedek dosyasının başlığı başka bir veri tabanını (\"%1\") "
                            u"gösteriyor."_s.arg(result.header.databaseFile));
        if (result.bytes >= 0 && result.header.size != result.bytes)
            throw db::Error(u"Yedek dosyası %1 bayt; veri tabanı sunucusu %2 bayt yazdığını "
                            u"bildirdi."_s.arg(result.header.size)
                                .arg(result.bytes));
        // A server's file is read back by the server at a restore; a file the server's user
        // owns cannot be changed from here and keeps the server's own mode.
        QFile::setPermissions(writtenHere, target.viaServer ? QFile::ReadOwner | QFile::WriteOwner |
                                                                  QFile::ReadGroup
                                                            : QFile::ReadOwner | QFile::WriteOwner);
        if (!QFile::rename(writtenHere, readableHere))
            throw db::Error(u"Yedek dosyası \"%1\" adını alamadı."_s.arg(native(readableHere)));
    } catch (const db::Error& error) {
        removeQuietly(writtenHere);
        throw db::Error(u"\"%1\" yedeği doğrulanamadı ve silindi: %2"_s.arg(native(backupFile),
                                                                            error.message()));
    }
    result.verified = true;
    return result;
}

void restoreDatabase(const QString& backupFile, const QString& newDatabasePath,
                     const ProgressFunction& progress) {
    const ServiceTarget target = serviceTarget(newDatabasePath);
    const QString newFileHere = fileOnThisMachine(newDatabasePath);
    if (!newFileHere.isEmpty() && QFileInfo::exists(newFileHere))
        throw db::Error(
            u"\"%1\" dosyası zaten var; üzerine geri yükleme yapılmaz."_s.arg(native(newFileHere)));
    OutputReader reader(progress, u"restoring"_s, u"finishing, closing, and going home"_s);
    try {
        db::ServiceManager service = serviceManager(target);
        service.startRestore(backupFile, target.path);
        service.readOutput(std::ref(reader));
        // A backup cut short ends the restore early without an error of its own.
        reader.checkFinished(u"Yedek dosyası eksik ya da bozuk: geri yükleme yarıda kaldı."_s);
    } catch (const db::Error& error) {
        removeQuietly(newFileHere);
        throw db::Error(
            u"\"%1\" yedeği geri yüklenemedi.\n\n%2"_s.arg(native(backupFile), error.message()),
            error.codes(), error.details());
    }
}

} // namespace backup
