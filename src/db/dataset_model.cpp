/*
 * Adapts a Dataset to Qt's table model so views can show and edit it, and relays the dataset's
 * reset, insert, remove and row-change signals as the matching model notifications. Each model
 * column maps to a dataset field index through m_fieldColumns. With no Column list, that mapping
 * covers every field in order. With a list, it covers the fields the columns name.
 * rebuildFieldColumns must run whenever the columns or the dataset's fields change, before the
 * model reports its new shape. Cells come from the dataset or from a column's cellData callback,
 * and writes go through the dataset's edit, setValue and post sequence.
 */
#include "db/dataset_model.h"

#include "db/dataset.h"
#include "db/decimal.h"

#include <QDate>
#include <QTime>

namespace db {

DatasetModel::DatasetModel(Dataset& dataset, QObject* parent)
    : QAbstractTableModel(parent)
    , m_dataset(&dataset) {
    // The dataset's fields may differ after a reset, so the column map is rebuilt between
    // beginResetModel and endResetModel, while views are still waiting for the new shape.
    connect(&dataset, &Dataset::aboutToReset, this, [this] { beginResetModel(); });
    connect(&dataset, &Dataset::reset, this, [this] {
        rebuildFieldColumns();
        endResetModel();
    });
    connect(&dataset, &Dataset::rowsAboutToBeAdded, this,
            [this](int first, int last) { beginInsertRows({}, first, last); });
    connect(&dataset, &Dataset::rowsAdded, this, [this] { endInsertRows(); });
    connect(&dataset, &Dataset::rowAboutToBeRemoved, this,
            [this](int row) { beginRemoveRows({}, row, row); });
    connect(&dataset, &Dataset::rowRemoved, this, [this] { endRemoveRows(); });
    // A changed record repaints its whole row, from the first to the last model column; with no
    // columns there is no valid index to emit.
    connect(&dataset, &Dataset::rowChanged, this, [this](int row) {
        if (row >= 0 && columnCount() > 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    // Builds the map for the dataset's current fields so the model has columns before any reset
    // arrives.
    rebuildFieldColumns();
}

void DatasetModel::setColumns(std::vector<Column> columns) {
    // Views are told before m_columns changes, because columnCount, headers and cells all read it.
    beginResetModel();
    m_columns = std::move(columns);
    rebuildFieldColumns();
    endResetModel();
}

void DatasetModel::rebuildFieldColumns() {
    m_fieldColumns.clear();
    if (m_columns.empty()) {
        for (int i = 0; i < static_cast<int>(m_dataset->fields().size()); ++i)
            m_fieldColumns.push_back(i);
        return;
    }
    // Model column i shows the field named by m_columns[i]; the name is resolved once here rather
    // than on every data() call.
    for (const Column& column : m_columns)
        m_fieldColumns.push_back(m_dataset->fieldIndex(column.field));
}

int DatasetModel::columnOfField(const QString& field) const {
    if (m_columns.empty())
        return m_dataset->fieldIndex(field);
    // With a Column list, the answer is a model column, not a field index: the first column whose
    // field matches without regard to case, or -1.
    for (int i = 0; i < static_cast<int>(m_columns.size()); ++i)
        if (m_columns[static_cast<std::size_t>(i)].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int DatasetModel::fieldColumn(int modelColumn) const {
    // Out-of-range model columns give -1, which setData treats as having no field to write.
    if (modelColumn < 0 || modelColumn >= static_cast<int>(m_fieldColumns.size()))
        return -1;
    return m_fieldColumns[static_cast<std::size_t>(modelColumn)];
}

int DatasetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_dataset->recordCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_fieldColumns.size());
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int field = fieldColumn(index.column());
    const Column* column =
        m_columns.empty() ? nullptr : &m_columns[static_cast<std::size_t>(index.column())];
    // A column with a cellData callback supplies its own cells, and the dataset value of its field
    // is then not read for it.
    const bool given = column && column->cellData;
    switch (role) {
    case Qt::DisplayRole: {
        // Display text starts from the same raw value that the edit role returns, so a formatter
        // or the built-in formats below see the stored value.
        const QVariant value = given ? column->cellData(index.row(), Qt::EditRole)
                                     : m_dataset->value(index.row(), field);
        // A column formatter takes precedence over the type-based formatting below.
        if (column && column->formatter)
            return column->formatter(value);
        // Decimals show with a comma, for example units 1250 at scale 2 shows as "12,50"; dates
        // show day first and times with seconds.
        if (value.metaType() == QMetaType::fromType<Decimal>())
            return value.value<Decimal>().toString(u',');
        if (value.metaType().id() == QMetaType::QDate)
            return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        if (value.metaType().id() == QMetaType::QTime)
            return value.toTime().toString(QStringLiteral("HH:mm:ss"));
        return value;
    }
    // Editors get the raw value (a Decimal, QDate or QTime), not the display text, so an edit
    // writes back a typed value.
    case Qt::EditRole:
        return given ? column->cellData(index.row(), Qt::EditRole)
                     : m_dataset->value(index.row(), field);
    // Alignment exists only for explicit columns; with the default field mapping, views use their
    // own alignment.
    case Qt::TextAlignmentRole:
        if (column)
            return QVariant::fromValue(column->alignment);
        return {};
    // Any other role, for example colours or check states, comes only from a cellData callback.
    default:
        return given ? column->cellData(index.row(), role) : QVariant();
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Captions of explicit columns win; otherwise the header is the dataset field's own name.
    if (!m_columns.empty() && section >= 0 && section < static_cast<int>(m_columns.size()))
        return m_columns[static_cast<std::size_t>(section)].caption;
    const int field = fieldColumn(section);
    if (field >= 0)
        return m_dataset->fields()[static_cast<std::size_t>(field)].name;
    return {};
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Cells are read-only unless an explicit Column sets editable, so the default every-field
    // model never accepts edits.
    if (index.isValid() && !m_columns.empty() &&
        m_columns[static_cast<std::size_t>(index.column())].editable)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Checking flags here rejects programmatic writes to read-only columns as well as edits made
    // in a view.
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int field = fieldColumn(index.column());
    if (field < 0)
        return false;
    // setValue names no row, so the dataset's current row is moved to the edited row before edit
    // begins.
    if (m_dataset->currentRow() != index.row())
        m_dataset->setCurrentRow(index.row());
    m_dataset->edit();
    m_dataset->setValue(m_dataset->fields()[static_cast<std::size_t>(field)].name, value);
    m_dataset->post();
    return true;
}

bool DatasetModel::canFetchMore(const QModelIndex& parent) const {
    // Views ask for more rows only at the top level, and only while the dataset is open and has
    // rows left to fetch.
    return !parent.isValid() && m_dataset->isOpen() && !m_dataset->allFetched();
}

void DatasetModel::fetchMore(const QModelIndex& parent) {
    // Each call asks the dataset for m_fetchBatch more rows.
    if (!parent.isValid())
        m_dataset->fetchMore(m_fetchBatch);
}

void DatasetModel::redraw() {
    // Emitting dataChanged over every cell repaints without a model reset, so views keep their
    // selection and scroll position.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

} // namespace db
