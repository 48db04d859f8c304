#pragma once

#include "master/tfrm_grup_agaci.h"

// Account groups: the tree of CARI_GRUP, whose groups the current accounts are filed in.
class TFrm_Cari_Grup : public TFrm_Grup_Agaci {
    Q_OBJECT
public:
    TFrm_Cari_Grup(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                   QWidget* parent = nullptr)
        : TFrm_Grup_Agaci(master::GroupTreeDescription::cariGrup(), master, company, parent) {}
};
