#pragma once

#include "master/tfrm_grup_agaci.h"

// Product groups: the tree of STOK_GRUP, whose groups the stock cards are filed in.
class TFrm_Stok_Grup : public TFrm_Grup_Agaci {
    Q_OBJECT
public:
    TFrm_Stok_Grup(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                   QWidget* parent = nullptr)
        : TFrm_Grup_Agaci(master::GroupTreeDescription::stokGrup(), master, company, parent) {}
};
