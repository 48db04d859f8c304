#include "documents/movement_list_query.h"

#include "db/statement.h"

#include <QStringList>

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
//
// To start from the cards or the documents, their key is compared as an expression ("+ 0"):
// the database can then no longer look a card or document up by its key for each line and
// reads them first, finding their lines through the lines' index instead.
QString joins(bool onDocument, bool onAccount, bool onStock, MovementListStart start) {
    using S = MovementListStart;
    const Join all[] = {
        {"islem",
         start == S::Documents ? "islem.id + 0 = islem_satir.islem_id"
                               : "islem_satir.islem_id = islem.id",
         onDocument || onAccount},
        {"cari", "islem.cari_id = cari.id", onAccount},
        {"islem_tipi", "islem.islem_tipi_id = islem_tipi.id", false},
        {"depo", "islem_satir.depo_id = depo.id", false},
        {"sarf_yeri", "islem_satir.sarf_id = sarf_yeri.id", false},
        {"stok",
         start == S::Stocks ? "stok.id + 0 = islem_satir.stok_id" : "islem_satir.stok_id = stok.id",
         onStock},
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

bool bothDates(const MovementListFilter& filter) {
    return filter.ftarih.isValid() && filter.etarih.isValid();
}

// Whether a condition on the document itself (not its account) is filled.
bool onDocuments(const MovementListFilter& filter) {
    return !filter.evrakNo.isEmpty() || bothDates(filter) || filter.islemTipiId.has_value();
}

bool onStocks(const MovementListFilter& filter) {
    return !filter.urunKodu.isEmpty() || !filter.urunAdi.isEmpty() || filter.urunGrup.has_value();
}

// Up to this many cards or documents, their lines are few enough to be put in order at
// once; beyond it, reading the lines in key order reaches the first screen sooner.
constexpr int fewRows = 200;

// The keys a select of keys gives (up to one more than fewRows).
QList<qint64> keysUpToFew(db::Transaction& transaction, const data::BoundSelect& keys) {
    db::Statement select(transaction, keys.sql);
    for (auto it = keys.params.begin(); it != keys.params.end(); ++it)
        select.bind(it.key(), it.value());
    select.open();
    QList<qint64> found;
    while (select.fetch())
        found.append(select.value(0).toLongLong());
    return found;
}

} // namespace

MovementListPlan movementListStart(db::Transaction& transaction, const MovementListFilter& filter) {
    using F = MovementListFilter;
    const QString first = QStringLiteral("select first %1 ").arg(fewRows + 1);
    QList<qint64> stocks;
    const QList<qint64> tooMany(fewRows + 1, 0);
    stocks = tooMany;
    if (onStocks(filter)) {
        // The product conditions of the list, on the cards alone.
        data::BoundSelect keys;
        keys.sql = first + QStringLiteral("stok.id from stok");
        data::FilterConditions where(keys);
        if (filter.urunGrup)
            where.add(QStringLiteral("stok.stok_grup_id = ") + where.bind(*filter.urunGrup));
        where.addUpperLike(QStringLiteral("stok_kodu"), filter.urunKodu, F::urunKoduLength);
        where.addTurkishLike(QStringLiteral("stok_adi"), filter.urunAdi, F::urunAdiLength);
        stocks = keysUpToFew(transaction, keys);
    }
    QList<qint64> documents = tooMany;
    if (onDocuments(filter) || !filter.cari.isEmpty()) {
        // The document and account conditions of the list, on the documents alone.
        data::BoundSelect keys;
        keys.sql = first + QStringLiteral(
                               "islem.id from islem left join cari on (islem.cari_id = cari.id)");
        data::FilterConditions where(keys);
        where.addUpperLike(QStringLiteral("evrak_no"), filter.evrakNo, F::evrakNoLength);
        where.addTurkishLike(QStringLiteral("cari.unvani"), filter.cari, F::cariLength);
        if (bothDates(filter)) {
            const QString from = where.bind(filter.ftarih);
            where.add(QStringLiteral("tarih between ") + from + QStringLiteral(" and ") +
                      where.bind(filter.etarih));
        }
        if (filter.islemTipiId)
            where.add(QStringLiteral("islem_tipi_id = ") + where.bind(*filter.islemTipiId));
        documents = keysUpToFew(transaction, keys);
    }
    if (stocks.size() > fewRows && documents.size() > fewRows)
        return {};
    if (stocks.size() <= documents.size())
        return {MovementListStart::Stocks, stocks};
    return {MovementListStart::Documents, documents};
}

bool MovementListFilter::isEmpty() const {
    return evrakNo.isEmpty() && !islemTipiId && !(ftarih.isValid() && etarih.isValid()) &&
           cari.isEmpty() && !depoId && !sarfId && !girisCikis && urunKodu.isEmpty() &&
           urunAdi.isEmpty() && !urunGrup;
}

data::BoundSelect movementListSelect(const MovementListFilter& filter, MovementListStart start,
                                     const QList<qint64>& keys) {
    using F = MovementListFilter;
    const bool onDocument = onDocuments(filter);
    const bool onAccount = !filter.cari.isEmpty();
    const bool onStock = onStocks(filter);
    // Starting from a table needs a condition on it; without one every line is read anyway.
    if ((start == MovementListStart::Stocks && !onStock) ||
        (start == MovementListStart::Documents && !onDocument && !onAccount))
        start = MovementListStart::Lines;

    data::BoundSelect select;
    select.sql = selectList + QStringLiteral("from islem_satir ") +
                 joins(onDocument, onAccount, onStock, start);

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
    if (bothDates(filter)) {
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

    // The very cards or documents the conditions above leave, read by their key instead of
    // by trying every one of them again.
    if (start != MovementListStart::Lines && !keys.isEmpty()) {
        QStringList placeholders;
        for (int i = 0; i < keys.size(); ++i)
            placeholders.append(where.bind(keys[i], QStringLiteral("K%1").arg(i + 1)));
        where.add((start == MovementListStart::Stocks ? QStringLiteral("stok.id in (")
                                                      : QStringLiteral("islem.id in (")) +
                  placeholders.join(QLatin1Char(',')) + QLatin1Char(')'));
    }

    // The lines in their order of entry. Their key is unique, so the document date, code
    // and name after it could never change the order and are left out: the database can
    // then read the lines along their key and hand out the first rows at once.
    select.sql += QStringLiteral(" order by islem_satir.id");
    return select;
}

} // namespace documents
