#pragma once

#include <QtGlobal>

class QWidget;
class TFrm_DataModule;

namespace reports {

// The label screen "Barkod Yazdır", shown modally on its first page and freed on close.
void showLabelScreen(TFrm_DataModule& company, QWidget* parent);

// The label screen with the lines of a saved document queued (copies = quantity rounded
// up), shown on its queue page. A document not saved yet is refused with a message.
void showLabelsOfDocument(TFrm_DataModule& company, qint64 islemId, QWidget* parent);

} // namespace reports
