#pragma once

#include "db/dataset.h"
#include "expiry/expiry_query.h"
#include "ui/list_screen_frame.h"

#include <QDate>
#include <QDialog>

class QComboBox;
class QKeyEvent;
class QShowEvent;
class QSpinBox;
class TFrm_DataModule;
class TFrm_DataModule_Firma;

namespace ui {
class DataGrid;
}

// "Son Kullanma Takibi": the lots on hand that expire within the days of "Gün" or have
// expired, per stock, warehouse and lot, earliest first, in every warehouse or in the one
// chosen. A lot already past is drawn in red and shows the days since as a negative "Kalan
// Gün". Read from the lot totals in Tr_List when the screen shows and at every "Sorgula"
// (Enter in a filter, F5); a warehouse chosen reads at once. Exported and printed as every
// list ("Rapor/SonKullanma.dsr"). Esc closes from every control.
class TFrm_Son_Kullanma : public QDialog {
    Q_OBJECT
public:
    TFrm_Son_Kullanma(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                      QWidget* parent = nullptr);
    ~TFrm_Son_Kullanma() override;

    static QString layoutFileName();

    ui::DataGrid* grid() const { return &m_frame.grid(); }
    db::Dataset& dataset() { return Tbl_Son_Kullanma; }
    // The filters as the editors hold them, with today's date.
    expiry::ExpiryFilter filter() const;

    void sorgula();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildFilters();
    QWidget* buildCommands();
    void buildGrid();
    void yazdir();
    // Whether the list's row `row` holds a lot whose date has passed.
    bool expiredRow(int row) const;
    QString filterText() const;

    TFrm_DataModule_Firma& m_master;
    TFrm_DataModule& m_company;
    db::Dataset Tbl_Son_Kullanma;
    ui::ListScreenFrame m_frame;

    QSpinBox* m_gun = nullptr;
    QComboBox* m_depo = nullptr;
    QDate m_today; // the day the list was read for
    bool m_shownOnce = false;
};

namespace expiry {
// Shows "Son Kullanma Takibi" modally and frees it when it closes.
void showExpiryScreen(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent);
} // namespace expiry
