/*
 * Works out the "Mevcut" figures of the document lines only when they are needed. Any change to
 * the lines dataset, or a committed save, marks the figures stale and queues a single redraw. The
 * next cell the grid asks for then triggers recompute. It reads every line row into a BalanceLine
 * and hands the rows to lineBalances, with the saved balances coming from the lookup. cellData
 * turns each row's figures into the value, colours and tooltip of its cell.
 */
#include "documents/mevcut_column.h"

#include "data/tfrm_datamodule.h"
#include "db/dataset.h"
#include "db/dataset_model.h"
#include "db/error.h"
#include "ui/data_grid.h"
#include "ui/grid_row_model.h"

#include <QColor>

#include <set>
#include <utility>

namespace documents {

namespace {

// A null field counts as 0, so a new line whose stock or warehouse is not chosen yet still yields
// a record.
qint64 wholeNumber(const QVariant& value) {
    return value.isNull() ? 0 : value.toLongLong();
}

// A MIKTAR held as db::Decimal is taken as it is; any other value is read as a whole number, and
// null gives 0.
db::Decimal quantity(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<db::Decimal>())
        return value.value<db::Decimal>();
    return db::Decimal::fromInteger(wholeNumber(value));
}

} // namespace

MevcutColumn::MevcutColumn(TFrm_DataModule& company, ui::DataGrid& grid)
    : QObject(&grid)
    , m_company(company)
    , m_grid(grid)
    , m_lookup(company.Tr_List) {
    setObjectName(QStringLiteral("mevcutColumn"));
    const db::Dataset& lines = company.Tbl_Islem_Satir;
    // Every kind of change to the lines marks the figures stale, including closing; after a close,
    // recompute finds the dataset shut and leaves the figures empty.
    connect(&lines, &db::Dataset::reset, this, &MevcutColumn::linesChanged);
    connect(&lines, &db::Dataset::rowsAdded, this, &MevcutColumn::linesChanged);
    connect(&lines, &db::Dataset::rowRemoved, this, &MevcutColumn::linesChanged);
    connect(&lines, &db::Dataset::rowChanged, this, &MevcutColumn::linesChanged);
    connect(&lines, &db::Dataset::afterClose, this, &MevcutColumn::linesChanged);
    // What was saved now counts; this document's own saved lines stay out all the same, its
    // lines on screen stand for them.
    connect(&company.Tr_Edit, &db::Transaction::committed, this, [this] {
        // The lookup drops what it has read, so the next recompute reads the saved balances again
        // after the save.
        m_lookup.forget();
        linesChanged();
    });
}

QString MevcutColumn::meaningText() {
    return QStringLiteral("Bu depoda bulunan miktar: kayıtlı bütün belgelerden, bu belgenin "
                          "kayıtlı satırları ekrandaki halleriyle");
}

QString MevcutColumn::shortText(const QString& left) {
    return QStringLiteral("Bu satırla depodaki miktar eksiye düşüyor (kalan: %1)").arg(left);
}

ui::GridColumn MevcutColumn::gridColumn() {
    ui::GridColumn column;
    column.field = QStringLiteral("MEVCUT");
    column.caption = QStringLiteral("Mevcut");
    column.width = 80;
    column.numberFormat = &m_company.miktar_ondalik_format;
    column.filterable = false;
    column.cellData = [this](int row, int role) { return cellData(row, role); };
    return column;
}

QVariant MevcutColumn::cellData(int row, int role) {
    const LineBalance* figures = figuresOf(row);
    // A row without figures, or whose figures carry no mevcut, shows an empty cell in every role.
    if (!figures || !figures->mevcut)
        return {};
    switch (role) {
    case Qt::EditRole:
        return QVariant::fromValue(*figures->mevcut);
    case Qt::BackgroundRole:
        // Only a line with shortAfter gets the light red background and the dark red text; other
        // lines keep the grid's own colours.
        return figures->shortAfter ? QVariant(QColor(255, 199, 206)) : QVariant();
    case Qt::ForegroundRole:
        return figures->shortAfter ? QVariant(QColor(156, 0, 6)) : QVariant();
    case Qt::ToolTipRole:
        // The shortAfter value, formatted with the company's quantity format and trimmed, fills
        // the %1 of shortText below the meaning text.
        return figures->shortAfter
                   ? QVariant(meaningText() + u'\n' +
                              shortText(m_company.miktar_ondalik_format
                                            .format(QVariant::fromValue(*figures->shortAfter))
                                            .trimmed()))
                   : QVariant(meaningText());
    default:
        return {};
    }
}

const LineBalance* MevcutColumn::figuresOf(int row) {
    // The flag is cleared first, so only the first cell drawn after a change pays for the
    // recompute; the other cells of the same draw read m_figures.
    if (m_stale) {
        m_stale = false;
        try {
            recompute();
        } catch (const db::Error&) {
            // Drawing cannot stop for a message: the figures stay empty until the lines
            // change again.
            m_figures.clear();
        }
    }
    // m_figures holds one entry per dataset row; a row outside it gets no figures, for example
    // after a failed recompute or on a closed dataset.
    if (row < 0 || row >= static_cast<int>(m_figures.size()))
        return nullptr;
    return &m_figures[static_cast<std::size_t>(row)];
}

void MevcutColumn::linesChanged() {
    m_stale = true;
    // A changed line may change the marks of the lines after it: the whole column is drawn
    // again, once, when the change is done.
    if (std::exchange(m_redrawPending, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The flag is reset before redrawing, so a change arriving afterwards queues a fresh
            // redraw.
            m_redrawPending = false;
            if (db::DatasetModel* model = m_grid.rowModel().sourceModel())
                model->redraw();
        },
        Qt::QueuedConnection);
}

void MevcutColumn::recompute() {
    m_figures.clear();
    const db::Dataset& header = m_company.Tbl_Islem;
    const db::Dataset& lines = m_company.Tbl_Islem_Satir;
    if (!lines.isOpen())
        return;
    // With the header closed or empty, the lookup is given document 0.
    m_lookup.setDocument(
        header.isOpen() && !header.isEmpty() ? wholeNumber(header.value(QStringLiteral("ID"))) : 0);
    const int id = lines.fieldIndex(QStringLiteral("ID"));
    const int stok = lines.fieldIndex(QStringLiteral("STOK_ID"));
    const int depo = lines.fieldIndex(QStringLiteral("DEPO_ID"));
    const int direction = lines.fieldIndex(QStringLiteral("GIRIS_CIKIS"));
    const int miktar = lines.fieldIndex(QStringLiteral("MIKTAR"));
    // The last member of each record tells lineBalances whether that row's ID is among the
    // lookup's saved lines of this document.
    const std::set<qint64>& saved = m_lookup.savedLines();
    std::vector<BalanceLine> given;
    given.reserve(static_cast<std::size_t>(lines.recordCount()));
    for (int row = 0; row < lines.recordCount(); ++row) {
        given.push_back({wholeNumber(lines.value(row, id)), wholeNumber(lines.value(row, stok)),
                         wholeNumber(lines.value(row, depo)),
                         wholeNumber(lines.value(row, direction)),
                         quantity(lines.value(row, miktar)),
                         saved.contains(wholeNumber(lines.value(row, id)))});
    }
    // lineBalances asks the callback for the saved balance of each stock and warehouse pair it
    // needs, and the lookup answers it.
    m_figures = lineBalances(
        given, [this](qint64 stokId, qint64 depoId) { return m_lookup.balance(stokId, depoId); });
}

} // namespace documents
