#pragma once

#include "db/dataset.h"
#include "reports/print/report_marks.h"
#include "reports/status/stock_status_query.h"

#include <QDialog>

#include <functional>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class TFrm_DataModule;
class TFrm_DataModule_Firma;

namespace ui {
class DataGrid;
}

// The stock status report "Ürün Durum Raporu": how much of each product is on hand for a
// slice of the movement history, by product, by product and warehouse or by product and
// place of use, summed from the document lines when "Sorgula" is pressed. The filters
// narrow the cards (code, barcode, name, shelf, group) and the lines (account, date range,
// warehouse, place of use); a balance condition keeps the products in stock, at their
// minimum or maximum, negative or at zero. "Genel Mevcut" is always the card's overall
// balance. A query that lasts shows "Stok durumu hesaplanıyor..." with "Vazgeç", which stops
// it and leaves the grid empty; the screen takes no command meanwhile.
//
// The report reads in Tr_List and writes nothing. While open it answers the report
// variables from its date filter (when the main window marked it). The grid's layout is
// kept in "\Ayarlar\Mevcut": restored when the screen shows, saved when it closes, both
// skipped while Shift is held.
class TFrm_Envanter : public QDialog {
    Q_OBJECT
public:
    // Opens the movement list over `parent`, preset to one product's code and name and
    // searched at once.
    using MovementOpener =
        std::function<void(const QString& stokKodu, const QString& stokAdi, QWidget* parent)>;

    // Without a movement opener the movement button stays disabled. "Yazdır" prints the
    // result through the program's report module with the signed-in company of `master`.
    TFrm_Envanter(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                  MovementOpener openMovements = {}, QWidget* parent = nullptr);
    ~TFrm_Envanter() override;

    static QString layoutFileName();

    ui::DataGrid* grid() const { return m_grid; }
    db::Dataset& dataset() { return Tbl_Stok_Liste; }
    // The filter record as the editors hold it now.
    reports::StockStatusFilter filter() const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    // Esc closes the window wherever the focus is; Delete empties a lookup or a date.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildFilters();
    QWidget* buildCommands();
    void buildGrid();
    void showGroupingColumns(int grup);
    void sorgula();
    void urunHareket();
    void yazdir();
    // The filters as the screen shows them, for the printed report's "Filtre" line.
    QString filterText() const;

    TFrm_DataModule_Firma& m_master;
    TFrm_DataModule& m_company;
    MovementOpener m_openMovements;
    db::Dataset Tbl_Stok_Liste;
    reports::DateFilterRegistration m_dateFilter;

    QLineEdit* m_urunKodu = nullptr;
    QLineEdit* m_barkod = nullptr;
    QLineEdit* m_urunAdi = nullptr;
    QLineEdit* m_raf = nullptr;
    QDateEdit* m_ftarih = nullptr;
    QDateEdit* m_etarih = nullptr;
    QComboBox* m_urunGrup = nullptr;
    QComboBox* m_depo = nullptr;
    QComboBox* m_sarf = nullptr;
    QComboBox* m_cari = nullptr;
    QComboBox* m_grup = nullptr;
    QButtonGroup* m_diger = nullptr;
    QPushButton* m_sorgula = nullptr;
    QPushButton* m_hareket = nullptr;
    ui::DataGrid* m_grid = nullptr;
    bool m_shownOnce = false;
    bool m_querying = false; // the screen waits on the server and takes no commands
    QWidget* m_filters = nullptr;
    QWidget* m_commands = nullptr;
};
