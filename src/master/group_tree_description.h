#pragma once

#include "db/dataset.h"

#include <QString>

class TFrm_DataModule;

namespace master {

// What tells the product-group screen and the account-group screen apart: the one group
// tree screen is built from one of these.
struct GroupTreeDescription {
    QString className;                    // the window's objectName
    QString caption;                      // window caption
    db::Dataset TFrm_DataModule::*groups; // the shared group dataset (in Tr_Tanim)
    QString menuButtonCaption;
    bool menuButtonBold = false;
    // Product groups post a new group at once; account groups leave it in insert state
    // until the user leaves it or saves.
    bool postsNewGroupAtOnce = true;
    QString childCheckSql; // parameter PARENT
    QString useCheckSql;   // parameter PR_ID
    QString inUseMessage;

    static GroupTreeDescription stokGrup();
    static GroupTreeDescription cariGrup();
};

} // namespace master
