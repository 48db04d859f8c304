#pragma once

#include <QString>

#include <functional>

namespace Firebird {
class IService;
}

namespace db {

// One attachment to a Firebird service manager, running one action at a time: a backup or
// a restore whose output is read line by line until the service is done. `serviceName` is
// "service_mgr" for the embedded engine of this process and "host:service_mgr" (the host may carry
// "/port") for a server, which then reads and writes files on its own disk. The credentials travel
// only inside the parameter block; an empty password lets the client take ISC_USER/ISC_PASSWORD
// from the environment. Every failure, also the one the service reports at its end, is thrown as
// db::Error.
class ServiceManager {
public:
    ServiceManager(const QString& serviceName, const QString& user, const QString& password);
    ~ServiceManager();
    ServiceManager(const ServiceManager&) = delete;
    ServiceManager& operator=(const ServiceManager&) = delete;

    // Starts a backup of `databasePath` (as the service sees it) into `backupFile`; its
    // output (readOutput) names each table as it is written.
    void startBackup(const QString& databasePath, const QString& backupFile);
    // Starts a restore of `backupFile` into the new database `newDatabasePath`, which must
    // not exist yet; its output names each table as it is filled.
    void startRestore(const QString& backupFile, const QString& newDatabasePath);
    // Reads the output of the action started, one line per call of `line`, until it is
    // finished.
    void readOutput(const std::function<void(const QString&)>& line);

private:
    void start(const QByteArray& startBlock);
    void waitUntilStopped();

    Firebird::IService* m_service = nullptr;
};

// Switches "forced writes" (every page written through to the disk at once) of the
// database at `connectionPath` (as connections open it) on or off, through an attachment of
// its own: the service manager cannot reach a file the embedded engine of this process
// holds open already. An empty password lets the client take ISC_PASSWORD instead.
void setForcedWrites(const QString& connectionPath, const QString& user, const QString& password,
                     bool on);

// Whether forced writes are on for the database at `connectionPath`, read through an
// attachment of its own.
bool forcedWrites(const QString& connectionPath, const QString& user, const QString& password);

// Ends the work of the database engine in this process before it exits. After a backup or
// restore of the embedded engine, a thread of the engine tidies up for a moment after the
// service has said it is done; a process that exits under it crashes (seen with Firebird
// 3.0.11 in about half of all runs). Called last, once every connection is closed.
void shutDownEngine();

} // namespace db
