#pragma once

#include "db/dataset.h"

#include <QDialog>

class TFrm_DataModule;

namespace ui {
class DataGrid;
}

// The balances of one stock card per warehouse: what came in, what went out and what is
// left, summed from the document lines when the window is shown (balances are never
// stored). Read only; "Excel'e Aktar >>" exports the grid, "KAPAT" and Esc close.
class TFrm_Depo_Durum : public QDialog {
    Q_OBJECT
public:
    TFrm_Depo_Durum(TFrm_DataModule& company, qint64 stokId, QWidget* parent = nullptr);
    ~TFrm_Depo_Durum() override;

    // Whether a balances window exists right now: the stock card opens no second one.
    static bool isOpen();

    // The balances statement; its one parameter "p1" is the stock card's ID.
    static QString balancesSql();

    ui::DataGrid* grid() const { return m_grid; }
    db::Dataset& dataset() { return Tbl_Depo_Durum; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setUpGrid(TFrm_DataModule& company);

    db::Dataset Tbl_Depo_Durum;
    qint64 m_stokId;
    ui::DataGrid* m_grid;
    bool m_shownOnce = false;
};

namespace master {
// Shows the balances of the stock card modally and frees the window after.
void showDepoDurum(TFrm_DataModule& company, qint64 stokId, QWidget* parent);
} // namespace master
