/*
 * Keeps count sheets in the database: creating, listing and loading them, adding counted
 * quantities to their lines, filling in uncounted cards, cancelling, and applying the differences
 * as stock documents. Every function runs in the caller's transaction and commits nothing. A
 * card's expected balance is one SQL expression built on countedDocuments(), and the line list,
 * the uncounted-card query, the paper list and the difference query all reuse it, so they agree on
 * which lines count. Changes first check or set SAYIM.DURUM, so a sheet that is not open is
 * refused with a db::Error.
 */
#include "count/count_sheet.h"

#include "db/dataset.h"
#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace count {

namespace {

// LineCounter::add and CountDocument::addLine both rescale every quantity to this many places
// before binding it.
constexpr int quantityDecimals = 4; // SAYIM_SATIR.MIKTAR and ISLEM_SATIR.MIKTAR

// The lines a count's balance takes, over the line `l`, its document `i` and the sheet `h`:
// every line, as in every balance, but those of documents dated after the count's date and
// those of the sheet's own two documents, so that an applied sheet still shows what it found.
QString countedDocuments() {
    // A plain <> against the sheet's document ids would yield NULL while the sheet is open and its
    // ids are NULL, and that would drop every line; "is distinct from" keeps them. A line whose
    // document has no date, including one where the left join finds no ISLEM row, also counts.
    return u"(i.tarih is null or i.tarih <= h.tarih) and l.islem_id is distinct from "
           u"h.giris_islem_id and l.islem_id is distinct from h.cikis_islem_id"_s;
}

QVariantMap sheetParam(qint64 sheetId) {
    return {{u"SAYIM_ID"_s, sheetId}};
}

// A NULL column becomes nullopt rather than 0, so a sheet that is not applied carries no document
// ids.
std::optional<qint64> optionalId(const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    return value.toLongLong();
}

// Reads columns by position, so it depends on sheetSelect's order. DURUM is cast straight to
// SheetState, and a warehouse missing from DEPO leaves depoAdi empty because of the left join.
Sheet sheetFrom(const db::Statement& row) {
    Sheet sheet;
    sheet.id = row.value(0).toLongLong();
    sheet.depoId = row.value(1).toLongLong();
    sheet.depoAdi = row.value(2).toString();
    sheet.tarih = row.value(3).toDate();
    sheet.aciklama = row.value(4).toString();
    sheet.state = static_cast<SheetState>(row.value(5).toInt());
    sheet.girisIslemId = optionalId(row.value(6));
    sheet.cikisIslemId = optionalId(row.value(7));
    return sheet;
}

// Ends with a space so that callers can append their where or order clause directly.
const QString sheetSelect =
    u"select h.id, h.depo_id, depo.depo_adi, h.tarih, h.aciklama, h.durum, h.giris_islem_id, "
    u"h.cikis_islem_id from sayim h left join depo on (depo.id = h.depo_id) "_s;

// The lines of a sheet with their expected balance; `where` picks them.
QString linesSelect(const QString& where) {
    // The balance subquery is pasted twice, once as MEVCUT and once inside FARK, because FARK
    // cannot refer to the MEVCUT alias of the same select. Example: MIKTAR 8 with a balance of 10
    // gives FARK -2; a NULL MIKTAR gives a NULL FARK.
    const QString balance = expectedBalanceSql();
    return u"select s.ID, s.SAYIM_ID, s.STOK_ID, stok.STOK_KODU, stok.STOK_ADI, stok.BARKOD, "
           u"stok.BIRIM, "_s +
           balance + u" as MEVCUT, s.MIKTAR, s.MIKTAR - "_s + balance +
           u" as FARK from sayim_satir s join sayim h on (h.id = s.sayim_id) "
           u"left join stok on (stok.id = s.stok_id) "_s +
           where;
}

// The cards with a non-zero expected balance on the sheet's date that have no line yet.
const QString uncountedCards =
    u"select l.stok_id from islem_satir l left join islem i on (i.id = l.islem_id) "
    u"join sayim h on (h.id = :SAYIM_ID) "
    u"where l.depo_id = h.depo_id and "_s +
    countedDocuments() +
    u" and not exists "
    u"(select 1 from sayim_satir s where s.sayim_id = h.id and s.stok_id = l.stok_id) "
    u"group by l.stok_id having sum(l.giris - l.cikis) <> 0"_s;

// Finds the operation type by name, taking the lowest id when there are duplicates, and creates it
// from GEN_ISLEM_TIPI_ID when none exists. It is called for each document header, so the second
// header finds the row the first one inserted in the same transaction.
qint64 operationTypeId(db::Transaction& transaction) {
    const QVariantMap name{{u"N"_s, countOperationTypeName()}};
    const QVariant found =
        db::scalar(transaction,
                   u"select first 1 id from islem_tipi where islem_tipi = "
                   u"cast(:N as varchar(150) character set win1254) order by id"_s,
                   name);
    if (!found.isNull())
        return found.toLongLong();
    const qint64 id = db::nextGeneratorValue(transaction, u"GEN_ISLEM_TIPI_ID"_s);
    db::execute(transaction, u"insert into islem_tipi (id, islem_tipi) values (:ID, :N)"_s,
                {{u"ID"_s, id}, {u"N"_s, countOperationTypeName()}});
    return id;
}

// One of the two documents of an applied sheet, written when its first line comes.
class CountDocument {
public:
    // A girisCikis of 1 makes a receipt and any other value an issue; applyDifferences passes 1
    // and 2. The sheet is held by reference and must outlive this object.
    CountDocument(db::Transaction& transaction, const Sheet& sheet, int girisCikis)
        : m_transaction(transaction)
        , m_sheet(sheet)
        , m_girisCikis(girisCikis) {}

