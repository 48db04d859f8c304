/*
 * Each routine builds its import screen on the stack around the company's data module and shows it
 * modally through ui::runModal. The screen is destroyed when the routine returns, so nothing
 * outlives the dialog.
 */
#include "import/show_imports.h"

#include "import/tfrm_cari_excel.h"
#include "import/tfrm_islem_excel.h"
#include "import/tfrm_stok_excel.h"
#include "ui/modal_runner.h"

namespace import {

void showStockImport(TFrm_DataModule& company, QWidget* parent) {
    TFrm_Stok_Excel screen(company, parent);
    ui::runModal(screen);
}

void showAccountImport(TFrm_DataModule& company, QWidget* parent) {
    TFrm_Cari_Excel screen(company, parent);
    ui::runModal(screen);
}

void showLineImport(TFrm_DataModule& company, QWidget* parent) {
    TFrm_Islem_Excel screen(company, parent);
    ui::runModal(screen);
}

} // namespace import
