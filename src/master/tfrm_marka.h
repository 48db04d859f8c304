#pragma once

#include "master/tfrm_tanim_listesi.h"

// Brands (MARKA); stock cards keep the chosen name.
class TFrm_Marka : public TFrm_Tanim_Listesi {
    Q_OBJECT
public:
    TFrm_Marka(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent = nullptr)
        : TFrm_Tanim_Listesi(master::DefinitionListDescription::marka(), master, company, parent) {}
};