    // The caller passes a positive quantity. Every line gets this document's id and direction and
    // the sheet's warehouse, and each call rebinds all parameters on the reused statement.
    void addLine(qint64 stokId, const db::Decimal& quantity, const QVariant& price) {
        if (!m_id)
            writeHeader();
        // A count may differ on thousands of cards: the statement is prepared once, and the
        // database draws the line's key.
        if (!m_line)
            m_line = std::make_unique<db::Statement>(
                m_transaction,
                u"insert into islem_satir (islem_id, stok_id, miktar, fiyat, giris_cikis, "
                u"depo_id) values (:ISLEM_ID, :STOK_ID, :MIKTAR, :FIYAT, :GC, :DEPO_ID)"_s);
        m_line->bind(u"ISLEM_ID"_s, *m_id);
        m_line->bind(u"STOK_ID"_s, stokId);
        m_line->bind(u"MIKTAR"_s, QVariant::fromValue(quantity.rescaled(quantityDecimals)));
        m_line->bind(u"FIYAT"_s, price);
        m_line->bind(u"GC"_s, m_girisCikis);
        m_line->bind(u"DEPO_ID"_s, m_sheet.depoId);
        m_line->execute();
        ++m_lines;
    }

    // Stays nullopt until the first line arrives, so a side with no differences never gets a
    // header row.
    std::optional<qint64> id() const { return m_id; }
    int lines() const { return m_lines; }

private:
    void writeHeader() {
        // The header's document number is "SAYIM-" followed by the sheet id, so sheet 12 gives
        // SAYIM-12. The note names the warehouse and the sheet's date.
        const bool receipt = m_girisCikis == 1;
        const QString note =
            (receipt ? u"%1 numaralı sayımın fazlaları (Depo: %2, Sayım Tarihi: %3)"_s
                     : u"%1 numaralı sayımın eksikleri (Depo: %2, Sayım Tarihi: %3)"_s)
                .arg(QString::number(m_sheet.id), m_sheet.depoAdi,
                     m_sheet.tarih.toString(u"dd.MM.yyyy"_s));
        // The id is drawn before the insert so that the lines added afterwards can refer to it.
        m_id = db::nextGeneratorValue(m_transaction, u"GEN_ISLEM_ID"_s);
        db::execute(m_transaction,
                    u"insert into islem (id, giris_cikis, islem_tipi_id, tarih, evrak_no, "
                    u"depo_id, notlar, kayit_tarihi, saat) values (:ID, :GC, :TIP, :TARIH, "
                    u":EVRAK_NO, :DEPO_ID, :NOTLAR, current_date, current_time)"_s,
                    {{u"ID"_s, *m_id},
                     {u"GC"_s, m_girisCikis},
                     {u"TIP"_s, operationTypeId(m_transaction)},
                     {u"TARIH"_s, m_sheet.tarih},
                     {u"EVRAK_NO"_s, u"SAYIM-%1"_s.arg(m_sheet.id)},
                     {u"DEPO_ID"_s, m_sheet.depoId},
                     {u"NOTLAR"_s, note}});
    }

    db::Transaction& m_transaction;
    const Sheet& m_sheet;
    int m_girisCikis;
    std::optional<qint64> m_id;
    std::unique_ptr<db::Statement> m_line;
    int m_lines = 0;
};

} // namespace

