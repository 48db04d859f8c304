#pragma once

#include <QObject>
#include <QString>

namespace Firebird {
class IAttachment;
class IMaster;
} // namespace Firebird

namespace db {

// One attachment to a Firebird database. A path without a host ("/data/FIRMA.FDB") opens
// the file with the embedded engine; "host:/data/FIRMA.FDB" goes through a server. The
// character set of the attachment is UTF8. Closing ends every transaction on it: work not
// committed is undone, and the datasets close.
class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(QObject* parent = nullptr);
    ~Connection() override;

    void setDatabaseName(const QString& path) { m_databaseName = path; }
    QString databaseName() const { return m_databaseName; }
    void setUser(const QString& user) { m_user = user; }
    // Needed only for a server; the embedded engine trusts the local user. An empty
    // password lets the client take ISC_USER/ISC_PASSWORD from the environment.
    void setPassword(const QString& password) { m_password = password; }

    void open();
    void close();
    bool isOpen() const { return m_attachment != nullptr; }

    // Creates a new, empty database file (dialect 3, UTF8 default character set) and
    // leaves this connection open on it. Refuses to overwrite an existing file.
    void create(const QString& path, int pageSize = 8192);

    // Stops the statement running on this connection, called from another thread than the
    // one running it: that one fails with an Error that isCancellation(). Nothing happens
    // when the connection is closed or idle.
    void cancelRunningStatement();
    // Forgets a cancel that came after the statement had ended, so that it does not stop
    // the next one.
    void dropPendingCancel();

    Firebird::IAttachment* attachment() const; // throws when closed
    static Firebird::IMaster* master();

signals:
    void opened();
    void aboutToClose();

private:
    QByteArray parameterBlock(bool forCreate, int pageSize) const;

    QString m_databaseName;
    QString m_user = QStringLiteral("SYSDBA");
    QString m_password;
    Firebird::IAttachment* m_attachment = nullptr;
};

} // namespace db
