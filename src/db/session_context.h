#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace db {

class Connection;

// Names and values put into the USER_SESSION context (RDB$SET_CONTEXT) of every attachment
// this process opens or creates from now on: database-side code, such as the change
// history triggers, reads from them who works through the attachment.
using SessionContext = QList<QPair<QString, QString>>;
void setSessionContext(const SessionContext& context);
SessionContext sessionContext();

// Called by Connection on each new attachment. A failure is swallowed: without the
// context the history records the database user instead, no reason to refuse the
// attachment.
void applySessionContext(Connection& connection);

} // namespace db