// Cancelled, and any DURUM value outside the enum that sheetFrom cast in, falls through to
// "İptal".
QString stateName(SheetState state) {
    switch (state) {
    case SheetState::Open:
        return u"Açık"_s;
    case SheetState::Applied:
        return u"İşlendi"_s;
    case SheetState::Cancelled:
        break;
    }
    return u"İptal"_s;
}

QString countOperationTypeName() {
    return u"Sayım Farkı"_s;
}

// DURUM 0 is Open. An empty description is stored as NULL rather than as an empty string.
qint64 createSheet(db::Transaction& transaction, qint64 depoId, const QDate& tarih,
                   const QString& aciklama) {
    const qint64 id = db::nextGeneratorValue(transaction, u"GEN_SAYIM_ID"_s);
    db::execute(transaction,
                u"insert into sayim (id, depo_id, tarih, aciklama, durum, kayit_tarihi) "
                u"values (:ID, :DEPO_ID, :TARIH, :ACIKLAMA, 0, current_date)"_s,
                {{u"ID"_s, id},
                 {u"DEPO_ID"_s, depoId},
                 {u"TARIH"_s, tarih},
                 {u"ACIKLAMA"_s, aciklama.isEmpty() ? QVariant() : QVariant(aciklama)}});
    return id;
}

// Reads at most one row and closes the statement before returning; a missing id throws instead of
// returning a default Sheet.
Sheet loadSheet(db::Transaction& transaction, qint64 sheetId) {
    db::Statement row(transaction, sheetSelect + u"where h.id = :SAYIM_ID"_s);
    row.bind(u"SAYIM_ID"_s, sheetId);
    row.open();
    if (!row.fetch())
        throw db::Error(u"%1 numaralı sayım bulunamadı."_s.arg(sheetId));
    Sheet sheet = sheetFrom(row);
    row.close();
    return sheet;
}

// DURUM ascending puts open (0) first, then applied and cancelled sheets; within each state the
// highest id comes first.
std::vector<Sheet> listSheets(db::Transaction& transaction) {
    db::Statement rows(transaction, sheetSelect + u"order by h.durum, h.id desc"_s);
    rows.open();
    std::vector<Sheet> sheets;
    while (rows.fetch())
        sheets.push_back(sheetFrom(rows));
    return sheets;
}

// A correlated subquery that needs the aliases s and h in the enclosing query. It sums giris -
// cikis, so receipts of 10 and issues of 3 give 7, and coalesce turns a card with no lines into 0
// rather than NULL.
QString expectedBalanceSql() {
    return u"(select coalesce(sum(l.giris - l.cikis), 0) from islem_satir l "
           u"left join islem i on (i.id = l.islem_id) where l.stok_id = s.stok_id and "
           u"l.depo_id = h.depo_id and "_s +
           countedDocuments() + u")"_s;
}

// Ties in card code are ordered by line id, so lines of the same code keep their entry order.
QString linesSelectSql(LineOrder order) {
    return linesSelect(order == LineOrder::ByCode
                           ? u"where s.sayim_id = :SAYIM_ID order by stok.stok_kodu, s.id"_s
                           : u"where s.sayim_id = :SAYIM_ID order by s.id"_s);
}

// Closes the dataset first so that its SQL can be replaced. An update writes only MIKTAR, so a
// line's card cannot change. After a post, the refresh statement re-reads that single row through
// the same select, so the database recomputes its MEVCUT and FARK.
void defineLinesDataset(db::Dataset& lines, qint64 sheetId) {
    lines.close();
    lines.setSelectSql(linesSelectSql(LineOrder::Entered));
    lines.setUpdateTable(u"SAYIM_SATIR"_s, u"ID"_s, u"GEN_SAYIM_SATIR_ID"_s);
    lines.setInsertSql(u"insert into sayim_satir (id, sayim_id, stok_id, miktar) "
                       u"values (:ID, :SAYIM_ID, :STOK_ID, :MIKTAR)"_s);
    lines.setUpdateSql(u"update sayim_satir set miktar = :MIKTAR where id = :OLD_ID"_s);
    lines.setDeleteSql(u"delete from sayim_satir where id = :OLD_ID"_s);
    lines.setRefreshSql(linesSelect(u"where s.id = :OLD_ID"_s));
    lines.setParams(sheetParam(sheetId));
}

// No row, meaning a missing sheet, yields NULL and a "bulunamadı" error. Any state other than Open
// is named in the message.
void requireOpen(db::Transaction& transaction, qint64 sheetId) {
    const QVariant state = db::scalar(
        transaction, u"select durum from sayim where id = :SAYIM_ID"_s, sheetParam(sheetId));
    if (state.isNull())
        throw db::Error(u"%1 numaralı sayım bulunamadı."_s.arg(sheetId));
    if (state.toInt() != static_cast<int>(SheetState::Open))
        throw db::Error(u"%1 numaralı sayım açık değil (%2); değiştirilemez."_s.arg(
            QString::number(sheetId), stateName(static_cast<SheetState>(state.toInt()))));
}

