#pragma once

#include <QString>

namespace data {

// Who works through the attachments this process opens from now on, as the change
// history records it (db/session_context.h): the user, the computer and what
// made the change. Set before the company database is opened.

// The program, after a user has signed in: "Depo Stok <version>".
void setProgramSession(const QString& userName);
// The command-line tool: "depo-stok-yonetim <command>", in the name of the system user.
void setToolSession(const QString& command);

// The source texts written into the history.
QString programSourceName();
QString toolSourceName(const QString& command);

} // namespace data
