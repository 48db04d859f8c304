#pragma once

#include "master/tfrm_tanim_listesi.h"

// Shelves (RAF); stock cards keep the chosen name.
class TFrm_Raf : public TFrm_Tanim_Listesi {
    Q_OBJECT
public:
    TFrm_Raf(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent = nullptr)
        : TFrm_Tanim_Listesi(master::DefinitionListDescription::raf(), master, company, parent) {}
};
