#pragma once

#include "master/tfrm_tanim_listesi.h"

// Places of use (SARF_YERI), where issued goods are consumed.
class TFrm_Sarfyeri : public TFrm_Tanim_Listesi {
    Q_OBJECT
public:
    TFrm_Sarfyeri(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                  QWidget* parent = nullptr)
        : TFrm_Tanim_Listesi(master::DefinitionListDescription::sarfyeri(), master, company,
                             parent) {}
};
