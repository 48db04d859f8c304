// Building a data grid: three band views over one model and one selection, their
// headers and footers, the shared scroll bars and the group box.

#include "ui/data_grid.h"
#include "ui/grid_footer.h"
#include "ui/grid_group_box.h"
#include "ui/grid_header_view.h"
#include "ui/grid_item_delegate.h"
#include "ui/grid_private.h"
#include "ui/grid_row_model.h"
#include "ui/grid_table_view.h"

#include <QApplication>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

namespace ui {

namespace {

constexpr std::array<GridBand, 3> allBands{GridBand::Left, GridBand::Middle, GridBand::Right};

} // namespace

// The steps run in this order because each needs the one before: the views get the row model as
// they are built, shareSelection swaps out the selection model each view made, the scroll bars
// read the middle view's own bars, and layOut places the group box, so it must exist first. Band
// widths are applied last, once every view and line is in place.
void DataGridPrivate::buildWidgets() {
    rows = new GridRowModel(&q);
    auto* body = new QFrame(&q);
    body->setObjectName(QStringLiteral("gridGovdesi"));
    body->setFrameShape(QFrame::StyledPanel);
    for (GridBand band : allBands)
        buildBand(band, *body);
    shareSelection();
    buildScrollBars(*body);
    buildGroupBox();
    layOut(*body);

    // Focus given to the grid itself goes to the middle band, the one band that also takes Tab
    // focus.
    q.setFocusProxy(views[bandIndex(GridBand::Middle)]);
    // The lambda is tied to context, so it stops when that object is destroyed; it sees every
    // focus change in the application, not only those inside the grid.
    QObject::connect(qApp, &QApplication::focusChanged, &context,
                     [this](QWidget* old, QWidget* now) {
                         const auto inside = [this](QWidget* widget) {
                             return widget && q.isAncestorOf(widget);
                         };
                         // Views are repainted only when focus crosses the grid's edge; a move
                         // between two bands, or between two widgets outside, leaves both sides
                         // equal and paints nothing.
                         if (inside(old) != inside(now)) {
                             for (GridTableView* view : views)
                                 view->viewport()->update();
                         }
                         q.focusMoved(old, now);
                     });
    applyBandWidths();
}

void DataGridPrivate::buildBand(GridBand band, QFrame& body) {
    const std::size_t b = bandIndex(band);
    // All three bands get the same fixed row height, so a row sits at the same pixel height in
    // each and one vertical scroll value lines them all up; with a 16-pixel font height rows are
    // 24 pixels.
    const int rowHeight = q.fontMetrics().height() + 8;
    auto* view = new GridTableView(*this, &body);
    auto* header = new GridHeaderView(view);
    view->setObjectName(QStringLiteral("band%1").arg(b));
    view->setHorizontalHeader(header);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(rowHeight);
    view->verticalHeader()->setMinimumSectionSize(rowHeight);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // The views' own bars stay hidden but keep their ranges; buildScrollBars mirrors them into the
    // shared bars.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setFrameShape(QFrame::NoFrame);
    view->setShowGrid(false);
    view->setWordWrap(false);
    view->setTabKeyNavigation(false);
    view->setCornerButtonEnabled(false);
    // No editing on a click into the selected row: Qt would hold it back for a
    // double-click interval, and the keys typed meanwhile would be lost to the cell.
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    delegates[b] = new GridItemDelegate(*this, view);
    view->setItemDelegate(delegates[b]);
    view->setModel(rows);
    // Only the middle band is a stop of the Tab key; the grid sends the focus on to the
    // band of the current cell.
    view->setFocusPolicy(band == GridBand::Middle ? Qt::StrongFocus : Qt::ClickFocus);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    views[b] = view;
    headers[b] = header;

    // The footer follows this band's header and reads its texts and alignments through callbacks
    // into this object; it starts hidden.
    footers[b] = new GridFooter(
        *header, [this](int column) { return summaryText(column); },
        [this](int column) { return alignmentOf(column); }, &body);
    footers[b]->hide();

    QObject::connect(header, &QHeaderView::sectionClicked, &context,
                     [this, band](int column) { headerClicked(band, column); });
    QObject::connect(header, &QHeaderView::sectionMoved, &context, [this, band] {
        // While applyingColumns is set the grid is moving and sizing sections itself, so those
        // signals are not fed back into the column order or widths.
        if (!applyingColumns)
            syncOrderFromHeader(band);
    });
    QObject::connect(header, &QHeaderView::sectionResized, &context,
                     [this, header](int column, int, int size) {
                         // Size changes of a hidden section are ignored, so hiding a column does
                         // not overwrite its stored width.
                         if (!applyingColumns && !header->isSectionHidden(column))
                             columnResized(column, size);
                     });
    QObject::connect(header, &QWidget::customContextMenuRequested, &context,
                     [this, band](const QPoint& pos) { showHeaderMenu(band, pos); });
    QObject::connect(header, &GridHeaderView::filterTextEdited, &context,
                     [this](int column, const QString& text) {
                         // The header's column index is checked against columns before it picks
                         // the field the filter text belongs to.
                         if (column >= 0 && column < static_cast<int>(columns.size()))
                             q.setFilterText(columns[static_cast<std::size_t>(column)].field, text);
                     });
    QObject::connect(header, &GridHeaderView::leaveFilterRow, &context, [this] {
        const QModelIndex current = selection->currentIndex();
        const std::vector<int> order = visibleColumnsInOrder();
        // Leaving the filter row with no current cell starts at row 0 in the first visible column,
        // given there are rows and visible columns; otherwise focus goes to the band holding the
        // current cell's column.
        if (!current.isValid() && rows->rowCount() > 0 && !order.empty())
            setCurrentCell(0, order.front(), true);
        else
            viewOfColumn(current.column())->setFocus(Qt::OtherFocusReason);
    });
    QObject::connect(header, &GridHeaderView::groupDragMoved, &context,
                     [this](int column, const QPoint& pos) { groupDragMoved(column, pos); });
    QObject::connect(header, &GridHeaderView::groupDragDropped, &context,
                     [this](int column, const QPoint& pos) { groupDragDropped(column, pos); });
    QObject::connect(header, &GridHeaderView::groupDragCancelled, &context,
                     [this] { groupDragEnded(); });
    QObject::connect(view, &QAbstractItemView::doubleClicked, &context,
                     [this](const QModelIndex& index) {
                         // Group rows and editable columns do not activate the row; in an editable
                         // column the double-click opens the editor through the edit triggers
                         // instead.
                         if (!index.isValid() || rows->isGroupRow(index.row()) ||
                             isColumnEditable(index.column()))
                             return;
                         // The grid row is mapped through sourceRow, since the grid's rows include
                         // group rows.
                         emit q.rowActivated(rows->sourceRow(index.row()));
                     });
}

void DataGridPrivate::shareSelection() {
    // One selection for the three bands: a row is selected across all of them.
    selection = new QItemSelectionModel(rows, &q);
    for (GridTableView* view : views) {
        // setSelectionModel does not delete the model the view made in setModel, so it is deleted
        // here after the swap.
        QItemSelectionModel* own = view->selectionModel();
        view->setSelectionModel(selection);
        delete own;
    }
    QObject::connect(selection, &QItemSelectionModel::currentChanged, &context,
                     [this](const QModelIndex& current) {
                         // A current cell in a column that cannot take focus is moved on; if that
                         // changed the current index, the nested call has already handled the new
                         // cell and this one stops, and if it stayed put the handler goes on with
                         // it.
                         if (current.isValid() && !isColumnFocusable(current.column())) {
                             // Moves on; this handler runs again for the cell it stops in.
                             settleOnFocusableColumn(current);
                             if (selection->currentIndex() != current)
                                 return;
                         }
                         followGrid(current);
                         // After the views' own handlers, which close the editor of the
                         // cell left.
                         q.currentCellMoved();
                     });
    QObject::connect(rows, &QAbstractItemModel::modelReset, &context, [this] {
        // Columns are applied on the first reset only; later resets keep the column setup and just
        // restore the current cell and refresh the summaries.
        if (!columnsApplied)
            applyColumns();
        restoreCurrentAfterReset();
        summariesChanged();
    });
    // Footer summaries are recomputed on any insert, removal or data change.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
        QObject::connect(rows, signal, &context, [this] { summariesChanged(); });
    }
    QObject::connect(rows, &QAbstractItemModel::dataChanged, &context,
                     [this] { summariesChanged(); });
}

