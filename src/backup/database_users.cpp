/*
 * Lists the other attachments to a database by reading the engine's monitoring table in a short
 * transaction on a connection of its own, and turns a non-empty list into a refusal to restore.
 */
#include "backup/database_users.h"

#include "data/open_database_file.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"

using namespace Qt::StringLiterals;

namespace backup {

QStringList otherUsersOf(const QString& databasePath) {
    db::Connection connection;
    data::openDatabaseFile(connection, databasePath);
    db::Transaction transaction(connection);
    // Leaves out this connection (current_connection) and every attachment with a non-zero system
    // flag; trim and coalesce turn missing values into empty strings, which the loop below tests.
    db::Statement attachments(
        transaction,
        u"select trim(coalesce(MON$REMOTE_HOST, '')), trim(coalesce(MON$REMOTE_ADDRESS, '')), "
        u"trim(coalesce(MON$REMOTE_PROCESS, '')), trim(coalesce(MON$USER, '')) "
        u"from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> current_connection and "
        u"coalesce(MON$SYSTEM_FLAG, 0) = 0 order by MON$ATTACHMENT_ID"_s);
    attachments.open();
    QStringList users;
    while (attachments.fetch()) {
        const QString host = attachments.value(0).toString();
        const QString address = attachments.value(1).toString();
        const QString process = attachments.value(2).toString();
        // An attachment without a host is named as this computer; address and program are appended
        // only when known, e.g. host "kasa", no address, program "prog.exe" gives "kasa, program:
        // prog.exe".
        QString line = host.isEmpty() ? u"bu bilgisayar"_s : host;
        if (!address.isEmpty())
            line += u" (%1)"_s.arg(address);
        if (!process.isEmpty())
            line += u", program: %1"_s.arg(process);
        users << line;
    }
    attachments.close();
    transaction.commit();
    return users;
}

void refuseWhileInUse(const QString& databasePath, const QString& companyCode) {
    const QStringList users = otherUsersOf(databasePath);
    if (users.isEmpty())
        return;
    throw db::Error(
        u"\"%1\" firmasının veri tabanı şu anda başka bağlantılarca kullanılıyor:\n"
        u"%2\n\nGeri yükleme, bu bağlantıların kaydettiklerini eski dosyada "
        u"bırakırdı. Bu bilgisayarlarda programı kapatıp geri yüklemeyi yeniden "
        u"başlatın; firma değiştirilmedi."_s.arg(companyCode, u"  "_s + users.join(u"\n  "_s)));
}

} // namespace backup
