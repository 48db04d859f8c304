// The grid of the document lines: its columns, formats and footer, and the cursor that
// passes the shown-only columns by and keeps the cell editor open where it stops.

#include "data/tfrm_datamodule.h"
#include "db/error.h"
#include "documents/islem_lines_panel.h"
#include "documents/mevcut_column.h"
#include "lots/lot_tracking.h"
#include "ui/data_grid.h"
#include "ui/grid_row_model.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBrush>
#include <QDate>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QTableView>

#include <algorithm>
#include <tuple>

namespace documents {

namespace {

// Whether the cursor may stop on a column: the five listed fields are matched ignoring case, and
// any other field, even one the grid lacks, counts as focusable.
bool focusable(const QString& field) {
    static const QStringList shownOnly{QStringLiteral("STOK_KODU"), QStringLiteral("STOK_ADI"),
                                       QStringLiteral("BIRIM"), QStringLiteral("TUTAR"),
                                       QStringLiteral("MEVCUT")};
    return !shownOnly.contains(field, Qt::CaseInsensitive);
}

} // namespace

// Builds the columns over the line dataset and connects the cursor handling; with m_forInspection
// set, the columns that otherwise take edits are read-only, while formats, footer and cursor
// handling stay the same.
void IslemLinesPanel::buildGrid() {
    m_grid = new ui::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("cxGrid1"));
    const bool editable = !m_forInspection;
    // Every column starts unfilterable; everything else is set per column below.
    const auto column = [](const QString& field, const QString& caption, int width) {
        ui::GridColumn each;
        each.field = field;
        each.caption = caption;
        each.width = width;
        each.filterable = false;
        return each;
    };
    std::vector<ui::GridColumn> columns;
    columns.push_back(column(QStringLiteral("STOK_KODU"), QStringLiteral("Ürün Kodu"), 110));
    columns.push_back(column(QStringLiteral("STOK_ADI"), QStringLiteral("Ürün Adı"), 0));
    ui::GridColumn miktar = column(QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), 80);
    miktar.numberFormat = &m_company.miktar_ondalik_format;
    miktar.editable = editable;
    columns.push_back(miktar);
    columns.push_back(column(QStringLiteral("BIRIM"), QStringLiteral("Birim"), 60));
    // Beside the quantity and its unit: what the warehouse holds of the stock.
    auto* mevcut = new MevcutColumn(m_company, *m_grid); // the grid owns it
    columns.push_back(mevcut->gridColumn());
    // The lot and expiry date, shown only to a company with a card that follows them. An
    // expired lot shows in red; a line of a card that follows neither takes no lot.
    m_tracksLots = lots::companyTracksLots(m_company.Tr_Edit);
    for (const auto& [field, caption, width] :
         {std::tuple{QStringLiteral("LOT_NO"), QStringLiteral("Lot No"), 100},
          std::tuple{QStringLiteral("SON_KULLANMA"), QStringLiteral("Son Kullanma"), 90}}) {
        ui::GridColumn lot = column(field, caption, width);
        lot.visible = m_tracksLots;
        lot.editable = editable;
        lot.highlighted = true;
        // The check refuses a lot by throwing db::Error.
        lot.check = [this](const QVariant& value) { refuseLotOfUntrackedCard(value); };
        // The field is captured by value because the loop's structured binding does not outlive
        // the iteration.
        lot.cellData = [this, field](int row, int role) { return lotCellData(row, field, role); };
        columns.push_back(lot);
    }
    ui::GridColumn sarfYeri = column(QStringLiteral("SARF_ID"), QStringLiteral("Sarf Yeri"), 110);
    sarfYeri.lookup =
        ui::GridLookup{&m_company.Tbl_SarfYeri, QStringLiteral("ID"), QStringLiteral("SARFYERI")};
    sarfYeri.editable = editable;
    columns.push_back(sarfYeri);
    ui::GridColumn depo = column(QStringLiteral("DEPO_ID"), QStringLiteral("Depo"), 110);
    depo.lookup =
        ui::GridLookup{&m_company.Tbl_Depo, QStringLiteral("ID"), QStringLiteral("DEPO_ADI")};
    depo.editable = editable;
    columns.push_back(depo);
    ui::GridColumn fiyat = column(QStringLiteral("FIYAT"), QStringLiteral("Birim Fiyat"), 90);
    fiyat.numberFormat = &m_company.para_ondalik_format;
    fiyat.editable = editable;
    columns.push_back(fiyat);
    ui::GridColumn tutar = column(QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 100);
    // Separate positive and negative formats, each with a trailing space; the amount is only
    // shown.
    tutar.displayFormat = QStringLiteral(",0.00 ;-,0.00 ");
    columns.push_back(tutar);
    ui::GridColumn id = column(QStringLiteral("ID"), QStringLiteral("ID"), 50);
    // Hidden, but kept as a column so the grid can sort by it.
    id.visible = false;
    columns.push_back(id);
    m_grid->setColumns(std::move(columns));
    m_grid->setFooterSummaries(
        {{QStringLiteral("STOK_KODU"), ui::SummaryKind::Count, QStringLiteral("Satır: ,0")},
         {QStringLiteral("TUTAR"), ui::SummaryKind::Sum, QStringLiteral(",0.00")}});
    m_grid->setGroupByBoxVisible(false);
    m_grid->setFilterRowVisible(false);
    m_grid->setEnterMovesToNextCell(true);
    // A value the database refuses stays in its line, which stays in edit state.
    m_grid->setKeepRefusedEdits(true);
    // Lines are added and deleted only by the buttons.
    m_grid->setKeyboardInsertDelete(false);
    m_grid->setDataset(&m_company.Tbl_Islem_Satir);
    // Keys come from an ascending generator: by key, lines show in the order of entry.
    m_grid->sortByColumn(QStringLiteral("ID"), Qt::AscendingOrder);

    // A press in any of the three bands marks the next cursor move as a mouse move.
    for (const ui::GridBand band : {ui::GridBand::Left, ui::GridBand::Middle, ui::GridBand::Right})
        m_grid->view(band)->viewport()->installEventFilter(this);
    // Only the middle band's current cell is followed; settleCurrentCell reads the same selection
    // model.
    connect(m_grid->view(ui::GridBand::Middle)->selectionModel(),
            &QItemSelectionModel::currentChanged, this, &IslemLinesPanel::currentCellChanged);
}

