#pragma once

#include "master/tfrm_tanim_listesi.h"

// Warehouses (DEPO): the name and, through a look-up, the warehouse type. "Depo Tipi Ekle"
// opens the warehouse types over the same open dataset, so a type saved there is offered
// in the look-up at once.
class TFrm_Depo : public TFrm_Tanim_Listesi {
    Q_OBJECT
public:
    TFrm_Depo(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent = nullptr);

private:
    void depoTipiEkle();
};
