/*
 * Builds the receipt chooser's search statement and turns a saved document's lines into label
 * queue entries. The select has its row limit, its receipt conditions and the user's filters added
 * through FilterConditions, then the newest-first ordering. For each line, documentLabels derives
 * a copy count with roundedUp and keeps the line's stock card, lot and expiry date.
 */
#include "reports/labels/document_labels.h"

#include "data/filter_conditions.h"
#include "db/decimal.h"
#include "db/statement.h"

namespace reports {

data::BoundSelect recentReceiptsSelect(const ReceiptSearch& search) {
    data::BoundSelect select;
    // With recentCount at 200 the statement starts "select first 200", so however many receipts
    // match, at most 200 come back.
    select.sql =
        QStringLiteral("select first %1 islem.id, islem.evrak_no, islem.tarih, cari.unvani, "
                       "depo.depo_adi from islem "
                       "left outer join cari on (islem.cari_id = cari.id) "
                       "left outer join depo on (islem.depo_id = depo.id)")
            .arg(ReceiptSearch::recentCount);
    // giris_cikis = 1 limits the rows to receipts, and the coalesce makes a NULL transfer flag
    // count as "not a transfer". The number filter is capped at evrakNoLength, and the date goes
    // in as a bound value, not as text.
    data::FilterConditions where(select);
    where.add(QStringLiteral("islem.giris_cikis = 1 and coalesce(islem.transfer, 0) = 0"));
    where.addUpperLike(QStringLiteral("islem.evrak_no"), search.evrakNo,
                       ReceiptSearch::evrakNoLength);
    if (search.tarih.isValid())
        where.add(QStringLiteral("islem.tarih = ") + where.bind(search.tarih));
    // The id breaks ties between receipts of the same date, so their order stays fixed from one
    // search to the next.
    select.sql += QStringLiteral(" order by islem.tarih desc, islem.id desc");
    return select;
}

qint64 roundedUp(const db::Decimal& quantity) {
    qint64 unit = 1;
    // Builds 10 to the power of the scale. For example, a quantity stored as units 1500 with scale
    // 3 gives unit 1000, whole 1 and remainder 500, so 2 copies.
    for (int i = 0; i < quantity.scale(); ++i)
        unit *= 10;
    // For a negative quantity such as units -1500 at scale 3, whole is -1 and the remainder -500,
    // so the result stays -1, which is the ceiling.
    const qint64 whole = quantity.units() / unit;
    // Division cuts towards zero: only a positive remainder lies below the next number.
    return quantity.units() % unit > 0 ? whole + 1 : whole;
}

DocumentLabels documentLabels(db::Transaction& transaction, qint64 islemId) {
    // Lines with no stock card are dropped by the query itself, so they never reach the skipped
    // count. "order by id" keeps the entries in line order.
    db::Statement lines(transaction,
                        QStringLiteral("select stok_id, miktar, lot_no, son_kullanma from "
                                       "islem_satir where islem_id = :ISLEM_ID and stok_id is "
                                       "not null order by id"));
    lines.bind(QStringLiteral("ISLEM_ID"), islemId);
    lines.open();
    DocumentLabels result;
    while (lines.fetch()) {
        const QVariant quantity = lines.value(1);
        // A NULL quantity is read as a default-constructed Decimal rather than converted from the
        // NULL variant.
        const db::Decimal miktar =
            quantity.isNull() ? db::Decimal() : quantity.value<db::Decimal>();
        const qint64 copies = roundedUp(miktar);
        // A quantity of 0.4 rounds up to 1 copy, but 0 or anything at or below -1 gives 0 or less,
        // and such a line is counted instead of queued.
        if (copies <= 0) {
            ++result.skippedLines;
            continue;
        }
        // The expiry date goes in as the raw QVariant, so a NULL date stays NULL in the queue row.
        result.entries.push_back(
            {lines.value(0).toLongLong(), copies, lines.value(2).toString(), lines.value(3)});
    }
    return result;
}

} // namespace reports