// A null or blank lot is always accepted; otherwise the card of the current line's STOK_ID must
// follow lots or expiry dates, or the value is refused with db::Error.
void IslemLinesPanel::refuseLotOfUntrackedCard(const QVariant& value) const {
    if (value.isNull() || value.toString().trimmed().isEmpty())
        return;
    // Read from the line dataset's current record, so this assumes the line being edited is the
    // current one.
    const QVariant stokId = m_company.Tbl_Islem_Satir.value(QStringLiteral("STOK_ID"));
    if (!lots::lotTracking(m_company.Tr_Edit, stokId).any())
        throw db::Error(
            QStringLiteral("Bu ürünün kartında lot ve son kullanma takibi yapılmıyor."));
}

// The edit role returns the stored value; the foreground turns red for either column when the
// row's SON_KULLANMA is expired as of today, and every other role is left to the grid.
QVariant IslemLinesPanel::lotCellData(int row, const QString& field, int role) const {
    const db::Dataset& lines = m_company.Tbl_Islem_Satir;
    if (role == Qt::EditRole)
        return lines.value(row, lines.fieldIndex(field));
    if (role == Qt::ForegroundRole &&
        lots::isExpired(lines.value(row, lines.fieldIndex(QStringLiteral("SON_KULLANMA"))).toDate(),
                        QDate::currentDate()))
        return QBrush(Qt::red);
    return {};
}

bool IslemLinesPanel::eventFilter(QObject* watched, QEvent* event) {
    // The press is only noted, never consumed; the next currentCellChanged clears the flag.
    if (event->type() == QEvent::MouseButtonPress)
        m_mouseMove = true;
    return QWidget::eventFilter(watched, event);
}

