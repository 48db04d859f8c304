/*
 * Sets up the company data module and opens its connection. The constructor gives each shared
 * dataset its object name and select statement. Editable datasets also get an update table, key
 * and generator, and detail datasets are linked to their masters. The document statements are
 * built as text so the header, line and one-row refresh statements can share the same columns and
 * joins. openCompany reopens the connection with the stored credentials and adds missing objects
 * to older data files. openSettingsAndApplyFormats then re-reads the settings row and turns its
 * two decimals columns into the money and quantity formats.
 */
#include "data/tfrm_datamodule.h"

#include "data/company_schema_upgrade.h"
#include "data/forced_writes.h"
#include "data/paths.h"
#include "data/server_settings.h"

namespace {

// Joins the UTF-8 parts with newlines so a long statement can be written part by part; for example
// {"select *", " from sablon"} gives "select *\n from sablon".
QString lines(std::initializer_list<const char*> parts) {
    QStringList text;
    for (const char* part : parts)
        text.append(QString::fromUtf8(part));
    return text.join(u'\n');
}

} // namespace

// The depo table is joined twice: once as depo for the document's own warehouse and once under the
// alias depo1 for transfer_depo, which comes back as TRANSFERDEPO. Outer joins keep documents
// whose cari, islem_tipi, depo or sarf_yeri keys are empty.
QString TFrm_DataModule::islemSelectSql() {
    return lines({"select islem.*,cari.unvani,cari.ADRES,cari.ADRES_DEVAMI,CARI.VERGI_DAIRESI,"
                  "CARI.VERGI_NO, ",
                  "    islem_tipi.islem_tipi,", "    sarf_yeri.sarfyeri,    ", "    depo.depo_adi,",
                  "    depo1.DEPO_ADI AS TRANSFERDEPO", "from islem",
                  "   left outer join cari on (islem.cari_id = cari.id)",
                  "   left outer join islem_tipi on (islem.islem_tipi_id = islem_tipi.id)",
                  "   left outer join depo on (islem.depo_id = depo.id)",
                  "   left outer join depo depo1 on (islem.transfer_depo = depo1.id)",
                  "   left outer join sarf_yeri on (islem.sarf_id = sarf_yeri.id)"});
}

namespace {

// Columns and joins with no WHERE clause, so the per-document select and the one-row refresh
// return the same stock, depo and sarf_yeri columns.
QString islemSatirColumnsAndJoins() {
    return lines(
        {"select islem_satir.*,",
         "    depo.depo_adi, sarf_yeri.sarfyeri, stok.stok_kodu, stok.barkod, stok.birim,",
         "    stok.raf, stok.goz, stok.marka, stok.model, stok.uretici, stok.uretici_kodu,",
         "    stok.NOTLAR, stok.stok_adi", "from islem_satir ",
         "left outer join stok on (islem_satir.stok_id = stok.id)",
         "left join depo on (islem_satir.depo_id = depo.id)",
         "left join sarf_yeri on (islem_satir.sarf_id = sarf_yeri.id)"});
}

} // namespace

// Returns only the lines whose islem_id matches the :id parameter, in key order.
QString TFrm_DataModule::islemSatirSelectSql() {
    return islemSatirColumnsAndJoins() + lines({"", "WHERE islem_id=:id", "ORDER BY ID"});
}

// An empty table gives no update table and no generator, so the dataset only reads. The key
// defaults to ID, and the generator name comes from the table name: "STOK" gives "GEN_STOK_ID".
void TFrm_DataModule::defineTable(db::Dataset& dataset, const char* name, const QString& select,
                                  const QString& table, const QString& key) {
    dataset.setObjectName(QString::fromLatin1(name));
    dataset.setSelectSql(select);
    if (!table.isEmpty())
        dataset.setUpdateTable(table, key, QStringLiteral("GEN_%1_ID").arg(table));
}

