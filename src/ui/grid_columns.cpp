// The columns of a data grid: what each shows, in which band, how wide, whether at all.

#include "ui/data_grid.h"

#include "data/process_formats.h"
#include "db/dataset_model.h"
#include "db/decimal.h"
#include "ui/grid_footer.h"
#include "ui/grid_header_view.h"
#include "ui/grid_lookup_cache.h"
#include "ui/grid_private.h"
#include "ui/grid_row_model.h"
#include "ui/grid_table_view.h"

#include <QDate>
#include <QDateTime>
#include <QMenu>

#include <algorithm>
#include <iterator>

namespace ui {

namespace {

// The bands in the order applyColumns rearranges each band's header.
constexpr std::array<GridBand, 3> allBands{GridBand::Left, GridBand::Middle, GridBand::Right};
// A fixed band cannot stretch a column, because its view is sized to the sum of its columns; a
// width-0 column there gets this width instead.
constexpr int fillColumnWidth = 100; // a filling column outside the middle band

// A value without a format of its own, as the program writes numbers, dates and times.
QString plainText(const QVariant& value) {
    // Both an invalid and a NULL value give empty text.
    if (!value.isValid() || value.isNull())
        return {};
    // db::Decimal is checked before the switch because its type id is not a compile-time case
    // constant.
    if (value.metaType() == QMetaType::fromType<db::Decimal>())
        return data::formatDecimalPlain(value.value<db::Decimal>());
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return data::formatDate(value.toDate());
    case QMetaType::QTime:
        return data::formatTime(value.toTime());
    case QMetaType::QDateTime: {
        const QDateTime when = value.toDateTime();
        return data::formatDate(when.date()) + u' ' + data::formatTime(when.time());
    }
    case QMetaType::Double:
    case QMetaType::Float:
        // Up to 15 significant digits with 'g', so trailing zeros are dropped (0.1 + 0.2 gives
        // "0.3"), and large values may come out in exponent form; the point becomes the program's
        // decimal separator.
        return QString::number(value.toDouble(), 'g', 15).replace(u'.', data::decimalSeparator);
    case QMetaType::QByteArray:
        return {}; // a picture has no text
    default:
        return value.toString();
    }
}

} // namespace

// --- building --------------------------------------------------------------------------------

