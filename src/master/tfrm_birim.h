#pragma once

#include "master/tfrm_tanim_listesi.h"

// Units (BIRIM); stock cards and extra barcodes keep the chosen name.
class TFrm_Birim : public TFrm_Tanim_Listesi {
    Q_OBJECT
public:
    TFrm_Birim(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent = nullptr)
        : TFrm_Tanim_Listesi(master::DefinitionListDescription::birim(), master, company, parent) {}
};
