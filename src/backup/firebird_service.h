#pragma once

#include "backup/service_target.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace Firebird {
class IService;
}

namespace backup {

// One attachment to a Firebird service manager (embedded or a server's, see
// service_target.h), running one action at a time: backup or restore are started with a
// parameter block and their output is read line by line until the service is done. The
// server's credentials come from the program's server settings (or ISC_USER/ISC_PASSWORD)
// and travel only inside the parameter block. Every failure, also the one the service
// reports at its end, is thrown as db::Error.
class FirebirdService {
public:
    explicit FirebirdService(const ServiceTarget& target);
    ~FirebirdService();
    FirebirdService(const FirebirdService&) = delete;
    FirebirdService& operator=(const FirebirdService&) = delete;

    // Starts the action described by `startBlock` (an SPB_START parameter block).
    void start(const QByteArray& startBlock);
    // Reads the service's output, one line per call of `line`, until it is finished.
    void readOutput(const std::function<void(const QString&)>& line);

private:
    void waitUntilStopped();

    Firebird::IService* m_service = nullptr;
};

// Ends the work of the database engine in this process before it exits. After a backup or
// restore of the embedded engine, a thread of the engine tidies up for a moment after the
// service has said it is done; a process that exits under it crashes (seen with Firebird
// 3.0.11 in about half of all runs). Called last, once every connection is closed.
void shutDownEngine();

// Calls shutDownEngine() when it goes, also when a failure unwinds past it.
class EngineShutdown {
public:
    EngineShutdown() = default;
    ~EngineShutdown() { shutDownEngine(); }
    EngineShutdown(const EngineShutdown&) = delete;
    EngineShutdown& operator=(const EngineShutdown&) = delete;
};

} // namespace backup
