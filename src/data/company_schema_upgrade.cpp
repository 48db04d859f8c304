#include "data/company_schema_upgrade.h"

#include "data/change_history_triggers.h"
#include "data/schema_scripts.h"
#include "data/stock_totals.h"
#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <QRegularExpression>
#include <QThread>

#include <optional>
#include <utility>
#include <vector>

namespace data {

namespace {

struct CreatedObject {
    QString kind; // SEQUENCE, TABLE, INDEX, PROCEDURE, TRIGGER or COLUMN
    QString name; // a column as TABLE.COLUMN
    QString table;
    QString column;
};

std::optional<CreatedObject> createdObject(const QString& statement) {
    static const QRegularExpression create(
        QStringLiteral("^\\s*CREATE\\s+(?:UNIQUE\\s+)?(?:(?:ASC|DESC)[A-Z]*\\s+)?"
                       "(SEQUENCE|GENERATOR|TABLE|INDEX|PROCEDURE|TRIGGER)\\s+([A-Z0-9_$]+)"),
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
    else if (object.kind == QStringLiteral("PROCEDURE"))
        sql = QStringLiteral("select 1 from rdb$procedures where rdb$procedure_name = :N");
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

// The trigger of the running totals comes with their first fill, in one transaction of its
// own (installStockTotals), not alone.
bool comesWithTotalsFill(const CreatedObject& object) {
    return object.kind == QStringLiteral("TRIGGER") &&
           object.name == QStringLiteral("ISLEM_SATIR_BAKIYE");
}

UpgradeNotice& upgradeNotice() {
    static UpgradeNotice notice;
    return notice;
}

// Creates one object, committed. Another copy opening the same file may be creating it at
// this moment: then the statement fails, and once that copy has committed, the object is
// there. Returns whether this call created it.
bool createObject(db::Connection& connection, const CreatedObject& object,
                  const QString& statement) {
    constexpr int attempts = 50;
    for (int attempt = 1;; ++attempt) {
        db::Transaction transaction(connection);
        if (objectExists(transaction, object))
            return false;
        try {
            db::execute(transaction, statement);
            transaction.commit();
            return true;
        } catch (const db::Error&) {
            transaction.rollback();
            if (attempt == attempts)
                throw;
        }
        QThread::msleep(100);
    }
}

} // namespace

void setUpgradeNotice(UpgradeNotice notice) {
    upgradeNotice() = std::move(notice);
}

QStringList addMissingCompanyObjects(db::Connection& connection) {
    QStringList created;
    std::vector<std::pair<CreatedObject, QString>> missing;
    {
        db::Transaction transaction(connection);
        for (const QString& statement : splitScript(companySchemaSql())) {
            std::optional<CreatedObject> object = createdObject(statement);
            if (!object)
                object = addedColumn(statement);
            if (object && !comesWithTotalsFill(*object) && !objectExists(transaction, *object))
                missing.push_back({*object, statement});
        }
    }
    // Later statements build on earlier objects: each is committed before the next runs.
    for (const auto& [object, statement] : missing) {
        if (createObject(connection, object, statement))
            created << object.name;
    }

    // The notice ends however the fill ends.
    struct NoticeShown {
        bool shown = false;
        ~NoticeShown() {
            if (shown && upgradeNotice().end)
                upgradeNotice().end();
        }
    } notice;
    const bool filled = installStockTotals(connection, [&notice] {
        if (upgradeNotice().begin) {
            upgradeNotice().begin(
                QStringLiteral("Stok bakiyeleri ilk kez hesaplanıyor, lütfen bekleyin..."));
            notice.shown = true;
        }
    });
    if (filled)
        created << QStringLiteral("ISLEM_SATIR_BAKIYE");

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
