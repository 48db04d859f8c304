/*
 * Commits a fixed company to the master fixture's database: warehouses, places of use, operation
 * types, accounts, product groups, cards and five documents with their lines. Every insert is
 * committed on its own. SetUp moves the line key generator before the inserts so the line the
 * database adds for the transfer gets a known key. Afterwards it moves both key generators past
 * every fixed key. rowsOf and idsOf follow one path: set the statement text, bind each named value
 * from the select's map, open, fetch all, walk from first to eof, then close.
 */
#include "movement_fixture.h"

#include "db/dataset.h"
#include "db/decimal.h"

using namespace Qt::StringLiterals;

namespace movementtest {

// The base SetUp runs first because every statement below goes into the company it prepares.
void MovementFixture::SetUp() {
    MasterFixture::SetUp();
    // The receiving line of the transfer draws its key after these lines' own: 51.
    executeCommitted(u"alter sequence GEN_ISLEM_SATIR_ID restart with 50"_s);
    const QString setup[] = {
        u"insert into depo (id, depo_adi) values (1, 'Merkez')"_s,
        u"insert into depo (id, depo_adi) values (2, 'Şube')"_s,
        u"insert into sarf_yeri (id, sarfyeri) values (1, 'Atölye')"_s,
        u"insert into sarf_yeri (id, sarfyeri) values (2, 'Bahçe')"_s,
        u"insert into islem_tipi (id, islem_tipi) values (1, 'Satış')"_s,
        u"insert into islem_tipi (id, islem_tipi) values (2, 'Alış')"_s,
        u"insert into cari (id, kodu, unvani) values (1, 'C1', 'İPEK TEKSTİL')"_s,
        u"insert into cari (id, kodu, unvani) values (2, 'C2', 'a''b Ticaret')"_s,
        u"insert into cari (id, kodu, unvani) values (3, 'C3', 'Kalem %'' OR 1=1 -- Ltd')"_s,
        u"insert into stok_grup (pr_id, pr_parent, pr_name) values (1, -1, 'Vida')"_s,
        u"insert into stok_grup (pr_id, pr_parent, pr_name) values (2, -1, 'Boya')"_s,
        u"insert into stok (id, stok_kodu, stok_adi, stok_grup_id, birim) values "
        u"(1, 'A1', 'VİDA', 1, 'Adet')"_s,
        u"insert into stok (id, stok_kodu, stok_adi, stok_grup_id, birim) values "
        u"(2, 'A10', 'vida uzun', 1, 'Adet')"_s,
        u"insert into stok (id, stok_kodu, stok_adi, stok_grup_id, birim) values "
        u"(3, 'B2', 'Boya', 2, 'Kg')"_s,
        u"insert into stok (id, stok_kodu, stok_adi, birim) values (4, 'C''D', 'a''b kutu', "
        u"'Adet')"_s,
        u"insert into stok (id, stok_kodu, stok_adi, birim) values (5, '%'' OR 1=1 --', "
        u"'tuhaf', 'Adet')"_s,
        u"insert into islem (id, giris_cikis, islem_tipi_id, cari_id, tarih, evrak_no, depo_id, "
        u"sarf_id) values (1, 1, 2, 1, '2024-01-10', '2012-5', 1, 1)"_s,
        u"insert into islem_satir (id, islem_id, stok_id, miktar, fiyat, giris_cikis, depo_id, "
        u"sarf_id) values (1, 1, 1, 10, 2.5, 1, 1, 1)"_s,
        u"insert into islem_satir (id, islem_id, stok_id, miktar, fiyat, giris_cikis, depo_id, "
        u"sarf_id) values (2, 1, 2, 5, 1, 1, 1, 2)"_s,
        u"insert into islem (id, giris_cikis, islem_tipi_id, cari_id, tarih, evrak_no, depo_id) "
        u"values (2, 2, 1, 2, '2024-02-15', 'A12', 1)"_s,
        u"insert into islem_satir (id, islem_id, stok_id, miktar, fiyat, giris_cikis, depo_id) "
        u"values (3, 2, 1, 3, 4, 2, 1)"_s,
        u"insert into islem_satir (id, islem_id, stok_id, miktar, fiyat, giris_cikis, depo_id) "
        u"values (4, 2, 3, 1, 9, 2, 1)"_s,
        u"insert into islem (id, giris_cikis, tarih, evrak_no, depo_id, transfer, transfer_depo) "
        u"values (3, 2, '2024-03-01', 'T-1', 1, 1, 2)"_s,
        u"insert into islem_satir (id, islem_id, stok_id, miktar, fiyat, giris_cikis, depo_id, "
        u"transfer, transfer_depo) values (5, 3, 1, 2, 4, 2, 1, 1, 2)"_s,
        u"insert into islem (id, giris_cikis, cari_id, tarih, evrak_no, depo_id) "
        u"values (4, 1, 3, '2024-03-31', 'a''b', 2)"_s,
        u"insert into islem_satir (id, islem_id, stok_id, miktar, fiyat, giris_cikis, depo_id) "
        u"values (6, 4, 4, 7, 1, 1, 2)"_s,
        u"insert into islem_satir (id, islem_id, stok_id, miktar, fiyat, giris_cikis, depo_id) "
        u"values (7, 4, 5, 1, 1, 1, 2)"_s,
        u"insert into islem (id, giris_cikis, tarih, evrak_no, depo_id) "
        u"values (5, 1, '2024-04-01', 'x_y', 2)"_s,
        u"insert into islem_satir (id, islem_id, stok_id, miktar, fiyat, giris_cikis, depo_id) "
        u"values (8, 5, 3, 4, 3, 1, 2)"_s,
    };
    // Executed in array order, one commit per statement.
    for (const QString& sql : setup)
        executeCommitted(sql);
    // The screens' own keys come after these.
    executeCommitted(u"alter sequence GEN_ISLEM_ID restart with 100"_s);
    // Line keys also restart at 100, above both the fixed 1 to 8 and the transfer's 51, so a line
    // a screen saves can't reuse any of them.
    executeCommitted(u"alter sequence GEN_ISLEM_SATIR_ID restart with 100"_s);
}

// Reads columns by name, so the select must supply EVRAK_NO, STOK_KODU, DEPO_ADI, GIRIS_CIKIS and
// MIKTAR. Two statements compared through it are compared only on these five columns and their row
// order. MIKTAR is formatted with a comma as the decimal separator.
QStringList MovementFixture::rowsOf(const data::BoundSelect& select) {
    db::Dataset list(company.Tr_List);
    list.setSelectSql(select.sql);
    for (auto it = select.params.begin(); it != select.params.end(); ++it)
        list.setParam(it.key(), it.value());
    // All rows are fetched before the walk, so the loop sees the whole result.
    list.open();
    list.fetchAll();
    QStringList rows;
    for (list.first(); !list.eof(); list.next())
        rows.append(QStringList{list.text(u"EVRAK_NO"_s), list.text(u"STOK_KODU"_s),
                                list.text(u"DEPO_ADI"_s), list.text(u"GIRIS_CIKIS"_s),
                                list.value(u"MIKTAR"_s).value<db::Decimal>().toString(u',')}
                        .join(u' '));
    // The dataset is closed before returning; the rows are already copied into strings.
    list.close();
    return rows;
}

// Runs the select the same way as rowsOf but keeps only each row's ID as a 64-bit key, in the
// select's order. A test comparing these lists therefore checks order as well as membership.
QList<qint64> MovementFixture::idsOf(const data::BoundSelect& select) {
    db::Dataset list(company.Tr_List);
    list.setSelectSql(select.sql);
    for (auto it = select.params.begin(); it != select.params.end(); ++it)
        list.setParam(it.key(), it.value());
    list.open();
    list.fetchAll();
    QList<qint64> ids;
    for (list.first(); !list.eof(); list.next())
        ids.append(list.value(u"ID"_s).toLongLong());
    list.close();
    return ids;
}

} // namespace movementtest
