/*
 * Splits a connection path into the service manager to use and the path that manager knows, and
 * builds connection paths back from that split.
 */
#include "backup/service_target.h"

#include "data/paths.h"

using namespace Qt::StringLiterals;

namespace backup {

QString ServiceTarget::connectionPath(const QString& fileOnThatMachine) const {
    return viaServer ? host + u':' + fileOnThatMachine : fileOnThatMachine;
}

ServiceTarget serviceTarget(const QString& connectionPath) {
    ServiceTarget target;
    if (!data::isServerPath(connectionPath)) {
        target.serviceName = u"service_mgr"_s;
        target.path = connectionPath;
        return target;
    }
    // Splits at the first colon: "srv:/d/a.fdb" gives host "srv", path "/d/a.fdb" and service
    // "srv:service_mgr"; connectionPath("/d/b.fdb") then yields "srv:/d/b.fdb".
    const qsizetype colon = connectionPath.indexOf(u':');
    target.viaServer = true;
    target.host = connectionPath.left(colon);
    target.path = connectionPath.mid(colon + 1);
    target.serviceName = target.host + u":service_mgr"_s;
    return target;
}

QString fileOnThisMachine(const QString& connectionPath) {
    return data::isServerPath(connectionPath) ? data::localPartOfServerPath(connectionPath)
                                              : connectionPath;
}

} // namespace backup
