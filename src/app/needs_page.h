#pragma once

#include "db/dataset.h"

#include <QWidget>

class QPushButton;
class QTabBar;
class TFrm_DataModule;

namespace ui {
class DataGrid;
}

namespace app {

struct MainCommands;

// The main window's "İhtiyaç Olan Stoklar" page: new receipts and issues started from
// here, the stocks with what each needs to reach its maximum (tab 0) or its minimum
// (tab 1) per warehouse, the spreadsheet export and column chooser of that list.
//
// The list's dataset is open only while the page shows: showing the page restores the
// list's layout (file "StokMiktar" of the settings folder, unless Shift is held) and reads
// the list afresh for tab 0; leaving the page closes it. The main window saves the layout
// when it closes.
class NeedsPage : public QWidget {
    Q_OBJECT
public:
    enum class Need { Maximum, Minimum };

    NeedsPage(TFrm_DataModule& company, const MainCommands& commands, QWidget* parent = nullptr);
    ~NeedsPage() override;

    QTabBar* tabs() const { return m_tabs; }
    ui::DataGrid* grid() const { return m_grid; }
    db::Dataset& dataset() { return Tbl_StokListe; }

    // The layout file of the needs list, under the settings folder.
    static QString layoutFileName();
    // Clears the list's filter and, unless Shift is held, writes its layout file. A page
    // never shown in this run writes nothing: its list never took the layout from the file,
    // and the file keeps what the user last arranged.
    void saveLayout();

    // The needs statement: one row per stock and warehouse of its lines (a transfer's goods
    // under the warehouse that received them), plus one row without a warehouse for a stock
    // that has no document line; read from the running stock totals.
    static QString needsSql(Need need);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setUpGrid(TFrm_DataModule& company);
    void tabChanged(int index);
    void rebuild(Need need);

    // The page's own list, read only, in the list transaction.
    db::Dataset Tbl_StokListe;
    QTabBar* m_tabs;
    ui::DataGrid* m_grid;
    int m_shownTab = 0;
    bool m_shown = false; // shown at least once in this run
};

} // namespace app