void DataGridPrivate::buildScrollBars(QFrame& body) {
    // One vertical scroll bar for the bands, and one horizontal for the middle band.
    verticalBar = new QScrollBar(Qt::Vertical, &body);
    verticalBar->setObjectName(QStringLiteral("dikeyKaydirma"));
    horizontalBar = new QScrollBar(Qt::Horizontal, &body);
    horizontalBar->setObjectName(QStringLiteral("yatayKaydirma"));
    horizontalBar->hide();
    // Until the views report a range of their own there is nothing to scroll.
    verticalBar->setRange(0, 0);
    verticalBar->setEnabled(false);
    horizontalBar->setRange(0, 0);
    GridTableView* middle = views[bandIndex(GridBand::Middle)];
    // The middle band's hidden bar sets the shared range and page step; a range such as 0..0
    // leaves the shared bar disabled.
    QObject::connect(middle->verticalScrollBar(), &QScrollBar::rangeChanged, &context,
                     [this, middle](int minimum, int maximum) {
                         verticalBar->setRange(minimum, maximum);
                         verticalBar->setPageStep(middle->verticalScrollBar()->pageStep());
                         verticalBar->setEnabled(maximum > minimum);
                     });
    for (GridTableView* view : views) {
        // A band that scrolls by itself, as from the wheel or a keyboard move, passes its value to
        // the shared bar and every other band; setValue with an unchanged value emits nothing, so
        // the echo back ends there.
        QObject::connect(view->verticalScrollBar(), &QScrollBar::valueChanged, &context,
                         [this](int value) {
                             verticalBar->setValue(value);
                             for (GridTableView* other : views)
                                 other->verticalScrollBar()->setValue(value);
                         });
    }
    QObject::connect(verticalBar, &QScrollBar::valueChanged, &context, [this](int value) {
        for (GridTableView* view : views)
            view->verticalScrollBar()->setValue(value);
    });
    // Only the middle band scrolls sideways, so only its range matters; the bar shows just while
    // that band is wider than its viewport, and steps 20 pixels at a time.
    QObject::connect(middle->horizontalScrollBar(), &QScrollBar::rangeChanged, &context,
                     [this, middle](int minimum, int maximum) {
                         horizontalBar->setRange(minimum, maximum);
                         horizontalBar->setPageStep(middle->horizontalScrollBar()->pageStep());
                         horizontalBar->setSingleStep(20);
                         horizontalBar->setVisible(maximum > minimum);
                     });
    // Filter editors and footer cells are placed by section position, so they are refreshed with
    // every sideways scroll.
    QObject::connect(middle->horizontalScrollBar(), &QScrollBar::valueChanged, &context,
                     [this](int value) {
                         horizontalBar->setValue(value);
                         headers[bandIndex(GridBand::Middle)]->updateFilterEditors();
                         footers[bandIndex(GridBand::Middle)]->update();
                     });
    QObject::connect(horizontalBar, &QScrollBar::valueChanged, middle->horizontalScrollBar(),
                     &QScrollBar::setValue);
}

