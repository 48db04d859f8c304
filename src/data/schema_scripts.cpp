#include "data/schema_scripts.h"

#include "data/change_history_triggers.h"
#include "data/document_settings.h"
#include "data/forced_writes.h"
#include "data/paths.h"
#include "data/server_settings.h"

#include "db/connection.h"
#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>

#include <functional>

namespace data {

namespace {

QString firstWord(const QString& statement) {
    static const QRegularExpression word(QStringLiteral("^\\s*([A-Za-z]+)"));
    return word.match(statement).captured(1).toUpper();
}

bool isCommit(const QString& statement) {
    static const QRegularExpression commit(QStringLiteral("^COMMIT(\\s+WORK)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return commit.match(statement).hasMatch();
}

// Data statements run inside the transaction; everything else changes the schema, and a
// schema change is only usable by the next statement once it has been committed.
bool changesSchema(const QString& statement) {
    static const QStringList dataWords{QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
                                       QStringLiteral("DELETE"), QStringLiteral("SELECT"),
                                       QStringLiteral("MERGE"),  QStringLiteral("EXECUTE"),
                                       QStringLiteral("WITH")};
    return !dataWords.contains(firstWord(statement));
}

// A value of the program's own as a literal of a script, which takes no parameters.
QString scriptLiteral(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case QMetaType::QString:
        return QStringLiteral("'") + value.toString().replace(u'\'', QStringLiteral("''")) +
               QStringLiteral("'");
    default:
        return QString::number(value.toLongLong());
    }
}

// The document rules a new company starts with, set in the settings row.
QString newCompanyDocumentSettingsSql() {
    QStringList assignments;
    const QVariantMap values = newCompanyDocumentSettings();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        assignments << it.key() + QStringLiteral(" = ") + scriptLiteral(it.value());
    return QStringLiteral("UPDATE TANIMLAR SET ") + assignments.join(QStringLiteral(", ")) +
           QStringLiteral(";\n");
}

void createDatabase(const QString& path, const QString& script,
                    const std::function<void(db::Connection&)>& finish = {}) {
    // Behind a server of this machine the file is looked for on this disk, where it lies.
    const QString onDisk = isServerPath(path) ? localPartOfServerPath(path) : path;
    if (!onDisk.isEmpty() && QFileInfo::exists(onDisk))
        throw db::Error(QStringLiteral("\"%1\" dosyası zaten var; üzerine yazılmaz.").arg(path));
    db::Connection connection;
    if (isServerPath(path)) {
        const ServerCredentials credentials = readServerCredentials();
        connection.setUser(credentials.user);
        connection.setPassword(credentials.password);
    }
    connection.create(path);
    // A half-built database must not pass for a usable one later.
    auto removeHalfBuilt = qScopeGuard([&connection, &path] {
        try {
            connection.close();
        } catch (const db::Error&) {
        }
        QFile::remove(path);
    });
    {
        // Every schema change is committed on its own, and with forced writes each commit
        // waits for the disk; the new file is built with asynchronous writes instead. The
        // mode is switched with no attachment of this process open (see forced_writes.h).
        connection.close();
        ForcedWritesOff asynchronousWrites(path);
        connection.open();
        {
            db::Transaction transaction(connection);
            runScript(transaction, script);
            transaction.commit();
            if (finish)
                finish(connection);
        }
        connection.close();
        asynchronousWrites.restore();
        connection.open();
    }
    removeHalfBuilt.dismiss();
    connection.close();
}

} // namespace

QStringList splitScript(const QString& script) {
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    QString terminator = QStringLiteral(";");
    QString current;
    const auto finish = [&] {
        const QString statement = current.trimmed();
        current.clear();
        if (statement.isEmpty())
            return;
        const QRegularExpressionMatch match = setTerm.match(statement);
        if (match.hasMatch())
            terminator = match.captured(1);
        else
            statements.append(statement);
    };

    const QStringView text(script);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text[i];
        const QChar next = i + 1 < n ? text[i + 1] : QChar();
        if (c == u'\'' || c == u'"') {
            // A literal or quoted identifier runs to its closing quote; a doubled quote
            // stays inside. Terminators and comment marks inside it are plain text.
            qsizetype j = i + 1;
            while (j < n) {
                if (text[j] == c) {
                    if (j + 1 < n && text[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const qsizetype end = std::min(j + 1, n);
            current += text.mid(i, end - i);
            i = end;
        } else if (c == u'-' && next == u'-') {
            const qsizetype end = text.indexOf(u'\n', i);
            i = end < 0 ? n : end; // the line break stays
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = text.indexOf(u"*/", i + 2);
            i = end < 0 ? n : end + 2;
            current += u' ';
        } else if (text.mid(i).startsWith(terminator)) {
            finish();
            i += terminator.size();
        } else {
            current += c;
            ++i;
        }
    }
    finish();
    return statements;
}

void runScript(db::Transaction& transaction, const QString& script) {
    for (const QString& statement : splitScript(script)) {
        if (isCommit(statement)) {
            transaction.commitRetaining();
            continue;
        }
        // A procedure or trigger names its own variables ":name"; they are no parameters.
        static const QRegularExpression procedural(
            QStringLiteral("^\\s*(create|alter|recreate)\\s+(procedure|trigger)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        QStringList parameters;
        if (!procedural.match(statement).hasMatch())
            db::Statement::positionalSql(statement, &parameters);
        if (!parameters.isEmpty())
            throw db::Error(QStringLiteral("Betikteki komut parametre içeremez (:%1):\n%2")
                                .arg(parameters.first(), statement));
        try {
            db::execute(transaction, statement);
            if (changesSchema(statement))
                transaction.commitRetaining();
        } catch (const db::Error& error) {
            throw db::Error(
                QStringLiteral("%1\n\nÇalıştırılamayan komut:\n%2").arg(error.message(), statement),
                error.codes());
        }
    }
}

void createMasterDatabase(const QString& path) {
    createDatabase(path, masterSchemaSql());
}

void createCompanyDatabase(const QString& path) {
    createDatabase(path, companySchemaSql(), installHistoryTriggers);
}

void createCompanyTemplate(const QString& path) {
    // A company copied from the template can take a document at once: prices and
    // quantities show two decimals and new documents start in the one warehouse; the
    // program numbers its documents and warns before a balance goes below zero.
    static const QString startingSettings =
        QStringLiteral("INSERT INTO DEPO (ID, DEPO_KODU, DEPO_ADI) "
                       "VALUES (GEN_ID(GEN_DEPO_ID, 1), 'D01', 'Merkez Depo');\n"
                       "INSERT INTO TANIMLAR (ID, PARA_ONDALIK, MIKTAR_ONDALIK, DEPO_ID) "
                       "SELECT GEN_ID(GEN_TANIMLAR_ID, 1), 2, 2, ID FROM DEPO;\n");
    createDatabase(path,
                   companySchemaSql() + u'\n' + startingSettings + newCompanyDocumentSettingsSql(),
                   installHistoryTriggers);
}

} // namespace data