// The left join starts from SAYIM, so a row comes back whenever the sheet exists: DURUM always,
// and the line id NULL when the card has no line yet.
struct LineCounter::Statements {
    explicit Statements(db::Transaction& transaction)
        : find(transaction,
               u"select h.durum, s.id from sayim h left join sayim_satir s on (s.sayim_id = "
               u"h.id and s.stok_id = :STOK_ID) where h.id = :SAYIM_ID"_s)
        // Added in the database, not written over from what the screen read: two copies
        // counting the same warehouse both count.
        , add(transaction,
              u"update sayim_satir set miktar = coalesce(miktar, 0) + :Q where id = :ID"_s) {}

    db::Statement find;
    db::Statement add;
};

LineCounter::LineCounter(db::Transaction& transaction, qint64 sheetId)
    : m_sheetId(sheetId)
    , m_statements(std::make_unique<Statements>(transaction)) {}

LineCounter::~LineCounter() = default;

// One query gives both the state and the line. A missing sheet, or any state but Open, goes to
// requireOpen, which throws the matching message. An open sheet without a line for the card
// returns nullopt, and otherwise the quantity is added in the database.
std::optional<qint64> LineCounter::add(qint64 stokId, const db::Decimal& quantity) {
    db::Statement& find = m_statements->find;
    find.bind(u"STOK_ID"_s, stokId);
    find.bind(u"SAYIM_ID"_s, m_sheetId);
    find.open();
    const bool found = find.fetch();
    const QVariant state = found ? find.value(0) : QVariant();
    const QVariant lineId = found ? find.value(1) : QVariant();
    // Closed so that the same prepared statement can be opened again with new parameters on the
    // next scan.
    if (find.isOpen())
        find.close();
    if (state.isNull() || state.toInt() != static_cast<int>(SheetState::Open))
        requireOpen(find.transaction(), m_sheetId); // says why
    if (lineId.isNull())
        return std::nullopt;
    db::Statement& add = m_statements->add;
    add.bind(u"Q"_s, QVariant::fromValue(quantity.rescaled(quantityDecimals)));
    add.bind(u"ID"_s, lineId);
    add.execute();
    return lineId.toLongLong();
}

// Prepares both statements for a single call; a caller that scans repeatedly should keep its own
// LineCounter.
std::optional<qint64> addToCountedLine(db::Transaction& transaction, qint64 sheetId, qint64 stokId,
                                       const db::Decimal& quantity) {
    return LineCounter(transaction, sheetId).add(stokId, quantity);
}

// Inserts every uncounted card in one statement, each line id drawn from GEN_SAYIM_SATIR_ID with
// MIKTAR NULL. The "not exists" in the query means a second run adds only cards that have gained a
// balance since.
int addUncountedLines(db::Transaction& transaction, qint64 sheetId) {
    requireOpen(transaction, sheetId);
    return db::execute(
        transaction,
        u"insert into sayim_satir (id, sayim_id, stok_id, miktar) "
        u"select gen_id(GEN_SAYIM_SATIR_ID, 1), :SAYIM_ID, k.stok_id, null from ("_s +
            uncountedCards + u") k"_s,
        sheetParam(sheetId));
}

// Does not check the state, so it also works on applied or cancelled sheets.
int uncountedLineCount(db::Transaction& transaction, qint64 sheetId) {
    return db::scalar(transaction,
                      u"select count(*) from sayim_satir where sayim_id = :SAYIM_ID and "
                      u"miktar is null"_s,
                      sheetParam(sheetId))
        .toInt();
}

// Once set to 0, these lines take part in applyDifferences, which skips NULL quantities; a card
// with a balance of 5 counted as 0 then yields an issue of 5.
int countUncountedAsZero(db::Transaction& transaction, qint64 sheetId) {
    requireOpen(transaction, sheetId);
    return db::execute(transaction,
                       u"update sayim_satir set miktar = 0 where sayim_id = :SAYIM_ID and "
                       u"miktar is null"_s,
                       sheetParam(sheetId));
}

// The "durum = 0" condition keeps the update from touching any sheet that is not open, in addition
// to the requireOpen check.
void cancelSheet(db::Transaction& transaction, qint64 sheetId) {
    requireOpen(transaction, sheetId);
    db::execute(transaction, u"update sayim set durum = 2 where id = :SAYIM_ID and durum = 0"_s,
                sheetParam(sheetId));
}

