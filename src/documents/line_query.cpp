/*
 * Builds the SQL text of the document lines dataset. One shared column list with its joins is
 * followed either by the document's condition and key order for the select, or by a one-line key
 * condition for the refresh. setUpLineQuery puts both on a dataset.
 */
#include "documents/line_query.h"

#include "db/dataset.h"

#include <QStringList>

namespace documents {

namespace {

QString columnsAndJoins() {
    // The joins are outer, so a line whose stock, warehouse or place of use has no matching row
    // still appears, with nulls in those columns.
    return QStringList{
        QStringLiteral("select islem_satir.*,"),
        QStringLiteral("depo.depo_adi,"),
        QStringLiteral("sarf_yeri.sarfyeri,"),
        QStringLiteral("stok.stok_kodu,"),
        QStringLiteral("stok.barkod,"),
        QStringLiteral("stok.birim,"),
        QStringLiteral("stok.raf,"),
        QStringLiteral("stok.goz,"),
        QStringLiteral("stok.marka,"),
        QStringLiteral("stok.model,"),
        QStringLiteral("stok.uretici,"),
        QStringLiteral("stok.uretici_kodu,"),
        QStringLiteral("stok.NOTLAR,"),
        QStringLiteral("stok.stok_adi"),
        QStringLiteral("from islem_satir"),
        QStringLiteral("left outer join stok on (islem_satir.stok_id = stok.id)"),
        QStringLiteral("left join depo on (islem_satir.depo_id = depo.id)"),
        QStringLiteral("left join sarf_yeri on (islem_satir.sarf_id = sarf_yeri.id)"),
    }
        .join(u'\n');
}

} // namespace

QString lineSelectSql(bool transfer) {
    const QString condition = transfer ? QStringLiteral("WHERE islem_id=:id and TRANSFER=1")
                                       : QStringLiteral("WHERE islem_id=:id");
    // The joined text has no trailing newline, so the newline added here keeps the condition apart
    // from the last join. Example: lineSelectSql(true) ends with "WHERE islem_id=:id and
    // TRANSFER=1" and then "ORDER BY ID".
    return columnsAndJoins() + u'\n' + condition + QStringLiteral("\nORDER BY ID");
}

QString lineRefreshSql() {
    // The column is qualified because stok, depo and sarf_yeri also have an id column, so a bare
    // id would be ambiguous.
    return columnsAndJoins() + QStringLiteral("\nWHERE islem_satir.id = :OLD_ID");
}

void setUpLineQuery(db::Dataset& lines, bool transfer) {
    lines.setSelectSql(lineSelectSql(transfer));
    lines.setRefreshSql(lineRefreshSql());
}

} // namespace documents
