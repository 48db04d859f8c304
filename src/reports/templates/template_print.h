#pragma once

#include <QString>

class QWidget;
class TFrm_DataModule;
class TFrm_DataModule_Rapor;

namespace reports {

// The posting step before a label template prints: a pending change of the label queue's
// current row (copies, free texts typed in its grid) is stored and the queue re-read, so
// the labels show what was typed. The queue is opened when it is not. Nothing is
// committed.
void storeAndRereadLabelQueue(TFrm_DataModule& company);

// The file a stored template path names on this computer: the path itself while it
// exists. A path into the "Rapor/Barkod" folder of an installation that is not here (the
// program folder was moved, or another computer with its own folder listed it) reads the
// file of the same name in this installation's "Rapor/Barkod" when that exists. Otherwise
// the stored path, so that the preview names what is missing.
QString templateFileOnThisComputer(const QString& storedPath);

// "Yazdır" of the template screen: for the label place, the posting step, then Fr_FU the
// label queue and Fr_FT the general settings; the template file is the stored full path
// (see templateFileOnThisComputer). A file that does not exist previews a page that names
// it; a damaged one is reported in a message box and nothing else happens.
void previewTemplate(TFrm_DataModule_Rapor& module, TFrm_DataModule& company, int place,
                     const QString& templatePath, QWidget* parent);

// "Çıktı Tasarla" of the template screen: the same posting step and bindings, then the
// designer on the template file (a file that does not exist opens a new report, saved
// under a name the designer asks for).
void designTemplate(TFrm_DataModule_Rapor& module, TFrm_DataModule& company, int place,
                    const QString& templatePath, QWidget* parent);

} // namespace reports
