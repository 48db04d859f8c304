/*
 * Builds the document list's statement from a filter record: a fixed select of document headers
 * left-joined to their operation type, warehouse, account and destination warehouse names, then
 * one condition for each filled criterion added through FilterConditions, then a fixed ordering.
 */
#include "documents/document_list_query.h"

namespace documents {

data::BoundSelect documentListSelect(const DocumentListFilter& filter) {
    data::BoundSelect select;
    select.sql = QStringLiteral("SELECT islem.*,  ") +
                 QStringLiteral("islem_tipi.islem_tipi,depo.depo_adi,cari.unvani,"
                                "DEPO1.DEPO_ADI AS TRANSFERDEPO  ") +
                 QStringLiteral("from islem ") +
                 QStringLiteral("left outer join islem_tipi on (islem.islem_tipi_id = "
                                "islem_tipi.id) ") +
                 QStringLiteral("left outer join depo on (islem.depo_id = depo.id) ") +
                 QStringLiteral("left outer join cari on (islem.cari_id = cari.id) ") +
                 QStringLiteral("left outer join depo depo1 on (islem.transfer_depo = depo1.id)");

    using F = DocumentListFilter;
    data::FilterConditions where(select);
    where.addUpperLike(QStringLiteral("evrak_no"), filter.evrakNo, F::evrakNoLength);
    where.addTurkishLike(QStringLiteral("cari.unvani"), filter.cari, F::textLength);
    // The optional is tested for being set, not for its value, so a warehouse key of 0 still adds
    // a condition; only an unset one leaves the warehouse open.
    if (filter.depoId)
        where.add(QStringLiteral("depo_id = ") + where.bind(*filter.depoId));
    // One date alone bounds nothing.
    if (filter.ftarih.isValid() && filter.etarih.isValid()) {
        // Binding the first date in its own statement gives it the lower parameter number; inside
        // one + expression the two bind calls could run in either order and swap :P numbers
        // against the text.
        const QString first = where.bind(filter.ftarih);
        where.add(QStringLiteral("tarih between ") + first + QStringLiteral(" and ") +
                  where.bind(filter.etarih));
    }
    if (filter.islemTipi)
        where.add(QStringLiteral("islem_tipi_id = ") + where.bind(*filter.islemTipi));
    // "Tümü" leaves the direction open; a transfer is an issue.
    if (filter.girisCikis)
        where.add(QStringLiteral("islem.giris_cikis = ") + where.bind(*filter.girisCikis));
    where.addTurkishLike(QStringLiteral("teslim_eden"), filter.teslimEden, F::textLength);
    where.addTurkishLike(QStringLiteral("teslim_alan"), filter.teslimAlan, F::textLength);

    // By document date, then by entry order.
    select.sql += QStringLiteral(" order by islem.tarih,islem.id ");
    return select;
}

} // namespace documents
