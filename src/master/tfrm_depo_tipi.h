#pragma once

#include "master/tfrm_tanim_listesi.h"

// Warehouse types (DEPO_TIPI). Opened from the warehouse screen, whose look-up lists them.
class TFrm_Depo_Tipi : public TFrm_Tanim_Listesi {
    Q_OBJECT
public:
    TFrm_Depo_Tipi(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                   QWidget* parent = nullptr)
        : TFrm_Tanim_Listesi(master::DefinitionListDescription::depoTipi(), master, company,
                             parent) {}
};
