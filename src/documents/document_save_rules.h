#pragma once

#include "data/document_settings.h"

#include <QList>

class TFrm_DataModule;

namespace documents {

// The company's document rules applied by "Kaydet" of the entry screen, after the screen
// has posted what is pending in Tr_Edit and before it commits. `islemIds` are the documents
// the screen holds (the one it was opened on and those started with "Yeni"); `created`
// those of them made on this screen (new ones and copies).

// The lots of the lines of cards that follow them: a receipt's line needs its lot and its
// expiry date (what the card follows), and a lot keeps the one expiry date it was first
// recorded with. The first fault is told, naming the line, and saving stops. True when
// saving goes on.
bool lotsAllowSaving(TFrm_DataModule& company, const QList<qint64>& islemIds);

// The negative stock rule: "İzin ver" lets everything through; "Uyar" lists the stocks the
// documents take below zero and asks (No is the default); "İzin verme" lists them and
// refuses. True when saving goes on.
bool negativeStockAllowsSaving(TFrm_DataModule& company, const QList<qint64>& islemIds,
                               data::NegativeStock rule);

// Asks, for each document whose number is new or changed and carried by another document of
// its kind, whether it is saved all the same (No is the default). True when saving goes on.
bool duplicateNumbersAccepted(TFrm_DataModule& company, const QList<qint64>& islemIds);

// With numbers given automatically, each created document without a number takes the next
// one of its kind, with the year of its date (today's when it has none).
void numberCreatedDocuments(TFrm_DataModule& company, const QList<qint64>& created,
                            const data::DocumentSettings& settings);

} // namespace documents