void DataGridPrivate::buildSourceColumns() {
    // Connections and look-up caches from the previous column set are dropped first, so an old
    // list or format no longer redraws through a stale lambda.
    for (const auto& connection : columnConnections)
        QObject::disconnect(connection);
    columnConnections.clear();
    for (GridLookupCache* lookup : lookups)
        delete lookup;
    // One slot per column, null where a column has no look-up, so lookupOf can index by column
    // number.
    lookups.assign(columns.size(), nullptr);

    // Look-up columns, which rows->setSortByDisplayText makes sort by the shown name rather than
    // by the stored key.
    QSet<int> byDisplay;
    std::vector<db::DatasetModel::Column> modelColumns;
    // Each shared number format is kept once, however many columns use it, so it gets a single
    // connection below.
    std::vector<const data::NumberFormat*> formats;
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const GridColumn& column = columns[static_cast<std::size_t>(i)];
        db::DatasetModel::Column modelColumn;
        modelColumn.field = column.field;
        modelColumn.caption = q.columnCaption(i);
        modelColumn.editable = column.editable;
        modelColumn.cellData = column.cellData;
        // The first of these that a column has decides its text: look-up, shared number format,
        // formatText, displayFormat string, then plainText.
        if (column.lookup) {
            auto* lookup = new GridLookupCache(*column.lookup, &q);
            lookups[static_cast<std::size_t>(i)] = lookup;
            // A list whose names are its keys (a unit stored by its name): a name no longer
            // in the list is still what the row holds, and shows as it is.
            const bool namesAreKeys = column.lookup->keyField.compare(column.lookup->displayField,
                                                                      Qt::CaseInsensitive) == 0;
            // Example: keyField "BIRIM" and displayField "birim" compare equal; a key no longer in
            // the list gives an empty name, so GridLookupCache::keyText of the key is shown
            // instead of a blank cell.
            modelColumn.formatter = [lookup, namesAreKeys](const QVariant& key) {
                const QString name = lookup->displayText(key);
                return name.isEmpty() && namesAreKeys ? GridLookupCache::keyText(key) : name;
            };
            byDisplay.insert(i);
            // The connection is kept in columnConnections so the next rebuild can break it; a
            // reloaded look-up list repaints the cells.
            columnConnections.push_back(
                QObject::connect(lookup, &GridLookupCache::changed, &context, [this] {
                    if (source)
                        source->redraw();
                }));
        } else if (column.numberFormat) {
            const data::NumberFormat* format = column.numberFormat;
            // The format object is shared and only pointed to; its current settings are read each
            // time a cell is drawn.
            modelColumn.formatter = [format](const QVariant& value) {
                return format->format(value);
            };
            if (std::find(formats.begin(), formats.end(), format) == formats.end())
                formats.push_back(format);
        } else if (column.formatText) {
            modelColumn.formatter = column.formatText;
        } else if (!column.displayFormat.isEmpty()) {
            const QString format = column.displayFormat;
            modelColumn.formatter = [format](const QVariant& value) {
                return data::formatNumber(value, format);
            };
        } else {
            modelColumn.formatter = plainText;
        }
        modelColumns.push_back(std::move(modelColumn));
    }
    // A changed company setting redraws every cell and footer at once.
    for (const data::NumberFormat* format : formats) {
        columnConnections.push_back(
            QObject::connect(format, &data::NumberFormat::changed, &context, [this] {
                if (source)
                    source->redraw();
                // Footer summaries are formatted too, so they are recomputed along with the cells.
                summariesChanged();
            }));
    }
    rows->setSortByDisplayText(byDisplay);
    // Without a source model the built model columns are discarded; the look-ups and connections
    // above are still kept.
    if (source)
        source->setColumns(std::move(modelColumns));
}

const GridLookupCache* DataGridPrivate::lookupOf(int column) const {
    // An index out of range gives null, the same as a column without a look-up.
    if (column < 0 || column >= static_cast<int>(lookups.size()))
        return nullptr;
    return lookups[static_cast<std::size_t>(column)];
}

void DataGridPrivate::applyColumns() {
    const int count = static_cast<int>(columns.size());
    // The header must already have one section per column; until it does, nothing can be moved or
    // sized, and columnsApplied records that the columns are not applied.
    if (views[0]->horizontalHeader()->count() != count) {
        columnsApplied = false;
        return;
    }
    // True only while the headers are rearranged below, and cleared before band widths, sort
    // indicators and footers are updated.
    applyingColumns = true;
    // Every band has its own view and header over all the columns; each shows only the columns of
    // its own band.
    for (GridBand band : allBands) {
        const std::size_t b = bandIndex(band);
        GridTableView* view = views[b];
        GridHeaderView* header = headers[b];
        // This band's columns first, in their order; the others after them, hidden.
        std::vector<int> sequence = bandOrder[b];
        for (int column = 0; column < count; ++column) {
            if (columns[static_cast<std::size_t>(column)].band != band)
                sequence.push_back(column);
        }
        for (int position = 0; position < count; ++position) {
            // The positions before this one already hold their columns, so a section is only ever
            // moved leftwards into place and the placed ones stay put.
            const int from = header->visualIndex(sequence[static_cast<std::size_t>(position)]);
            if (from != position)
                header->moveSection(from, position);
        }
        for (int column = 0; column < count; ++column) {
            const GridColumn& definition = columns[static_cast<std::size_t>(column)];
            const bool shown = definition.band == band && definition.visible;
            // Columns of other bands are hidden here as well as those marked invisible.
            view->setColumnHidden(column, !shown);
            if (!shown)
                continue;
            // A width of 0 stretches only in the middle band; in a fixed band it is sized to
            // fillColumnWidth.
            if (definition.width <= 0 && band == GridBand::Middle) {
                header->setSectionResizeMode(column, QHeaderView::Stretch);
            } else {
                header->setSectionResizeMode(column, QHeaderView::Interactive);
                header->resizeSection(column,
                                      definition.width > 0 ? definition.width : fillColumnWidth);
            }
        }
        // The predicate reads columns when it is called, not a copy, so it guards against an index
        // the current definitions do not have.
        header->setFilterable([this](int column) {
            return column >= 0 && column < static_cast<int>(columns.size()) &&
                   columns[static_cast<std::size_t>(column)].filterable;
        });
        header->setFilterRowVisible(filterRowVisible);
        header->setGroupDragEnabled(groupBoxVisible);
        // The rebuilt headers show again the filter text the row model still holds for each
        // column.
        for (int column = 0; column < count; ++column)
            header->showFilterText(column, rows->columnFilter(column));
    }
    applyingColumns = false;
    columnsApplied = true;
    applyBandWidths();
    syncSortIndicators();
    updateFooters();
}

