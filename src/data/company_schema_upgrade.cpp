#include "data/company_schema_upgrade.h"

#include "data/change_history_triggers.h"
#include "data/schema_scripts.h"
#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <QRegularExpression>

#include <optional>

namespace data {

namespace {

struct CreatedObject {
    QString kind; // SEQUENCE, TABLE, INDEX or TRIGGER
    QString name;
};

std::optional<CreatedObject> createdObject(const QString& statement) {
    static const QRegularExpression create(
        QStringLiteral("^\\s*CREATE\\s+(?:UNIQUE\\s+)?(?:(?:ASC|DESC)[A-Z]*\\s+)?"
                       "(SEQUENCE|GENERATOR|TABLE|INDEX|TRIGGER)\\s+([A-Z0-9_$]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = create.match(statement);
    if (!match.hasMatch())
        return std::nullopt;
    QString kind = match.captured(1).toUpper();
    if (kind == QStringLiteral("GENERATOR"))
        kind = QStringLiteral("SEQUENCE");
    return CreatedObject{kind, match.captured(2).toUpper()};
}

bool objectExists(db::Transaction& transaction, const CreatedObject& object) {
    QString sql;
    if (object.kind == QStringLiteral("SEQUENCE"))
        sql = QStringLiteral("select 1 from rdb$generators where rdb$generator_name = :N");
    else if (object.kind == QStringLiteral("TABLE"))
        sql = QStringLiteral("select 1 from rdb$relations where rdb$relation_name = :N");
    else if (object.kind == QStringLiteral("INDEX"))
        sql = QStringLiteral("select 1 from rdb$indices where rdb$index_name = :N");
    else
        sql = QStringLiteral("select 1 from rdb$triggers where rdb$trigger_name = :N");
    return db::exists(transaction, sql, {{QStringLiteral("N"), object.name}});
}

} // namespace

QStringList addMissingCompanyObjects(db::Connection& connection) {
    QStringList created;
    db::Transaction transaction(connection);
    for (const QString& statement : splitScript(companySchemaSql())) {
        const std::optional<CreatedObject> object = createdObject(statement);
        if (!object || objectExists(transaction, *object))
            continue;
        // Later statements build on this object: each is committed before the next runs.
        db::execute(transaction, statement);
        transaction.commitRetaining();
        created << object->name;
    }
    transaction.commit();
    // Generated rather than scripted: they follow the columns the tables have now. Another
    // desk working on a table can make rewriting its trigger fail; the trigger made for the
    // former columns goes on recording, and the next opening tries again.
    try {
        installHistoryTriggers(connection);
    } catch (const db::Error&) {
    }
    return created;
}

} // namespace data
