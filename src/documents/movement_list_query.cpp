#include "documents/movement_list_query.h"

namespace documents {

namespace {

// Every column of the line with the names around it.
const QString selectList = QStringLiteral(
    "select islem_satir.*, cari.unvani, islem.tarih, islem.saat, islem.evrak_no, "
    "islem_tipi.islem_tipi, islem.islem_tipi_id, islem.teslim_alan, islem.teslim_eden, "
    "islem.teslim_yeri, islem.teslim_tarihi, islem.teslim_sekli, islem.gonderim_tarihi, "
    "islem.kayit_tarihi, islem.notlar, depo.depo_adi, depo1.depo_adi AS TRANSFERDEPO, "
    "sarf_yeri.sarfyeri, stok.stok_kodu, stok.barkod, stok.stok_adi, stok.birim, stok.marka, "
    "stok.model, stok.uretici, stok.uretici_kodu, stok.ozelkod1, stok.ozelkod2, "
    "stok.ozelkod3, stok.RAF, stok.GOZ, stok_grup.pr_name, stok.stok_tipi ");

struct Join {
    const char* table; // with its alias
    const char* on;
    bool inner;
};

// The joins, each outer unless a condition on its table is filled: such a condition holds
// only where the joined row exists, so the rows are the same, and the database may then
// start from the few rows the condition leaves instead of walking every line. The inner
// joins go first, so that the database may take them in any order.
QString joins(bool onDocument, bool onAccount, bool onStock) {
    const Join all[] = {
        {"islem", "islem_satir.islem_id = islem.id", onDocument || onAccount},
        {"cari", "islem.cari_id = cari.id", onAccount},
        {"islem_tipi", "islem.islem_tipi_id = islem_tipi.id", false},
        {"depo", "islem_satir.depo_id = depo.id", false},
        {"sarf_yeri", "islem_satir.sarf_id = sarf_yeri.id", false},
        {"stok", "islem_satir.stok_id = stok.id", onStock},
        {"stok_grup", "stok.stok_grup_id = stok_grup.pr_id", false},
        {"depo depo1", "islem_satir.transfer_depo = depo1.id", false},
    };
    QString text;
    for (const bool inner : {true, false})
        for (const Join& join : all)
            if (join.inner == inner)
                text += (inner ? QStringLiteral("inner join ") : QStringLiteral("left join ")) +
                        QLatin1String(join.table) + QStringLiteral(" on (") +
                        QLatin1String(join.on) + QStringLiteral(") ");
    return text;
}

} // namespace

bool MovementListFilter::isEmpty() const {
    return evrakNo.isEmpty() && !islemTipiId && !(ftarih.isValid() && etarih.isValid()) &&
           cari.isEmpty() && !depoId && !sarfId && !girisCikis && urunKodu.isEmpty() &&
           urunAdi.isEmpty() && !urunGrup;
}

data::BoundSelect movementListSelect(const MovementListFilter& filter) {
    using F = MovementListFilter;
    const bool byDates = filter.ftarih.isValid() && filter.etarih.isValid();
    const bool onDocument = !filter.evrakNo.isEmpty() || byDates || filter.islemTipiId;
    const bool onAccount = !filter.cari.isEmpty();
    const bool onStock =
        !filter.urunKodu.isEmpty() || !filter.urunAdi.isEmpty() || filter.urunGrup.has_value();

    data::BoundSelect select;
    select.sql =
        selectList + QStringLiteral("from islem_satir ") + joins(onDocument, onAccount, onStock);

    data::FilterConditions where(select);
    where.addUpperLike(QStringLiteral("evrak_no"), filter.evrakNo, F::evrakNoLength);
    where.addTurkishLike(QStringLiteral("cari.unvani"), filter.cari, F::cariLength);
    if (filter.urunGrup)
        where.add(QStringLiteral("stok.stok_grup_id = ") + where.bind(*filter.urunGrup));
    if (filter.depoId)
        where.add(QStringLiteral("islem_satir.depo_id = ") + where.bind(*filter.depoId));
    if (filter.sarfId)
        where.add(QStringLiteral("islem_satir.sarf_id = ") + where.bind(*filter.sarfId));
    // Both ends included; one date alone imposes nothing.
    if (byDates) {
        const QString from = where.bind(filter.ftarih);
        where.add(QStringLiteral("tarih between ") + from + QStringLiteral(" and ") +
                  where.bind(filter.etarih));
    }
    if (filter.islemTipiId)
        where.add(QStringLiteral("islem_tipi_id = ") + where.bind(*filter.islemTipiId));
    if (filter.girisCikis)
        where.add(QStringLiteral("islem_satir.giris_cikis = ") +
                  where.bind(qint64{*filter.girisCikis}));
    where.addUpperLike(QStringLiteral("stok_kodu"), filter.urunKodu, F::urunKoduLength);
    where.addTurkishLike(QStringLiteral("stok_adi"), filter.urunAdi, F::urunAdiLength);

    // The lines in their order of entry. Their key is unique, so the document date, code
    // and name after it could never change the order and are left out: the database can
    // then read the lines along their key and hand out the first rows at once.
    select.sql += QStringLiteral(" order by islem_satir.id");
    return select;
}

} // namespace documents
