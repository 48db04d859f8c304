#pragma once

#include "db/dataset.h"
#include "documents/movement_list_query.h"
#include "reports/print/report_marks.h"
#include "ui/list_screen_frame.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class TFrm_DataModule;
class TFrm_DataModule_Firma;

namespace ui {
class DataGrid;
}

namespace documents {
class FilterDateEdit;
}

// The movement list "Ürün Hareket Listesi": the document lines, each with its document,
// stock, warehouse and place of use, found by the filters above the grid. It is the one
// list that shows the receiving lines of transfers. From a line it opens the line's
// document for change or inspection and deletes single lines.
//
// The list is read only, in Tr_List, and stays closed until the first search (or the
// preset search of a stock). While the screen is open its two dates are what the report
// variables "Baslangic" and "Bitis" print when the main window marked it. The grid's layout
// is kept in "\Ayarlar\Hareket": restored when the screen shows, saved when it closes, both
// skipped while Shift is held.
class TFrm_Hareket : public QDialog {
    Q_OBJECT
public:
    TFrm_Hareket(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                 QWidget* parent = nullptr);
    ~TFrm_Hareket() override;

    static QString layoutFileName();

    // Opened for one stock: its code and name become the product filters and the list is
    // searched when the screen shows.
    void presetStock(const QString& stokKodu, const QString& stokAdi);

    ui::DataGrid* grid() const { return &m_frame.grid(); }
    db::Dataset& dataset() { return Tbl_Stok_Liste; }
    // The filter record as the editors hold it now.
    documents::MovementListFilter filter() const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    // Delete clears a look-up.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildFilters();
    QWidget* buildCommands();
    void buildGrid();
    void setKeyboardOrder();
    void openLookups();

    // The commands.
    void sorgula();
    void temizle();
    void duzenle();
    void kopyala();
    void incele();
    void sil();
    void yazdir();
    // The filters as the screen shows them, for the printed list's "Filtre" line.
    QString filterText() const;

    // Whether "Düzenle", "Kopyala" and "İncele" have a line's document to work on.
    bool canOpenDocument() const;
    qint64 currentDocumentId() const;
    // Runs the statement for a filter, planned afresh: the cards or documents it starts from
    // may have changed since.
    void search(const documents::MovementListFilter& record);
    // Reads the list again with the filter of its last search, back on the same line.
    void rereadList();

    TFrm_DataModule_Firma& m_master;
    TFrm_DataModule& m_company;
    db::Dataset Tbl_Stok_Liste;
    db::Dataset m_islemTipleri;
    db::Dataset m_depolar;
    db::Dataset m_sarfYerleri;
    db::Dataset m_stokGruplari;
    ui::ListScreenFrame m_frame;
    reports::DateFilterRegistration m_dates;

    QLineEdit* m_evrakNo = nullptr;
    QComboBox* m_islemTipi = nullptr;
    documents::FilterDateEdit* m_ftarih = nullptr;
    documents::FilterDateEdit* m_etarih = nullptr;
    QLineEdit* m_cari = nullptr;
    QComboBox* m_depo = nullptr;
    QComboBox* m_sarfYeri = nullptr;
    QComboBox* m_girisCikis = nullptr;
    QLineEdit* m_urunKodu = nullptr;
    QLineEdit* m_urunAdi = nullptr;
    QComboBox* m_urunGrup = nullptr;
    QPushButton* m_sorgula = nullptr;
    QPushButton* m_temizle = nullptr;
    std::optional<std::pair<QString, QString>> m_presetStock;
    std::optional<documents::MovementListFilter> m_searched; // what the list shows
    bool m_shownOnce = false;
};
