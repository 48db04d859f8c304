#pragma once

#include <QString>

namespace backup {

// Where Firebird's service manager for a database lives, and the database's path as that
// manager sees it. A local path is served by the embedded engine of this process
// ("service_mgr"); "host:path" by the server on that host ("host:service_mgr"), which
// then reads and writes the files on its own disk, as its own operating-system user.
struct ServiceTarget {
    QString serviceName; // "service_mgr" or "host/port:service_mgr"
    QString path;        // the path without the host prefix
    bool viaServer = false;
    QString host; // "localhost/3051"; empty for the embedded engine

    // A file of the same machine, in the form this target's connections open it
    // ("host:/path" through a server).
    QString connectionPath(const QString& fileOnThatMachine) const;
};

ServiceTarget serviceTarget(const QString& connectionPath);

// The file on this disk behind a connection path: the path itself, or the part behind a
// server on this machine; empty for a file on another host.
QString fileOnThisMachine(const QString& connectionPath);

} // namespace backup
