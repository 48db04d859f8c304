/*
 * Builds the database state that the line tests start from and reads back what the entry screen
 * wrote. Stock cards, extra barcodes, warehouses, consumption places and saved one-line movements
 * are inserted with plain SQL, each in its own transaction and committed. Each one therefore
 * exists independently of the screen's own transaction. openDocument then opens a new header and
 * its lines through the company's Tbl_Islem and Tbl_Islem_Satir datasets. documentId and
 * storedLines read that header's ID, so they only make sense after openDocument. storedLines reads
 * through Tr_Edit, so it also sees lines the screen has written but not committed.
 */
#include "line_fixture.h"

#include "db/dataset.h"
#include "db/statement.h"
#include "db/transaction.h"

namespace linetest {

// The text must parse, because the result of Decimal::parse is dereferenced directly. Only
// well-formed literals such as "2.5" or "11" belong here.
db::Decimal dec(const char* text) {
    return *db::Decimal::parse(QString::fromLatin1(text));
}

namespace {

// Keeps SQL NULL apart from zero for the nullable columns: a NULL value gives an empty optional,
// while a stored 1 gives 1.
std::optional<qint64> optionalInteger(const QVariant& value) {
    return value.isNull() ? std::nullopt : std::optional<qint64>(value.toLongLong());
}

} // namespace

qint64 LineFixture::addStock(const Card& card) {
    db::Transaction transaction(company.IBDatabase);
    // The ID is taken from the generator before the insert so that it can be both bound into the
    // row and returned to the caller.
    const qint64 id = db::nextGeneratorValue(transaction, QStringLiteral("GEN_STOK_ID"));
    db::execute(
        transaction,
        QStringLiteral("insert into stok (id, stok_kodu, stok_adi, alis_fiyat, satis_fiyat, "
                       "barkod) values (:id, :kod, :ad, :alis, :satis, :barkod)"),
        {{QStringLiteral("id"), id},
         {QStringLiteral("kod"), card.code},
         {QStringLiteral("ad"), card.name},
         {QStringLiteral("alis"), card.alis},
         {QStringLiteral("satis"), card.satis},
         {QStringLiteral("barkod"), card.barkod.isEmpty() ? QVariant() : card.barkod}});
    // The commit makes the card visible to every other transaction, including the Tr_Edit
    // transaction the screen works in.
    transaction.commit();
    return id;
}

void LineFixture::addExtraBarcode(qint64 stokId, const QString& code, const QVariant& katsayi) {
    db::Transaction transaction(company.IBDatabase);
    // The ID comes from gen_barkod_id inside the statement because no caller needs it back. The
    // unit is always 'KOLI', and katsayi is a QVariant so that a NULL factor can be passed.
    db::execute(transaction,
                QStringLiteral("insert into barkod (id, stok_id, barkod, birim, katsayi) values "
                               "(gen_id(gen_barkod_id, 1), :stok, :kod, 'KOLI', :katsayi)"),
                {{QStringLiteral("stok"), stokId},
                 {QStringLiteral("kod"), code},
                 {QStringLiteral("katsayi"), katsayi}});
    transaction.commit();
}

qint64 LineFixture::addDepo(const QString& name) {
    db::Transaction transaction(company.IBDatabase);
    const qint64 id = db::nextGeneratorValue(transaction, QStringLiteral("GEN_DEPO_ID"));
    db::execute(transaction, QStringLiteral("insert into depo (id, depo_adi) values (:id, :ad)"),
                {{QStringLiteral("id"), id}, {QStringLiteral("ad"), name}});
    transaction.commit();
    return id;
}

qint64 LineFixture::addSarfYeri(const QString& name) {
    db::Transaction transaction(company.IBDatabase);
    const qint64 id = db::nextGeneratorValue(transaction, QStringLiteral("GEN_SARF_YERI_ID"));
    db::execute(transaction,
                QStringLiteral("insert into sarf_yeri (id, sarfyeri) values (:id, :ad)"),
                {{QStringLiteral("id"), id}, {QStringLiteral("ad"), name}});
    transaction.commit();
    return id;
}

void LineFixture::addSavedMovement(qint64 stokId, qint64 depoId, int girisCikis,
                                   const char* miktar) {
    db::Transaction transaction(company.IBDatabase);
    // The header's ID is drawn first because the line must carry it as islem_id. Header and line
    // share the same direction and warehouse.
    const qint64 islemId = db::nextGeneratorValue(transaction, QStringLiteral("GEN_ISLEM_ID"));
    db::execute(transaction,
                QStringLiteral("insert into islem (id, giris_cikis, depo_id) values (:id, :gc, "
                               ":depo)"),
                {{QStringLiteral("id"), islemId},
                 {QStringLiteral("gc"), girisCikis},
                 {QStringLiteral("depo"), depoId}});
    db::execute(transaction,
                QStringLiteral("insert into islem_satir (islem_id, stok_id, miktar, giris_cikis, "
                               "depo_id) values (:islem, :stok, :miktar, :gc, :depo)"),
                {{QStringLiteral("islem"), islemId},
                 {QStringLiteral("stok"), stokId},
                 {QStringLiteral("miktar"), QVariant::fromValue(dec(miktar))},
                 {QStringLiteral("gc"), girisCikis},
                 {QStringLiteral("depo"), depoId}});
    transaction.commit();
}

void LineFixture::openDocument(int girisCikis, qint64 depoId, std::optional<qint64> transferDepo,
                               const QVariant& sarfId) {
    db::Dataset& header = company.Tbl_Islem;
    header.open();
    header.append();
    // Only the fields given here are set. A default-constructed sarfId binds as an empty QVariant.
    header.setValue(QStringLiteral("GIRIS_CIKIS"), girisCikis);
    header.setValue(QStringLiteral("DEPO_ID"), depoId);
    header.setValue(QStringLiteral("SARF_ID"), sarfId);
    // TRANSFER and TRANSFER_DEPO are set only for a transfer; for any other document they are left
    // as the append made them.
    if (transferDepo) {
        header.setValue(QStringLiteral("TRANSFER"), 1);
        header.setValue(QStringLiteral("TRANSFER_DEPO"), *transferDepo);
    }
    // The header is posted before the lines are opened and then put back in edit state, which is
    // the state the entry screen leaves it in.
    header.post();
    header.edit();
    company.Tbl_Islem_Satir.open();
}

qint64 LineFixture::documentId() const {
    // Reads the ID of the current header row, so it is only meaningful after openDocument.
    return company.Tbl_Islem.value(QStringLiteral("ID")).toLongLong();
}

std::vector<StoredLine> LineFixture::storedLines(bool receiving) {
    db::Dataset rows(company.Tr_Edit);
    rows.setSelectSql(
        QStringLiteral("select id, stok_id, miktar, fiyat, tutar, giris_cikis, depo_id, sarf_id, "
                       "transfer, transfer_depo from islem_satir where islem_id = :islem and ") +
        (receiving ? QStringLiteral("transfer = 2")
                   : QStringLiteral("transfer is distinct from 2")) +
        QStringLiteral(" order by id"));
    rows.setParam(QStringLiteral("islem"), documentId());
    rows.open();
    rows.fetchAll();
    std::vector<StoredLine> lines;
    for (int row = 0; row < rows.recordCount(); ++row) {
        // The column numbers follow the order of the select above: 0 is id and 9 is transfer_depo.
        const auto at = [&](int column) { return rows.value(row, column); };
        StoredLine line;
        line.id = at(0).toLongLong();
        line.stokId = at(1).toLongLong();
        line.miktar = at(2).value<db::Decimal>();
        // Only FIYAT is checked for NULL; the other decimal columns are read as they come.
        if (!at(3).isNull())
            line.fiyat = at(3).value<db::Decimal>();
        line.tutar = at(4).value<db::Decimal>();
        line.girisCikis = at(5).toLongLong();
        line.depoId = at(6).toLongLong();
        line.sarfId = at(7).toLongLong();
        line.transfer = optionalInteger(at(8));
        line.transferDepo = optionalInteger(at(9));
        lines.push_back(line);
    }
    return lines;
}

} // namespace linetest
