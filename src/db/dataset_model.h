#pragma once

#include <QAbstractTableModel>
#include <QPointer>

#include <functional>
#include <vector>

namespace db {

class Dataset;

// A table model over a dataset for the grids. Rows are fetched from the dataset's cursor
// as the view scrolls, so a list of any length opens at once. Edits made in a view go
// through the dataset (edit, set, post): there is no other way to write.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Formatter = std::function<QString(const QVariant&)>;

    struct Column {
        QString field;
        QString caption;
        Formatter formatter; // display text; empty: the value as it is
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        bool editable = false;
        // Cells the owner gives instead of a field's (see ui::GridColumn::cellData).
        std::function<QVariant(int row, int role)> cellData = {};
    };

    explicit DatasetModel(Dataset& dataset, QObject* parent = nullptr);

    Dataset& dataset() const { return *m_dataset; }
    // Without columns, every field of the dataset is shown under its own name.
    void setColumns(std::vector<Column> columns);
    const std::vector<Column>& columns() const { return m_columns; }
    int columnOfField(const QString& field) const;
    void setFetchBatch(int rows) { m_fetchBatch = rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Redraws every cell, for instance after a number format changed.
    void redraw();

private:
    int fieldColumn(int modelColumn) const;
    void rebuildFieldColumns();

    QPointer<Dataset> m_dataset;
    std::vector<Column> m_columns;
    std::vector<int> m_fieldColumns; // model column -> dataset field index
    int m_fetchBatch = 200;
};

} // namespace db