// An update of 0 rows means the sheet is missing or not open, and requireOpen then throws with the
// reason. Because nothing is committed here, a later throw rolls the sheet back to open together
// with any documents.
Applied applyDifferences(db::Transaction& transaction, qint64 sheetId) {
    // Closing the sheet first locks its row: a second copy applying or changing the same
    // sheet at this moment is refused at once instead of writing the documents twice.
    if (db::execute(transaction, u"update sayim set durum = 1 where id = :SAYIM_ID and durum = 0"_s,
                    sheetParam(sheetId)) == 0)
        requireOpen(transaction, sheetId); // says why
    // At this point the sheet's document ids are still NULL, so the balance query leaves out none
    // of its own lines.
    const Sheet sheet = loadSheet(transaction, sheetId);

    // Both documents are built up front; each writes its header only when its first line comes.
    CountDocument receipt(transaction, sheet, 1);
    CountDocument issue(transaction, sheet, 2);
    {
        // One row per counted line whose difference is not zero, in line entry order, with the
        // card's purchase price. The price is NULL when the card is missing from STOK, because of
        // the left join.
        db::Statement differences(
            transaction,
            u"select d.stok_id, d.fark, stok.alis_fiyat from (select s.id, s.stok_id, "
            u"s.miktar - "_s +
                expectedBalanceSql() +
                u" as fark from sayim_satir s join sayim h on (h.id = s.sayim_id) "
                u"where s.sayim_id = :SAYIM_ID and s.miktar is not null) d "
                u"left join stok on (stok.id = d.stok_id) where d.fark <> 0 order by d.id"_s);
        differences.bind(u"SAYIM_ID"_s, sheetId);
        differences.open();
        struct Difference {
            qint64 stokId;
            db::Decimal fark;
            QVariant fiyat;
        };
        // Every difference is read before the first document line is written. The balances
        // therefore reflect the state before this apply, and the lines inserted below cannot feed
        // back into the open cursor.
        std::vector<Difference> found;
        while (differences.fetch())
            found.push_back({differences.value(0).toLongLong(),
                             differences.value(1).value<db::Decimal>(), differences.value(2)});
        // A positive FARK goes to the receipt as it is, and a negative one goes to the issue
        // negated. Counted 12 against 10 gives a receipt line of 2; counted 8 against 10 gives an
        // issue line of 2.
        for (const Difference& difference : found) {
            if (difference.fark > db::Decimal::fromInteger(0))
                receipt.addLine(difference.stokId, difference.fark, difference.fiyat);
            else
                issue.addLine(difference.stokId, -difference.fark, difference.fiyat);
        }
    }
    // A side that wrote no lines stores NULL here.
    db::execute(transaction,
                u"update sayim set giris_islem_id = :G, cikis_islem_id = :C where id = :SAYIM_ID"_s,
                {{u"G"_s, receipt.id() ? QVariant(*receipt.id()) : QVariant()},
                 {u"C"_s, issue.id() ? QVariant(*issue.id()) : QVariant()},
                 {u"SAYIM_ID"_s, sheetId}});
    return {receipt.id(), issue.id(), receipt.lines(), issue.lines()};
}

// The union removes duplicates, so a card that is both on the sheet and has a balance appears
// once. The inner join with STOK drops ids that no longer have a card.
QString paperListSelectSql() {
    return u"select stok.ID, stok.STOK_KODU, stok.STOK_ADI, stok.BARKOD, stok.BIRIM, stok.RAF, "
           u"stok.GOZ from stok join (select s.stok_id from sayim_satir s where s.sayim_id = "
           u":SAYIM_ID union select l.stok_id from islem_satir l left join islem i on (i.id = "
           u"l.islem_id) join sayim h on (h.id = :SAYIM_ID) where l.depo_id = h.depo_id and "_s +
           countedDocuments() +
           u" group by l.stok_id having sum(l.giris - l.cikis) <> 0) k on "
           u"(k.stok_id = stok.id) order by stok.stok_kodu, stok.id"_s;
}

// Maps DURUM to the same texts as stateName, including "İptal" for any other value.
QString sheetHeaderSelectSql() {
    return u"select h.ID as SAYIM_NO, depo.DEPO_ADI, h.TARIH, h.ACIKLAMA, case h.durum when 0 "
           u"then 'Açık' when 1 then 'İşlendi' else 'İptal' end as DURUM_ADI from sayim h "
           u"left join depo on (depo.id = h.depo_id) where h.id = :SAYIM_ID"_s;
}

} // namespace count
