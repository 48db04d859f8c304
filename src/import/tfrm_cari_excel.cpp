/*
 * Fills the shared card import screen's description for accounts. It uses the account field list
 * and the account group table for the tree, and the Turkish heading and hint texts. It runs
 * importAccounts with codeCheck off, rereads the account list afterwards, and lays the editors out
 * in two titled columns: fields 0–8 under "Cari Bilgileri" and 9–15 under "İletişim Bilgileri".
 */
#include "import/tfrm_cari_excel.h"

#include "data/tfrm_datamodule.h"

using namespace Qt::StringLiterals;

namespace {

import::CardImportScreen::Description accountDescription(TFrm_DataModule& company){
    import::CardImportScreen::Description description;
description.fields = &import::accountFields();
description.groups = &company.Tbl_Cari_Grup;
description.groupHeading = u"Aktarım yapılacak cari grubu seçiniz."_s;
description.upperHint = u"Aktarım yapılacak alanların Excel'deki  Kolon numaralarını giriniz :"_s;
description.codeCheck = false;
description.run = &import::importAccounts;
description.listToReread = data::OpenList::AccountList;
// The account on the left, its contact person on the right.
description.editorColumns = {{u"Cari Bilgileri"_s, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
                             {u"İletişim Bilgileri"_s, {9, 10, 11, 12, 13, 14, 15}}};
return description;
} // namespace

} // namespace

TFrm_Cari_Excel::TFrm_Cari_Excel(TFrm_DataModule& company, QWidget* parent)
    : CardImportScreen(company, accountDescription(company), parent) {
    setObjectName(u"TFrm_Cari_Excel"_s);
}
