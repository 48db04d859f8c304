/*
 * Fills the two group tree descriptions positionally, in the struct's field order, so adding or
 * reordering a field of GroupTreeDescription shifts every value after it.
 */
#include "master/group_tree_description.h"

#include "data/tfrm_datamodule.h"

namespace master {

GroupTreeDescription GroupTreeDescription::stokGrup() {
    return {QStringLiteral("TFrm_Stok_Grup"),
            QStringLiteral("Ürün Grupları - İşlemler"),
            &TFrm_DataModule::Tbl_Stok_Grup,
            QStringLiteral("Grup İşlemler"),
            false,
            true,
            QStringLiteral("select * from STOK_grup WHERE PR_PARENT=:PARENT"),
            QStringLiteral("select * from STOK WHERE STOK_GRUP_ID=:PR_ID"),
            QStringLiteral("Bu grup silinemez !")};
}

GroupTreeDescription GroupTreeDescription::cariGrup() {
    return {QStringLiteral("TFrm_Cari_Grup"),
            QStringLiteral("Cari Grup - İşlemler"),
            &TFrm_DataModule::Tbl_Cari_Grup,
            QStringLiteral("İşlemler"),
            true,
            false,
            QStringLiteral("select * from cari_grup WHERE PR_PARENT=:PARENT"),
            QStringLiteral("select * from CARI WHERE CARI_GRUP_ID=:PR_ID"),
            QStringLiteral("bu cari grup silinemez !")};
}

} // namespace master