void DataGridPrivate::applyBandWidths() {
    // Only the fixed bands are sized: each view and footer is exactly as wide as its visible
    // columns, e.g. widths 80 and 0 give 80 + 100 = 180. A band with no visible column hides its
    // view, separator line and footer; the footer is also hidden when there are no summaries.
    for (GridBand band : {GridBand::Left, GridBand::Right}) {
        const std::size_t b = bandIndex(band);
        int width = 0;
        for (int column : bandOrder[b]) {
            const GridColumn& definition = columns[static_cast<std::size_t>(column)];
            if (definition.visible)
                width += definition.width > 0 ? definition.width : fillColumnWidth;
        }
        views[b]->setVisible(width > 0);
        footers[b]->setVisible(width > 0 && !summaries.empty());
        bandLines[b]->setVisible(width > 0);
        if (width > 0) {
            views[b]->setFixedWidth(width);
            footers[b]->setFixedWidth(width);
        }
    }
}

void DataGridPrivate::syncOrderFromHeader(GridBand band) {
    const std::size_t b = bandIndex(band);
    std::vector<int>& order = bandOrder[b];
    GridHeaderView* header = headers[b];
    // After the user drags a section, the band's order is sorted to match the header's visual
    // positions, and the footer is repainted.
    std::stable_sort(order.begin(), order.end(), [header](int x, int y) {
        return header->visualIndex(x) < header->visualIndex(y);
    });
    footers[b]->update();
}

void DataGridPrivate::columnResized(int column, int size) {
    // Sizes of 0 or less are ignored, so a recorded width never becomes 0, which would turn the
    // column into a filling one.
    if (column < 0 || column >= static_cast<int>(columns.size()) || size <= 0)
        return;
    GridColumn& definition = columns[static_cast<std::size_t>(column)];
    GridHeaderView* header = headers[bandIndex(definition.band)];
    // A stretching column keeps width 0, so its size keeps following the view.
    if (header->sectionResizeMode(column) == QHeaderView::Stretch)
        return;
    definition.width = size;
    // A fixed band's view width is the sum of its columns, so it is worked out again.
    if (definition.band != GridBand::Middle)
        applyBandWidths();
}

bool DataGridPrivate::isColumnFocusable(int column) const {
    // An index out of range counts as focusable.
    return column < 0 || column >= static_cast<int>(columns.size()) ||
           columns[static_cast<std::size_t>(column)].focusable;
}

std::vector<int> DataGridPrivate::cursorColumnsInOrder() const {
    std::vector<int> result = visibleColumnsInOrder();
    std::vector<int> stops;
    std::copy_if(result.begin(), result.end(), std::back_inserter(stops),
                 [this](int column) { return isColumnFocusable(column); });
    // When no visible column is focusable, the cursor stops in every visible column rather than
    // nowhere.
    return stops.empty() ? result : stops;
}

std::vector<int> DataGridPrivate::visibleColumnsInOrder() const {
    std::vector<int> result;
    // Columns come in bandOrder sequence, band by band, skipping hidden ones.
    for (const std::vector<int>& order : bandOrder) {
        for (int column : order) {
            if (columns[static_cast<std::size_t>(column)].visible)
                result.push_back(column);
        }
    }
    return result;
}

