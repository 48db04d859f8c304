#pragma once

#include "db/dataset.h"

#include <QSize>
#include <QString>

#include <optional>
#include <vector>

class TFrm_DataModule;

namespace master {

// A column that stores another list's key and shows that row's name (the warehouse's
// DEPO_TIPI shows the warehouse type's name).
struct DefinitionLookupColumn {
    QString field;
    QString caption;
    db::Dataset TFrm_DataModule::*list;
    QString keyField;
    QString displayField;
    int width = 150;
};

// What one member of the definition-list family is: its window, its dataset and columns,
// and which shared datasets it opens and closes. The one definition-list screen is built
// from one of these.
struct DefinitionListDescription {
    QString className; // the window's objectName
    QString caption;
    db::Dataset TFrm_DataModule::*dataset;
    QString keyCaption; // the hidden key column, which keeps rows in order of creation
    bool keyFilterable = true;
    QString textField; // the visible name column, filling the width
    QString textCaption;
    std::optional<DefinitionLookupColumn> lookup;
    // Opened, in this order, when the window is shown (an open dataset keeps its rows);
    // a screen opened from another one shows the dataset its caller opened.
    std::vector<db::Dataset TFrm_DataModule::*> opensOnShow;
    std::vector<db::Dataset TFrm_DataModule::*> closesOnClose;
    QSize size;

    static DefinitionListDescription depoTipi();
    static DefinitionListDescription depo();
    static DefinitionListDescription islemTipi();
    static DefinitionListDescription uretici();
    static DefinitionListDescription urunTipi();
    static DefinitionListDescription marka();
    static DefinitionListDescription birim();
    static DefinitionListDescription raf();
    static DefinitionListDescription sarfyeri();
};

} // namespace master
