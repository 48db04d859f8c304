#pragma once

#include "reports/render/document_forms.h"

#include <QString>

class QWidget;
class TFrm_DataModule;
class TFrm_DataModule_Firma;
class TFrm_DataModule_Rapor;

namespace reports {

// The bindings of the document forms: Fr_Firma the signed-in company's row, Fr_Rapor_Ust
// the document header, Fr_Rapor_Alt its lines.
void bindDocument(TFrm_DataModule_Rapor& module, TFrm_DataModule_Firma& master,
                  TFrm_DataModule& company);

// The posting step of "Yazdır" and "Yazdır (Üretim)": a pending change of the header is
// stored and the header row re-read (that row only), then a pending change of the current
// line is stored and the lines re-read, so the form shows what the database derived. The
// header goes back into editing when it was being edited. Nothing is committed.
void storeAndRereadDocument(TFrm_DataModule& company);

// Binds, loads the form into the report module and shows its preview. A damaged template
// file is reported in a message box and nothing else happens.
void previewDocument(TFrm_DataModule_Rapor& module, TFrm_DataModule_Firma& master,
                     TFrm_DataModule& company, DocumentForm form, QWidget* parent);

// Loads a template of the report folder ("Rapor/" + name) into the module and shows its
// preview over the bound datasets. A damaged file is reported in a message box and
// nothing else happens.
void loadAndPreview(TFrm_DataModule_Rapor& module, const QString& templateFile, QWidget* parent);

// "Çıktı Tasarla": the same bindings and template as the print command, then the designer
// instead of the preview.
void designDocument(TFrm_DataModule_Rapor& module, TFrm_DataModule_Firma& master,
                    TFrm_DataModule& company, DocumentForm form, QWidget* parent);

} // namespace reports
