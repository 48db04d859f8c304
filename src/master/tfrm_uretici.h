#pragma once

#include "master/tfrm_tanim_listesi.h"

// Manufacturers (URETICI); stock cards keep the chosen name.
class TFrm_Uretici : public TFrm_Tanim_Listesi {
    Q_OBJECT
public:
    TFrm_Uretici(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent = nullptr)
        : TFrm_Tanim_Listesi(master::DefinitionListDescription::uretici(), master, company,
                             parent) {}
};