TFrm_DataModule::TFrm_DataModule(QObject* parent)
    : QObject(parent) {
    Tr_Edit.setObjectName(QStringLiteral("Tr_Edit"));
    Tr_Edit1.setObjectName(QStringLiteral("Tr_Edit1"));
    Tr_Tanim.setObjectName(QStringLiteral("Tr_Tanim"));
    Tr_List.setObjectName(QStringLiteral("Tr_List"));

    defineTable(Tbl_Stok_Kart, "Tbl_Stok_Kart", QStringLiteral("select * from stok"),
                QStringLiteral("STOK"));
    // The barcode dataset selects by :id and has the stock card as its master.
    defineTable(Tbl_Stok_Barkod, "Tbl_Stok_Barkod",
                QStringLiteral("select * from barkod\n where stok_id=:id"),
                QStringLiteral("BARKOD"));
    Tbl_Stok_Barkod.setMaster(&Tbl_Stok_Kart);
    // The group tree keys on PR_ID, but its generator is still named from the table:
    // GEN_STOK_GRUP_ID.
    defineTable(Tbl_Stok_Grup, "Tbl_Stok_Grup", QStringLiteral("select * from stok_grup"),
                QStringLiteral("STOK_GRUP"), QStringLiteral("PR_ID"));
    Tbl_Stok_Grup.setRemoveDeletedOnRefresh(true);
    defineTable(Tbl_Cari_Kart, "Tbl_Cari_Kart", QStringLiteral("select * from CARI"),
                QStringLiteral("CARI"));
    // Lists and lookups pass an empty table, so they get no update table.
    defineTable(Tbl_Cari_Liste, "Tbl_Cari_Liste",
                lines({"SELECT cari.*,cari_grup.pr_name from CARI",
                       "left outer join cari_grup on (cari.cari_grup_id = cari_grup.pr_id)",
                       "ORDER BY ID "}),
                {});
    defineTable(Tbl_Cari_Lkp, "Tbl_Cari_Lkp", QStringLiteral("SELECT * from CARI"), {});
    defineTable(Tbl_Cari_Grup, "Tbl_Cari_Grup", QStringLiteral("select * from cari_grup"),
                QStringLiteral("CARI_GRUP"), QStringLiteral("PR_ID"));
    Tbl_Cari_Grup.setRemoveDeletedOnRefresh(true);
    defineTable(Tbl_Depo, "Tbl_Depo", QStringLiteral("select * from depo"), QStringLiteral("DEPO"));
    defineTable(Tbl_Depo_Lkp, "Tbl_Depo_Lkp", QStringLiteral("select * from depo"), {});

    // Each of these definition lists follows one pattern: a select from the lowercase table name,
    // the uppercase name as the update table, and the ID key. For example, "SARF_YERI" gives
    // "select * from sarf_yeri" and the generator GEN_SARF_YERI_ID.
    const struct {
        db::Dataset* dataset;
        const char* name;
        const char* table;
    } definitionLists[] = {
        {&Tbl_Depo_Tipi, "Tbl_Depo_Tipi", "DEPO_TIPI"},
        {&Tbl_Islem_Tipi, "Tbl_Islem_Tipi", "ISLEM_TIPI"},
        {&Tbl_Uretici, "Tbl_Uretici", "URETICI"},
        {&Tbl_Stok_Tipi, "Tbl_Stok_Tipi", "STOK_TIPI"},
        {&Tbl_Marka, "Tbl_Marka", "MARKA"},
        {&Tbl_Birim, "Tbl_Birim", "BIRIM"},
        {&Tbl_Raf, "Tbl_Raf", "RAF"},
        {&Tbl_SarfYeri, "Tbl_SarfYeri", "SARF_YERI"},
    };
    for (const auto& list : definitionLists) {
        const QString table = QString::fromLatin1(list.table);
        defineTable(*list.dataset, list.name, QStringLiteral("select * from ") + table.toLower(),
                    table);
    }

    defineTable(Tbl_Islem, "Tbl_Islem", islemSelectSql(), QStringLiteral("ISLEM"));
    // The refresh reruns the whole join for one row (ISLEM.ID = :OLD_ID), so joined columns such
    // as unvani and TRANSFERDEPO are re-read along with the document.
    Tbl_Islem.setRefreshSql(islemSelectSql() +
                            QStringLiteral("\n WHERE \n        ISLEM.ID = :OLD_ID"));
    defineTable(Tbl_Islem_Satir, "Tbl_Islem_Satir", islemSatirSelectSql(),
                QStringLiteral("ISLEM_SATIR"));
    // The line's stock columns come from the join, so the one-row refresh joins too.
    Tbl_Islem_Satir.setRefreshSql(islemSatirColumnsAndJoins() +
                                  QStringLiteral("\nWHERE islem_satir.id = :OLD_ID"));
    Tbl_Islem_Satir.setMaster(&Tbl_Islem);

    defineTable(Tbl_Tanimlar, "Tbl_Tanimlar", QStringLiteral("select * from tanimlar"),
                QStringLiteral("TANIMLAR"));
    defineTable(Tbl_Sablon, "Tbl_Sablon", lines({"select *", " from sablon", " order by id"}),
                QStringLiteral("SABLON"));
    // Joins each barkod2 row to its stock card through stok_kart_id; the LEFT join keeps queued
    // rows that have no matching card.
    const QString labelQueue = lines({"select ", "    barkod2.*,", "    stok.*", "from barkod2",
                                      "   LEFT join stok on (barkod2.stok_kart_id = stok.id)"});
    // Rows in the order they were queued.
    defineTable(Tbl_Barkod, "Tbl_Barkod", labelQueue + QStringLiteral("\norder by barkod2.id"),
                QStringLiteral("BARKOD2"));
    Tbl_Barkod.setRefreshSql(labelQueue + QStringLiteral("\nwhere barkod2.id = :OLD_ID"));

    // The report and scratch datasets get only names here, with no statement or update table.
    Tbl_Rapor.setObjectName(QStringLiteral("Tbl_Rapor"));
    Tbl_Rapor_Ust.setObjectName(QStringLiteral("Tbl_Rapor_Ust"));
    Tbl_Rapor_Alt.setObjectName(QStringLiteral("Tbl_Rapor_Alt"));
    Tbl_Rapor_Alt.setMaster(&Tbl_Rapor_Ust);
    Tbl_Genel.setObjectName(QStringLiteral("Tbl_Genel"));
    Tbl_Tmp.setObjectName(QStringLiteral("Tbl_Tmp"));

    para_ondalik_format.setObjectName(QStringLiteral("para_ondalik_format"));
    miktar_ondalik_format.setObjectName(QStringLiteral("miktar_ondalik_format"));
}

