#pragma once

#include "db/dataset.h"
#include "documents/document_list_query.h"
#include "reports/print/report_marks.h"
#include "ui/list_screen_frame.h"

#include <QDialog>

#include <optional>

class QPushButton;
class TFrm_DataModule;
class TFrm_DataModule_Firma;

namespace ui {
class DataGrid;
class DbDateEdit;
class DbLookupCombo;
class DbTextEdit;
} // namespace ui

namespace documents {
class DirectionFilterCombo;
}

// The document list "Ürün Giriş/Çıkış Listesi": finds stock documents by the criteria above
// the grid and opens them in the entry screen for change or inspection, copies them,
// deletes them and exports the list. New documents are started from the main window.
//
// The criteria live in a one-row filter record (Tbl_Sorgu) bound to the editors; the
// result (Tbl_Stok_Liste) is read only, in Tr_List, and stays empty until the first
// search. While the screen lives it is the registered document list, so a document saved
// on the entry screen re-reads it, and it answers the reports' date variables from its two
// dates. The screen keeps no layout file.
class TFrm_Giris_Cikis : public QDialog {
    Q_OBJECT
public:
    TFrm_Giris_Cikis(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                     QWidget* parent = nullptr);
    ~TFrm_Giris_Cikis() override;

    ui::DataGrid* grid() const { return &m_frame.grid(); }
    db::Dataset& dataset() { return Tbl_Stok_Liste; }
    db::Dataset& filterRecord() { return Tbl_Sorgu; }
    // The filter record as the editors hold it now.
    documents::DocumentListFilter filter() const;

    void done(int result) override;

protected:
    // Delete empties a look-up.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildFilters();
    QWidget* buildCommands();
    void buildGrid();
    void openFilterRecord();

    // The commands.
    void sorgula();
    void kopyala();
    void duzenle();
    void incele();
    void sil();
    void yazdir();
    // The filters as the screen shows them, for the printed list's "Filtre" line.
    QString filterText() const;

    // Whether a command on the current document can go ahead: a result with rows and no
    // entry screen open.
    bool canOpenCurrent() const;
    qint64 currentDocumentId() const;

    TFrm_DataModule_Firma& m_master;
    TFrm_DataModule& m_company;
    db::Dataset Tbl_Sorgu;
    db::Dataset Tbl_Stok_Liste;
    db::Dataset m_depoLkp;
    db::Dataset m_islemTipiLkp;
    ui::ListScreenFrame m_frame;
    std::optional<reports::DateFilterRegistration> m_dateFilter;

    ui::DbTextEdit* m_evrakNo = nullptr;
    ui::DbDateEdit* m_ftarih = nullptr;
    ui::DbDateEdit* m_etarih = nullptr;
    ui::DbTextEdit* m_cari = nullptr;
    ui::DbLookupCombo* m_depo = nullptr;
    ui::DbLookupCombo* m_islemTipi = nullptr;
    documents::DirectionFilterCombo* m_girisCikis = nullptr;
    ui::DbTextEdit* m_teslimEden = nullptr;
    ui::DbTextEdit* m_teslimAlan = nullptr;
};
