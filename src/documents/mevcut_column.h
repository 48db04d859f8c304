#pragma once

#include "documents/line_balances.h"
#include "documents/stock_balance_lookup.h"
#include "ui/grid_column.h"

#include <QObject>

#include <vector>

class TFrm_DataModule;

namespace ui {
class DataGrid;
}

namespace documents {

// The read-only column "Mevcut" of the document lines: what the line's warehouse (on a
// transfer, the issuing one) holds of the stock from every saved document, this one's saved
// lines counted as they stand on screen: on a new document the balance before it, on a
// reopened one what the warehouse holds. An issue line that,
// counted with the document's earlier lines of the same stock and warehouse, would take the
// balance below zero is coloured and tells by its tooltip; saving is not stopped by it.
//
// The figures follow every change of the lines (quantity, stock, warehouse, lines added or
// removed) and are worked out when the grid next draws them; the saved balances come from
// a StockBalanceLookup on the list transaction, read again after each save.
class MevcutColumn : public QObject {
    Q_OBJECT
public:
    // Belongs to the grid it draws in; follows the company's lines and header.
    MevcutColumn(TFrm_DataModule& company, ui::DataGrid& grid);

    // Its cells are worked out by this column, which must outlive the grid's use of them.
    ui::GridColumn gridColumn();
    const StockBalanceLookup& lookup() const { return m_lookup; }

    // The tooltip of every figure: what it is.
    static QString meaningText();
    // The tooltip's addition on a marked line.
    static QString shortText(const QString& left);

private:
    QVariant cellData(int row, int role);
    const LineBalance* figuresOf(int row);
    void linesChanged();
    void recompute();

    TFrm_DataModule& m_company;
    ui::DataGrid& m_grid;
    StockBalanceLookup m_lookup;
    std::vector<LineBalance> m_figures; // per dataset row
    bool m_stale = true;
    bool m_redrawPending = false;
};

} // namespace documents
