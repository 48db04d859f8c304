#pragma once

#include "data/document_settings.h"

#include <QDialog>
#include <QList>

class QPushButton;
class QTabWidget;
class TFrm_DataModule;
class TFrm_DataModule_Firma;

namespace documents {
class IslemDeliveryPanel;
class IslemHeaderPanel;
class IslemLinesPanel;
} // namespace documents

// The document entry screen ("Ürün Giriş/Çıkış"): one stock document - a receipt, an issue
// or a transfer - with its header on two pages and its lines in a grid, edited directly in
// the shared Tbl_Islem and Tbl_Islem_Satir. Every change is written at once inside Tr_Edit;
// "Kaydet" commits that transaction and "İptal" rolls it back, whatever was written through
// it since (documents started with "Yeni" included). Whoever opens the screen positions
// Tbl_Islem on the document first (documents/document_openers.h). Opened for inspection,
// the datasets refuse every change and the buttons that would make one are disabled.
//
// There is no close box and Esc does nothing: the screen is left through "Kaydet" or
// "İptal". However it closes, it closes the document datasets and the look-up lists it
// opened and gives the inspected datasets their permission to change back.
class TFrm_Islem : public QDialog {
    Q_OBJECT
public:
    TFrm_Islem(TFrm_DataModule_Firma& master, TFrm_DataModule& company, bool forInspection,
               QWidget* parent = nullptr);
    ~TFrm_Islem() override;

    // An entry screen exists: every command that would open one does nothing meanwhile.
    static bool isOpen();

    bool forInspection() const { return m_forInspection; }

    // The document the screen is shown on was made for it (a new document or a copy): it
    // takes a number on saving when the company numbers its documents. Called before showing.
    void setOpenedOnCreatedDocument(bool created) { m_openedOnCreated = created; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* button(const char* objectName, const QString& caption,
                        void (TFrm_Islem::*command)());
    void buildPrintButtons(QLayout& row);
    void connectHeaderEdits();
    bool headerOpen() const;
    bool isTransfer() const;

    // The commands.
    void yeni();
    void kaydet();
    // Tells the user and puts the cursor on the look-up when the header's warehouses
    // would leave the stock nowhere or move it into the warehouse it comes from.
    bool warehousesFitForSaving();
    // The company's rules on numbers and balances, asked before committing; false when the
    // user or the rules stop the save.
    bool documentRulesAllowSaving();
    // The number editor tells that a created document without a number gets one on saving.
    void showNumberPlaceholder();
    void yazdir();
    void yazdirUretim();
    void ciktiTasarla();
    void ciktiTasarlaUretim();
    void printDocument(bool production);
    void iptal();
    void newAccount();
    void warehouses();
    void operationTypes();
    void placesOfUse();
    // A header value every line carries was chosen: the lines take it too.
    void headerLineFieldChosen(const QString& field);
    void operationTypeChosen();

    // Closes what the screen opened; safe to call more than once.
    void closeDatasets();

    TFrm_DataModule_Firma& m_master;
    TFrm_DataModule& m_company;
    const bool m_forInspection;
    QTabWidget* m_pages = nullptr;
    documents::IslemHeaderPanel* m_header = nullptr;
    documents::IslemLinesPanel* m_lines = nullptr;
    documents::IslemDeliveryPanel* m_delivery = nullptr;
    QPushButton* m_yeni = nullptr;
    QPushButton* m_kaydet = nullptr;
    QPushButton* m_iptal = nullptr;
    // The documents of the screen: the one it was opened on and those begun with "Yeni";
    // the created ones among them take numbers on saving.
    QList<qint64> m_documents;
    QList<qint64> m_createdDocuments;
    bool m_openedOnCreated = false;
    const data::DocumentSettings m_settings;
    bool m_shownOnce = false;
    bool m_closed = false;
};