void DataGridPrivate::layOut(QFrame& body) {
    // A line between the fixed bands and the middle one.
    for (std::size_t b : {bandIndex(GridBand::Left), bandIndex(GridBand::Right)}) {
        bandLines[b] = new QFrame(&body);
        bandLines[b]->setFrameShape(QFrame::VLine);
        bandLines[b]->setFrameShadow(QFrame::Plain);
        bandLines[b]->setForegroundRole(QPalette::Dark);
        bandLines[b]->setLineWidth(bandEdgeWidth);
        bandLines[b]->setFixedWidth(bandEdgeWidth);
    }
    // Layout columns are 0 left view, 1 line, 2 middle view, 3 line, 4 right view, 5 vertical bar;
    // row 1 holds the footers and row 2 the horizontal bar under the middle view only. The lines
    // span rows 0 and 1, so they run through the footers too.
    auto* bodyLayout = new QGridLayout(&body);
    bodyLayout->setContentsMargins(1, 1, 1, 1);
    bodyLayout->setSpacing(0);
    bodyLayout->addWidget(views[0], 0, 0);
    bodyLayout->addWidget(bandLines[0], 0, 1, 2, 1);
    bodyLayout->addWidget(views[1], 0, 2);
    bodyLayout->addWidget(bandLines[2], 0, 3, 2, 1);
    bodyLayout->addWidget(views[2], 0, 4);
    bodyLayout->addWidget(verticalBar, 0, 5);
    bodyLayout->addWidget(footers[0], 1, 0);
    bodyLayout->addWidget(footers[1], 1, 2);
    bodyLayout->addWidget(footers[2], 1, 4);
    bodyLayout->addWidget(horizontalBar, 2, 2);
    // Only the middle column and the view row stretch, so spare width goes to the middle band and
    // spare height to the rows.
    bodyLayout->setColumnStretch(2, 1);
    bodyLayout->setRowStretch(0, 1);

    // The group box sits above the body at its own height; the body takes the rest.
    auto* layout = new QVBoxLayout(&q);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(groupBox);
    layout->addWidget(&body, 1);
}

void DataGridPrivate::buildGroupBox() {
    groupBox = new GridGroupBox(&q);
    groupBox->hide();
    QObject::connect(groupBox, &GridGroupBox::removeRequested, &context,
                     [this](int position) { ungroup(position); });
    QObject::connect(groupBox, &GridGroupBox::orderToggled, &context, [this](int position) {
        // The stored order for that group position flips, ascending to descending or back, and
        // grouping is applied again with it.
        Qt::SortOrder& order = groupOrders[static_cast<std::size_t>(position)];
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        applyGrouping();
    });

    // The drag indicator is a child of the grid itself, not of the body, and starts hidden.
    dragIndicator = new QLabel(&q);
    dragIndicator->setObjectName(QStringLiteral("grupSurukleme"));
    dragIndicator->setFrameShape(QFrame::Box);
    dragIndicator->setAutoFillBackground(true);
    dragIndicator->setBackgroundRole(QPalette::ToolTipBase);
    dragIndicator->hide();
}

} // namespace ui
