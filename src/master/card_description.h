#pragma once

#include "master/card_mode.h"

#include <QString>
#include <QVariant>

#include <vector>

class QWidget;
class TFrm_DataModule;
class TFrm_DataModule_Firma;

namespace db {
class Dataset;
}

namespace master {

// What one card screen is to its openers: the dataset it edits, how that dataset reads all
// rows or one, the datasets that refuse changes while it is inspected, what a copy takes
// along besides the row itself, and the card window. The stock card and the account card
// are opened by the same code from one of these.
struct CardDescription {
    db::Dataset TFrm_DataModule::*card;
    QString allRowsSql;
    QString oneRowSql; // with the parameter :ID
    // Closed and made read-only for an inspection, the card's own dataset among them.
    std::vector<db::Dataset TFrm_DataModule::*> inspected;
    // Rows belonging to the source card that a copy takes along for the new card, which is
    // current in `card` with the key `newId`; none when null.
    void (*copyDependents)(TFrm_DataModule& company, qint64 sourceId,
                           const QVariant& newId) = nullptr;
    void (*show)(TFrm_DataModule_Firma& master, TFrm_DataModule& company, CardMode mode,
                 QWidget* parent);

    static const CardDescription& stock();
    static const CardDescription& account();
};

} // namespace master
