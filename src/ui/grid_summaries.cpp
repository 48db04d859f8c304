// The footer summaries of a data grid: row counts and totals over the rows the grid holds
// (every row of the dataset, as filtered), formatted as each screen asks.

#include "data/process_formats.h"
#include "db/dataset_model.h"
#include "db/decimal.h"
#include "ui/data_grid.h"
#include "ui/grid_footer.h"
#include "ui/grid_private.h"
#include "ui/grid_row_model.h"
#include "ui/grid_table_view.h"

#include <stdexcept>

namespace ui {

namespace {

// Adds a value exactly; a total that outgrows an exact decimal goes on as a double.
struct Total {
    // The exact running total. The double below is fed every value in parallel, so it still holds
    // the full sum after an overflow.
    db::Decimal exact;
    double approximate = 0;
    bool overflowed = false;

    void add(const QVariant& value) {
        // Empty values add nothing. Decimals are taken as they are, doubles and floats are
        // converted, and integer-convertible non-strings are taken as integers. Strings are
        // parsed, so "12,5" is not cut down to 12 by a long-long conversion. Values that do not
        // parse are skipped.
        if (!value.isValid() || value.isNull())
            return;
        std::optional<db::Decimal> number;
        if (value.metaType() == QMetaType::fromType<db::Decimal>())
            number = value.value<db::Decimal>();
        else if (value.metaType().id() == QMetaType::Double ||
                 value.metaType().id() == QMetaType::Float)
            number = db::Decimal::fromDouble(value.toDouble(), 6);
        else if (value.canConvert<qlonglong>() && value.metaType().id() != QMetaType::QString)
            number = db::Decimal::fromInteger(value.toLongLong());
        else
            number = data::parseNumber(value.toString());
        if (!number)
            return;
        // The double is updated before the overflow check, so it covers values from before and
        // after the overflow.
        approximate += number->toDouble();
        if (overflowed)
            return;
        // Once an add overflows, the exact total stays frozen and value() reports the double
        // instead.
        try {
            exact = exact + *number;
        } catch (const std::overflow_error&) {
            overflowed = true;
        }
    }

    QVariant value() const {
        return overflowed ? QVariant(approximate) : QVariant::fromValue(exact);
    }
};

} // namespace

// Only marks the texts stale and repaints visible footers. The work is put off until summaryText
// is asked for.
void DataGridPrivate::summariesChanged() {
    summariesDirty = true;
    for (GridFooter* footer : footers) {
        if (footer && footer->isVisible())
            footer->update();
    }
}

void DataGridPrivate::updateFooters() {
    const bool shown = !summaries.empty();
    for (std::size_t b = 0; b < bandCount; ++b) {
        // The middle footer shows whenever there are summaries. A side band's footer shows only
        // while that band's view is visible.
        footers[b]->setVisible(shown &&
                               (b == bandIndex(GridBand::Middle) || views[b]->isVisibleTo(&q)));
        footers[b]->update();
    }
}

// Clears the cache and the dirty flag first, so without a source every footer is empty until the
// next change. A summary naming an unknown field is skipped.
void DataGridPrivate::computeSummaries() const {
    summaryTexts.clear();
    summariesDirty = false;
    if (!source)
        return;
    for (const GridSummary& summary : summaries) {
        const int column = q.columnIndex(summary.field);
        if (column < 0)
            continue;
        const int rowsHeld = rows->dataRowCount();
        QString text;
        if (summary.kind == SummaryKind::Count) {
            // A count with no format of its own uses ",0".
            text = data::formatNumber(qlonglong(rowsHeld), summary.format.isEmpty()
                                                               ? QStringLiteral(",0")
                                                               : summary.format);
        } else {
            Total total;
            for (int i = 0; i < rowsHeld; ++i)
                total.add(
                    source->data(source->index(rows->dataRowSource(i), column), Qt::EditRole));
            const GridColumn& definition = columns[static_cast<std::size_t>(column)];
            // The summary's format comes first, then the column's number format, then its display
            // format.
            if (!summary.format.isEmpty())
                text = data::formatNumber(total.value(), summary.format);
            else if (definition.numberFormat)
                text = definition.numberFormat->format(total.value());
            else
                text = data::formatNumber(total.value(), definition.displayFormat);
        }
        // Several summaries on one column share its text, joined by two spaces, in the order they
        // were given.
        QString& shown = summaryTexts[column];
        shown = shown.isEmpty() ? text : shown + QStringLiteral("  ") + text;
    }
}

QString DataGridPrivate::summaryText(int column) const {
    if (summariesDirty)
        computeSummaries();
    return summaryTexts.value(column);
}

// --- DataGrid ----------------------------------------------------------------------------

void DataGrid::setFooterSummaries(std::vector<GridSummary> summaries) {
    // Setting summaries loads every row first, then shows the footers, lays out the band widths
    // and marks the texts stale.
    d->summaries = std::move(summaries);
    // A total is over every row, not only those fetched so far.
    if (!d->summaries.empty())
        d->rows->fetchAll();
    d->updateFooters();
    d->applyBandWidths();
    d->summariesChanged();
}

QString DataGrid::footerText(const QString& field) const {
    const int column = columnIndex(field);
    // An unknown field gives an empty text.
    return column < 0 ? QString() : d->summaryText(column);
}

} // namespace ui