TFrm_DataModule::~TFrm_DataModule() = default;

// The connection is closed first so that the new user, password and database name are in place for
// the next open. restoreForcedWrites runs on the file path before the attach.
void TFrm_DataModule::openCompany(const QString& databaseFolder, const QString& dataYol) {
    IBDatabase.close();
    const data::ServerCredentials credentials = data::readServerCredentials();
    IBDatabase.setUser(credentials.user);
    IBDatabase.setPassword(credentials.password);
    const QString path = data::companyDatabasePath(databaseFolder, dataYol);
    data::restoreForcedWrites(path);
    IBDatabase.setDatabaseName(path);
    // If opening throws, addMissingCompanyObjects is not reached.
    IBDatabase.open();
    // A data file of an earlier version gets the tables added since (the stock counts).
    data::addMissingCompanyObjects(IBDatabase);
}

// Closing and reopening re-reads the settings row before both formats take their decimals from it.
void TFrm_DataModule::openSettingsAndApplyFormats() {
    Tbl_Tanimlar.close();
    Tbl_Tanimlar.open();
    setParaOndalik();
    setMiktarOndalik();
}

void TFrm_DataModule::setParaOndalik() {
    // No settings row reads as empty, which is 0 decimals.
    data::applyDecimalsSetting(
        para_ondalik_format,
        Tbl_Tanimlar.isEmpty() ? QVariant() : Tbl_Tanimlar.value(QStringLiteral("PARA_ONDALIK")));
}

// Same rule as for money: when there is no settings row, the value is empty.
void TFrm_DataModule::setMiktarOndalik() {
    data::applyDecimalsSetting(
        miktar_ondalik_format,
        Tbl_Tanimlar.isEmpty() ? QVariant() : Tbl_Tanimlar.value(QStringLiteral("MIKTAR_ONDALIK")));
}