// Works out the direction of the move and queues the correction, so the grid finishes its own
// handling first.
void IslemLinesPanel::currentCellChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (!current.isValid() || m_settlePending)
        return;
    const std::vector<int> order = m_grid->columnsInViewOrder();
    const auto position = [&order](int column) {
        return static_cast<int>(std::find(order.begin(), order.end(), column) - order.begin());
    };
    // Forward when there was no previous cell, the row went down, or the column did not move left
    // on the same row; row 4 to row 2 counts as backward.
    const bool forward = !previous.isValid() || previous.row() < current.row() ||
                         (previous.row() == current.row() &&
                          position(previous.column()) <= position(current.column()));
    // A keyboard move may wrap to the neighbouring row, a mouse click stays in its own row; either
    // way the flag is reset here.
    const bool wrap = !std::exchange(m_mouseMove, false);
    // Set before queueing, so any further cursor change is ignored until the queued call runs.
    m_settlePending = true;
    // After the grid has finished its own move (it may still open an editor).
    QMetaObject::invokeMethod(
        this,
        [this, forward, wrap] {
            m_settlePending = false;
            settleCurrentCell(forward, wrap);
        },
        Qt::QueuedConnection);
}

// Opens the editor on a stop, or moves the cursor off a display-only column to the nearest stop in
// the direction of the move.
void IslemLinesPanel::settleCurrentCell(bool forward, bool wrap) {
    QItemSelectionModel* selection = m_grid->view(ui::GridBand::Middle)->selectionModel();
    const QModelIndex current = selection->currentIndex();
    // A grid row with no dataset row behind it is left as it is.
    if (!current.isValid() || m_grid->datasetRow(current.row()) < 0)
        return;
    const QString field = m_grid->column(current.column()).field;
    const bool focused = gridHasFocus();
    if (focusable(field)) {
        // The cell editor stays open wherever the cursor stops.
        if (focused && m_grid->column(current.column()).editable) {
            QTableView* view = m_grid->view(m_grid->column(current.column()).band);
            // Only when no editor is open in that cell yet, so an open editor is left alone.
            if (!view->indexWidget(current))
                m_grid->focusCell(m_grid->datasetRow(current.row()), field);
        }
        return;
    }
    // The stops are the visible focusable columns, in view order.
    std::vector<int> stops;
    for (const int column : m_grid->columnsInViewOrder()) {
        if (m_grid->isColumnVisible(column) && focusable(m_grid->column(column).field))
            stops.push_back(column);
    }
    if (stops.empty())
        return;
    const std::vector<int> order = m_grid->columnsInViewOrder();
    const auto position = [&order](int column) {
        return std::find(order.begin(), order.end(), column) - order.begin();
    };
    const auto here = position(current.column());
    int row = current.row();
    int target = -1;
    const auto after = std::find_if(stops.begin(), stops.end(),
                                    [&](int column) { return position(column) > here; });
    const auto before = std::find_if(stops.rbegin(), stops.rend(),
                                     [&](int column) { return position(column) < here; });
    // With stops at view positions 2, 4 and 7: landing on 5 forward goes to 7; landing on 8 goes
    // to 2 on the next row when wrapping and a next row exists, otherwise back to 7.
    if (forward) {
        if (after != stops.end()) {
            target = *after;
        } else if (wrap && row + 1 < m_grid->rowCount()) {
            ++row;
            target = stops.front();
        } else {
            // On the last row, or after a mouse click, the cursor falls back to the nearest stop
            // behind it.
            target = before != stops.rend() ? *before : stops.front();
        }
    } else {
        if (before != stops.rend()) {
            target = *before;
        } else if (wrap && row > 0) {
            --row;
            target = stops.back();
        } else {
            target = after != stops.end() ? *after : stops.back();
        }
    }
    // Maps the view row to its dataset row; a row with none is left alone.
    const int datasetRow = m_grid->datasetRow(row);
    if (datasetRow < 0)
        return;
    // With the focus in the grid, focusCell moves there; otherwise only the current index moves
    // and the row is selected.
    if (focused) {
        m_grid->focusCell(datasetRow, m_grid->column(target).field);
    } else {
        m_settlePending = true; // this move is settled already
        selection->setCurrentIndex(m_grid->rowModel().index(row, target),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Cleared at once, because setCurrentIndex emits currentChanged before it returns.
        m_settlePending = false;
    }
}

} // namespace documents
