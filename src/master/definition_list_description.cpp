/*
 * Fills the nine definition-list descriptions, all built on simpleList. simpleList gives a single
 * name column, a hidden key column captioned "Kodu", the 380 by 440 window and an open of the
 * list's own dataset on show. The factories then change only what differs. The warehouse-type and
 * operation-type lists open nothing. The warehouse and unit lists make the key column not
 * filterable. Only the warehouse list adds a look-up column, a second dataset to open and close,
 * and a wider window.
 */
#include "master/definition_list_description.h"

#include "data/tfrm_datamodule.h"

namespace master {

namespace {

// The window size of every list that does not set its own.
const QSize listSize(380, 440);

// A one-column list that opens its own dataset and leaves it open.
DefinitionListDescription simpleList(const char* className, const QString& caption,
                                     db::Dataset TFrm_DataModule::*dataset,
                                     const QString& textField, const QString& textCaption) {
    DefinitionListDescription list;
    list.className = QString::fromLatin1(className);
    list.caption = caption;
    list.dataset = dataset;
    list.keyCaption = QStringLiteral("Kodu");
    list.textField = textField;
    list.textCaption = textCaption;
    // closesOnClose is left empty, so a simple list closes nothing when its window closes.
    list.opensOnShow = {dataset};
    list.size = listSize;
    return list;
}

} // namespace

DefinitionListDescription DefinitionListDescription::depoTipi() {
    // Opened only from the warehouse screen, which has opened the types for its look-up.
    DefinitionListDescription list = simpleList(
        "TFrm_Depo_Tipi", QStringLiteral("Depo Tipi Tanımları"), &TFrm_DataModule::Tbl_Depo_Tipi,
        QStringLiteral("DEPO_TIPI"), QStringLiteral("Depo Tipi"));
    // With nothing to open, the screen shows Tbl_Depo_Tipi as its caller left it.
    list.opensOnShow.clear();
    return list;
}

DefinitionListDescription DefinitionListDescription::depo() {
    DefinitionListDescription list =
        simpleList("TFrm_Depo", QStringLiteral("Depo Tanımları"), &TFrm_DataModule::Tbl_Depo,
                   QStringLiteral("DEPO_ADI"), QStringLiteral("Depo Adı"));
    list.keyCaption = QStringLiteral("Depo Kodu");
    // The warehouse code column cannot be filtered on.
    list.keyFilterable = false;
    // For example, a warehouse whose DEPO_TIPI is 3 shows the DEPO_TIPI text of the type row whose
    // ID is 3, in a column 170 wide instead of the default 150.
    list.lookup = DefinitionLookupColumn{
        QStringLiteral("DEPO_TIPI"), QStringLiteral("Depo Tipi"), &TFrm_DataModule::Tbl_Depo_Tipi,
        QStringLiteral("ID"),        QStringLiteral("DEPO_TIPI"), 170};
    // The types first: the look-up column shows their names.
    list.opensOnShow = {&TFrm_DataModule::Tbl_Depo_Tipi, &TFrm_DataModule::Tbl_Depo};
    // Only the types are closed; Tbl_Depo stays open like the dataset of every simple list.
    list.closesOnClose = {&TFrm_DataModule::Tbl_Depo_Tipi};
    // 140 wider than listSize, room for the 170-wide look-up column.
    list.size = QSize(520, 440);
    return list;
}

DefinitionListDescription DefinitionListDescription::islemTipi() {
    // Opened only from the document entry screen, which has opened the operation types.
    DefinitionListDescription list = simpleList(
        "TFrm_Islem_Tipi", QStringLiteral("İşlem Tipi Tanımları"), &TFrm_DataModule::Tbl_Islem_Tipi,
        QStringLiteral("ISLEM_TIPI"), QStringLiteral("İşlem Tipi"));
    // As with depoTipi, the screen opens nothing and shows Tbl_Islem_Tipi as the caller left it.
    list.opensOnShow.clear();
    return list;
}

DefinitionListDescription DefinitionListDescription::uretici() {
    return simpleList("TFrm_Uretici", QStringLiteral("Üretici Tanımları"),
                      &TFrm_DataModule::Tbl_Uretici, QStringLiteral("URETICI"),
                      QStringLiteral("Üretici"));
}

DefinitionListDescription DefinitionListDescription::urunTipi() {
    // The product-type list edits Tbl_Stok_Tipi; its name column is STOK_TIPI.
    return simpleList("TFrm_Urun_Tipi", QStringLiteral("Ürün Tipi Tanımları"),
                      &TFrm_DataModule::Tbl_Stok_Tipi, QStringLiteral("STOK_TIPI"),
                      QStringLiteral("Ürün Tipi"));
}

DefinitionListDescription DefinitionListDescription::marka() {
    return simpleList("TFrm_Marka", QStringLiteral("Marka Tanımları"), &TFrm_DataModule::Tbl_Marka,
                      QStringLiteral("MARKA"), QStringLiteral("Marka"));
}

DefinitionListDescription DefinitionListDescription::birim() {
    DefinitionListDescription list =
        simpleList("TFrm_Birim", QStringLiteral("Birim Tanımları"), &TFrm_DataModule::Tbl_Birim,
                   QStringLiteral("BIRIM"), QStringLiteral("Birim"));
    // The unit code column cannot be filtered on, as with the warehouse list.
    list.keyFilterable = false;
    return list;
}

DefinitionListDescription DefinitionListDescription::raf() {
    return simpleList("TFrm_Raf", QStringLiteral("Raf Tanımları"), &TFrm_DataModule::Tbl_Raf,
                      QStringLiteral("RAF"), QStringLiteral("Raf"));
}

DefinitionListDescription DefinitionListDescription::sarfyeri() {
    return simpleList("TFrm_Sarfyeri", QStringLiteral("Sarf Yeri Tanımları"),
                      &TFrm_DataModule::Tbl_SarfYeri, QStringLiteral("SARFYERI"),
                      QStringLiteral("Sarf Yeri"));
}

} // namespace master
