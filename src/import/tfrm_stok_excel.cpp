/*
 * Fills the shared card import screen's description for stock cards. It uses the stock field list
 * and the stock group table for the tree, and the Turkish heading and hint. It runs
 * importStockCards with codeCheck on, so rows can update cards by code. The stock list is reread
 * afterwards, and the editors are laid out in two untitled columns of ten fields each.
 */
#include "import/tfrm_stok_excel.h"

#include "data/tfrm_datamodule.h"

using namespace Qt::StringLiterals;

namespace {

import::CardImportScreen::Description stockDescription(TFrm_DataModule& company){
    import::CardImportScreen::Description description;
description.fields = &import::stockFields();
description.groups = &company.Tbl_Stok_Grup;
description.groupHeading = u"Aktarım yapılacak ürün grubunu seçiniz."_s;
description.upperHint = u"Aktarım yapılacak alanların excel'deki kolon numaralarını giriniz."_s;
description.codeCheck = true;
description.run = &import::importStockCards;
description.listToReread = data::OpenList::StockList;
// Empty titles: fields 0–9 go to the left column and 10–19 to the right, with no heading over
// either.
description.editorColumns = {{QString(), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
                             {QString(), {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}}};
return description;
} // namespace

} // namespace

TFrm_Stok_Excel::TFrm_Stok_Excel(TFrm_DataModule& company, QWidget* parent)
    : CardImportScreen(company, stockDescription(company), parent) {
    setObjectName(u"TFrm_Stok_Excel"_s);
}
