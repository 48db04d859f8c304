#pragma once

#include "master/tfrm_tanim_listesi.h"

// Operation types of stock documents (ISLEM_TIPI). Opened from the document entry screen.
class TFrm_Islem_Tipi : public TFrm_Tanim_Listesi {
    Q_OBJECT
public:
    TFrm_Islem_Tipi(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                    QWidget* parent = nullptr)
        : TFrm_Tanim_Listesi(master::DefinitionListDescription::islemTipi(), master, company,
                             parent) {}
};
