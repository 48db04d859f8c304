#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;
class TFrm_DataModule;
class TFrm_DataModule_Firma;

namespace documents {

// The three kinds of stock document a new document can start as.
enum class DocumentKind { Receipt, Issue, Transfer };

// True while a document entry screen exists: at most one is open at a time.
bool entryScreenOpen();

// The ways the document entry screen is opened. None checks a right (the callers do);
// each returns at once while an entry screen is open. Each shows the screen modally and
// frees it when it closes; the screen's "Kaydet" or "İptal" settles Tr_Edit.
//
// The header dataset is opened on the documents of this screen only (see
// oneDocumentSelectSql()), never on every document of the company.

// Inserts a header of the kind, dated today, in the default warehouse of the settings row
// (none set: 0), posts it at once inside Tr_Edit and shows it for editing.
void openNewDocument(TFrm_DataModule_Firma& master, TFrm_DataModule& company, DocumentKind kind,
                     QWidget* parent);
// Shows the document for editing. A document that is not there (deleted meanwhile)
// opens nothing.
void openDocumentForChange(TFrm_DataModule_Firma& master, TFrm_DataModule& company, qint64 islemId,
                           QWidget* parent);
// Shows the document with its header and lines refusing every change (they may still
// insert and delete rows, which the screen's disabled buttons do not offer); the
// permission comes back when the screen closes.
void openDocumentForInspection(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                               qint64 islemId, QWidget* parent);

// Shows an unsaved copy of the document for editing: a new header (its key from
// GEN_ISLEM_ID) with every other column of the original, left in insert state until the
// screen posts it, and a copy of each of its lines written at once inside Tr_Edit.
// "Kaydet" makes the whole copy permanent, "İptal" leaves nothing of it. The date and time
// are kept: a copy is the same document entered again; so is the number, unless the company
// numbers its documents, when the copy takes a new one on saving. Transfers are not copied
// (the caller refuses them). A document that is not there opens nothing.
void openDocumentCopy(TFrm_DataModule_Firma& master, TFrm_DataModule& company, qint64 islemId,
                      QWidget* parent);

// The header statement of the entry screen: the columns, joins and write and refresh
// statements of Tbl_Islem, for the one document whose ID is the parameter ID. A company
// with hundreds of thousands of documents opens the screen as fast as an empty one; the
// documents started with "Yeni" join the open rows as they are inserted.
QString oneDocumentSelectSql();

} // namespace documents
