/*
 * Gives each definition and group screen a free function whose only job is to pick the screen type
 * for one shared template. The template builds the screen from the two data modules and the parent
 * and hands it to runModal. Callers therefore never hold a screen object. All eleven functions
 * take the same three arguments and return nothing.
 */
#include "master/show_definitions.h"

#include "master/tfrm_birim.h"
#include "master/tfrm_cari_grup.h"
#include "master/tfrm_depo.h"
#include "master/tfrm_depo_tipi.h"
#include "master/tfrm_islem_tipi.h"
#include "master/tfrm_marka.h"
#include "master/tfrm_raf.h"
#include "master/tfrm_sarfyeri.h"
#include "master/tfrm_stok_grup.h"
#include "master/tfrm_uretici.h"
#include "master/tfrm_urun_tipi.h"
#include "ui/modal_runner.h"

namespace master {

namespace {

// The screen lives on the stack: one instance at a time, gone when the routine returns.
template <typename Screen>
void show(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent) {
    // Each screen type must have a constructor taking the master module, the company module and
    // the parent, in this order.
    Screen screen(master, company, parent);
    // Nothing follows runModal, so the screen is destroyed as soon as the modal run returns.
    ui::runModal(screen);
}

} // namespace

void showDepoTipi(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent) {
    show<TFrm_Depo_Tipi>(master, company, parent);
}

void showDepo(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent) {
    show<TFrm_Depo>(master, company, parent);
}

void showIslemTipi(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent) {
    show<TFrm_Islem_Tipi>(master, company, parent);
}

void showUretici(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent) {
    show<TFrm_Uretici>(master, company, parent);
}

void showUrunTipi(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent) {
    show<TFrm_Urun_Tipi>(master, company, parent);
}

void showMarka(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent) {
    show<TFrm_Marka>(master, company, parent);
}

void showBirim(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent) {
    show<TFrm_Birim>(master, company, parent);
}

void showRaf(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent) {
    show<TFrm_Raf>(master, company, parent);
}

void showSarfyeri(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent) {
    show<TFrm_Sarfyeri>(master, company, parent);
}

// The group screens go through the same template as the definition lists, so their constructors
// take the same three arguments.
void showStokGrup(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent) {
    show<TFrm_Stok_Grup>(master, company, parent);
}

void showCariGrup(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent) {
    show<TFrm_Cari_Grup>(master, company, parent);
}

} // namespace master