std::optional<db::FieldType> DataGridPrivate::fieldTypeOf(int column) const {
    // None when there is no dataset, the index is out of range, or the column's field is not in
    // the dataset (as for a column filled by cellData).
    if (!dataset || column < 0 || column >= static_cast<int>(columns.size()))
        return std::nullopt;
    const int field = dataset->fieldIndex(columns[static_cast<std::size_t>(column)].field);
    if (field < 0)
        return std::nullopt;
    return dataset->fields()[static_cast<std::size_t>(field)].type;
}

Qt::Alignment DataGridPrivate::alignmentOf(int column) const {
    if (column < 0 || column >= static_cast<int>(columns.size()))
        return Qt::AlignLeft;
    const GridColumn& definition = columns[static_cast<std::size_t>(column)];
    // An explicit alignment wins; a look-up shows names, so it goes left even over a numeric key;
    // a number format or format string goes right, even for a column whose field the dataset
    // lacks.
    if (definition.alignment)
        return *definition.alignment;
    if (definition.lookup)
        return Qt::AlignLeft;
    if (definition.numberFormat || !definition.displayFormat.isEmpty())
        return Qt::AlignRight;
    const std::optional<db::FieldType> type = fieldTypeOf(column);
    if (type == db::FieldType::Integer || type == db::FieldType::Decimal ||
        type == db::FieldType::Float)
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

void DataGridPrivate::setBand(int column, GridBand band) {
    GridColumn& definition = columns[static_cast<std::size_t>(column)];
    // Leaves the views alone; every caller applies the columns afterwards.
    if (definition.band == band)
        return;
    std::vector<int>& from = bandOrder[bandIndex(definition.band)];
    from.erase(std::remove(from.begin(), from.end(), column), from.end());
    // Fixed to the left it joins the fixed columns on their right; fixed to the right, on
    // their left; back in the middle, at the side it came from.
    std::vector<int>& to = bandOrder[bandIndex(band)];
    // Example: Left order {2, 5}; column 7 moved there becomes {2, 5, 7}, next to the middle. A
    // column moved to Right, or back to Middle from Left, goes first; one returning to Middle from
    // Right goes last.
    if (band == GridBand::Right || definition.band == GridBand::Left)
        to.insert(to.begin(), column);
    else
        to.push_back(column);
    definition.band = band;
}

void DataGridPrivate::showHeaderMenu(GridBand band, const QPoint& pos) {
    GridHeaderView* header = headers[bandIndex(band)];
    const int column = header->logicalIndexAt(pos);
    // A click outside any section gives -1, and no menu is shown.
    if (column < 0)
        return;
    const QString field = columns[static_cast<std::size_t>(column)].field;
    QMenu menu(&q);
    menu.setObjectName(QStringLiteral("kolonMenusu"));
    // The sort actions appear only when the grid sorts and the column allows it; removing the sort
    // is disabled when there is none.
    if (sortingEnabled && columns[static_cast<std::size_t>(column)].sortable) {
        menu.addAction(QStringLiteral("Artan Sırala"),
                       [this, field] { q.sortByColumn(field, Qt::AscendingOrder); });
        menu.addAction(QStringLiteral("Azalan Sırala"),
                       [this, field] { q.sortByColumn(field, Qt::DescendingOrder); });
        menu.addAction(QStringLiteral("Sıralamayı Kaldır"), [this] { q.clearSorting(); })
            ->setEnabled(!q.sortField().isEmpty());
        menu.addSeparator();
    }
    if (groupBoxVisible) {
        // Grouping by a column already grouped (compared case-insensitively) is disabled.
        menu.addAction(QStringLiteral("Bu Kolona Göre Grupla"),
                       [this, field] { q.groupByColumn(field); })
            ->setEnabled(!q.groupedColumns().contains(field, Qt::CaseInsensitive));
        menu.addSeparator();
    }
    const struct {
        GridBand band;
        const char16_t* text;
    } places[] = {{GridBand::Left, u"Sola Sabitle"},
                  {GridBand::Middle, u"Sabitlemeyi Kaldır"},
                  {GridBand::Right, u"Sağa Sabitle"}};
    for (const auto& place : places) {
        QAction* action = menu.addAction(QString::fromUtf16(place.text), [this, column, place] {
            q.setColumnBand(column, place.band);
        });
        // The band the column is already in is disabled.
        action->setEnabled(place.band != band);
    }
    menu.addSeparator();
    // Hiding is disabled for the last visible column, so the menu can never hide every column.
    menu.addAction(QStringLiteral("Kolonu Gizle"),
                   [this, column] { q.setColumnVisible(column, false); })
        ->setEnabled(visibleColumnsInOrder().size() > 1);
    // Blocks until the menu closes; a chosen action runs its lambda before exec returns.
    menu.exec(header->mapToGlobal(pos));
}

// --- DataGrid --------------------------------------------------------------------------------

void DataGrid::setColumns(std::vector<GridColumn> columns) {
    // The search, band orders, grouping, filters and sort all refer to column indexes of the old
    // set, so each is reset here.
    d->clearSearch();
    d->columns = std::move(columns);
    for (std::vector<int>& order : d->bandOrder)
        order.clear();
    // Band orders start in definition order and must exist before buildSourceColumns and
    // applyColumns, which read them.
    for (int i = 0; i < static_cast<int>(d->columns.size()); ++i)
        d->bandOrder[DataGridPrivate::bandIndex(d->columns[static_cast<std::size_t>(i)].band)]
            .push_back(i);
    d->groupedColumns.clear();
    d->groupOrders.clear();
    d->columnsApplied = false;
    d->rows->clearFilters();
    // A sort column of -1 means the rows are unsorted.
    d->rows->setSort(-1, Qt::AscendingOrder);
    d->rows->setGroupColumns({});
    d->buildSourceColumns();
    d->applyColumns();
    d->applyGrouping();
    d->summariesChanged();
}

int DataGrid::columnCount() const {
    return static_cast<int>(d->columns.size());
}

const GridColumn& DataGrid::column(int index) const {
    // at() throws std::out_of_range on a bad index, and so does columnCaption, which calls it.
    return d->columns.at(static_cast<std::size_t>(index));
}

int DataGrid::columnIndex(const QString& field) const {
    for (int i = 0; i < columnCount(); ++i) {
        // Fields compare case-insensitively; the first match wins, and -1 means none.
        if (d->columns[static_cast<std::size_t>(i)].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString DataGrid::columnCaption(int index) const {
    const GridColumn& definition = column(index);
    return definition.caption.isEmpty() ? definition.field : definition.caption;
}

void DataGrid::setColumnVisible(int index, bool visible) {
    if (index < 0 || index >= columnCount())
        return;
    GridColumn& definition = d->columns[static_cast<std::size_t>(index)];
    if (definition.visible == visible)
        return;
    definition.visible = visible;
    // A hidden column keeps no search; the current cell moves to a column that shows.
    const QModelIndex current = d->selection->currentIndex();
    // The visibility flag is already false here, so the current cell moves to the first
    // still-visible column of the same row, keeping focus only if the grid had it.
    if (!visible && current.column() == index) {
        d->clearSearch();
        const std::vector<int> order = d->visibleColumnsInOrder();
        if (!order.empty())
            d->setCurrentCell(current.row(), order.front(), d->hasFocus());
    }
    d->applyColumns();
}

bool DataGrid::isColumnVisible(int index) const {
    return column(index).visible;
}

std::vector<int> DataGrid::columnsInViewOrder() const {
    // Unlike visibleColumnsInOrder, hidden columns are included.
    std::vector<int> result;
    for (const std::vector<int>& order : d->bandOrder)
        result.insert(result.end(), order.begin(), order.end());
    return result;
}

void DataGrid::setColumnBand(int index, GridBand band) {
    if (index < 0 || index >= columnCount())
        return;
    d->setBand(index, band);
    d->applyColumns();
}

void DataGrid::setColumnWidth(int index, int width) {
    if (index < 0 || index >= columnCount())
        return;
    // A negative width is clamped to 0, which makes the column fill: it stretches in the middle
    // band and gets fillColumnWidth in a fixed band.
    d->columns[static_cast<std::size_t>(index)].width = std::max(width, 0);
    d->applyColumns();
}

} // namespace ui
