#pragma once

#include <functional>

class QWidget;
class TFrm_DataModule;

namespace documents {

// How "Excel'den Aktar" of the document entry screen opens the line import over the screen,
// once the lines may be added. The import screens stand above the documents (they append
// lines through them), so the program hands the opener in when it starts; until then the
// button does nothing.
using LineImportOpener = std::function<void(TFrm_DataModule& company, QWidget* parent)>;
void setLineImportOpener(LineImportOpener opener);
const LineImportOpener& lineImportOpener();

} // namespace documents
