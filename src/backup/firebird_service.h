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
    Firebird::IService* m_service = nullptr;
};

} // namespace backup
