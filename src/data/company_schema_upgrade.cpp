#include "data/company_schema_upgrade.h"

#include "data/schema_scripts.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <QRegularExpression>

#include <optional>

namespace data {

namespace {

struct CreatedObject {
    QString kind; // SEQUENCE, TABLE, INDEX, TRIGGER or COLUMN
    QString name; // a column as TABLE.COLUMN
    QString table;
    QString column;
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
    return CreatedObject{kind, match.captured(2).toUpper(), {}, {}};
}

// "ALTER TABLE x ADD y ..." adds one column; a quoted name is taken as written. A constraint
// added that way is no column and is left to the script.
std::optional<CreatedObject> addedColumn(const QString& statement) {
    static const QRegularExpression add(
        QStringLiteral("^\\s*ALTER\\s+TABLE\\s+([A-Z0-9_$]+)\\s+ADD\\s+"
                       "(\"[^\"]+\"|[A-Z0-9_$]+)\\s"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = add.match(statement);
    if (!match.hasMatch())
        return std::nullopt;
    if (match.captured(2).compare(QStringLiteral("CONSTRAINT"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    const QString table = match.captured(1).toUpper();
    QString column = match.captured(2);
    column = column.startsWith(u'"') ? column.mid(1, column.size() - 2) : column.toUpper();
    return CreatedObject{QStringLiteral("COLUMN"), table + u'.' + column, table, column};
}

bool objectExists(db::Transaction& transaction, const CreatedObject& object) {
    QString sql;
    if (object.kind == QStringLiteral("SEQUENCE"))
        sql = QStringLiteral("select 1 from rdb$generators where rdb$generator_name = :N");
    else if (object.kind == QStringLiteral("TABLE"))
        sql = QStringLiteral("select 1 from rdb$relations where rdb$relation_name = :N");
    else if (object.kind == QStringLiteral("INDEX"))
        sql = QStringLiteral("select 1 from rdb$indices where rdb$index_name = :N");
    else if (object.kind == QStringLiteral("COLUMN"))
        return db::exists(
            transaction,
            QStringLiteral("select 1 from rdb$relation_fields "
                           "where rdb$relation_name = :T and rdb$field_name = :C"),
            {{QStringLiteral("T"), object.table}, {QStringLiteral("C"), object.column}});
    else
        sql = QStringLiteral("select 1 from rdb$triggers where rdb$trigger_name = :N");
    return db::exists(transaction, sql, {{QStringLiteral("N"), object.name}});
}

} // namespace

QStringList addMissingCompanyObjects(db::Connection& connection) {
    QStringList created;
    db::Transaction transaction(connection);
    for (const QString& statement : splitScript(companySchemaSql())) {
        std::optional<CreatedObject> object = createdObject(statement);
        if (!object)
            object = addedColumn(statement);
        if (!object || objectExists(transaction, *object))
            continue;
        // Later statements build on this object: each is committed before the next runs.
        db::execute(transaction, statement);
        transaction.commitRetaining();
        created << object->name;
    }
    transaction.commit();
    return created;
}

} // namespace data
