#pragma once

#include "master/tfrm_tanim_listesi.h"

// Product types (STOK_TIPI); stock cards keep the chosen name.
class TFrm_Urun_Tipi : public TFrm_Tanim_Listesi {
    Q_OBJECT
public:
    TFrm_Urun_Tipi(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                   QWidget* parent = nullptr)
        : TFrm_Tanim_Listesi(master::DefinitionListDescription::urunTipi(), master, company,
                             parent) {}
};
