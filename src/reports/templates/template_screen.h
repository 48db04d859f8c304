#pragma once

class QWidget;
class TFrm_DataModule;

namespace reports {

// Opens the template screen ("Yazdır") for the templates of `place` (3: the label queue):
// sets the template place, shows TFrm_Sablon modally and resets the place to 0 when it
// closes, also when it fails to open.
void showTemplateScreen(TFrm_DataModule& company, int place, QWidget* parent);

} // namespace reports
