#pragma once

#include <QString>
#include <QVariant>

#include <vector>

class TFrm_DataModule;

namespace reports {

// One row for the label queue (BARKOD2): the stock card to label and how many copies, with
// the lot and expiry date of a received line (empty and NULL for a card's plain label).
struct LabelEntry {
    qint64 stokKartId = 0;
    qint64 copies = 1;
    QString lotNo = {};
    QVariant sonKullanma = {};
    friend bool operator==(const LabelEntry&, const LabelEntry&) = default;
};

// Adds the entries to the label queue in their order, each a row of its own (a card may
// stand in the queue any number of times). All rows become permanent together with one
// commit of the queue's transaction (Tr_Edit1), or none of them: a failure rolls them back
// and throws the database's error. One prepared insert serves every row, so a search of
// thousands of cards is queued at once.
void queueLabels(TFrm_DataModule& company, const std::vector<LabelEntry>& entries);

// Removes the current row of the queue dataset (Tbl_Barkod) and commits, the cursor then
// on the row that followed; nothing when the queue is empty.
void removeCurrentLabel(TFrm_DataModule& company);

// Empties the queue and commits; nothing when it is empty already.
void emptyLabelQueue(TFrm_DataModule& company);

// Reads the queue dataset afresh (closed and opened again).
void rereadLabelQueue(TFrm_DataModule& company);

} // namespace reports
