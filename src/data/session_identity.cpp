/*
 * Builds the session context that the change history records (user name, host name and source
 * text) and hands it to db::setSessionContext. The program and the command-line tool both go
 * through setSession, each with its own user and source text.
 */
#include "data/session_identity.h"

#include "db/session_context.h"

#include <QSysInfo>

using namespace Qt::StringLiterals;

namespace data {

namespace {

// A name left out leaves the database's own in the history (the database user, the
// client's address).
void setSession(const QString& userName, const QString& source) {
    // Each value is cut to the length its field takes: 100 characters for the user, 255 for the
    // computer and the source.
    db::SessionContext context;
    if (!userName.isEmpty())
        context.append({u"DG_KULLANICI"_s, userName.left(100)});
    const QString computer = QSysInfo::machineHostName();
    if (!computer.isEmpty())
        context.append({u"DG_BILGISAYAR"_s, computer.left(255)});
    // The source is always set, even when the user and the computer are left out.
    context.append({u"DG_KAYNAK"_s, source.left(255)});
    db::setSessionContext(context);
}

// Reads USER first, then USERNAME. When neither is set the result is empty, and setSession then
// leaves DG_KULLANICI out.
QString systemUserName() {
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("USERNAME");
    return name;
}

} // namespace

QString programSourceName() {
    return u"Depo Stok "_s + QStringLiteral(DEPO_STOK_VERSION);
}

QString toolSourceName(const QString& command) {
    // trimmed() drops the trailing space when the command is empty, giving just
    // "depo-stok-yonetim".
    return (u"depo-stok-yonetim "_s + command).trimmed();
}

void setProgramSession(const QString& userName) {
    setSession(userName, programSourceName());
}

void setToolSession(const QString& command) {
    setSession(systemUserName(), toolSourceName(command));
}

} // namespace data
