#pragma once

#include "reports/render/row_reader.h"

#include <QHash>

namespace db {
class Dataset;
}

namespace reports {

// A screen's dataset as a report dataset. Rows are read by position, fetching more from
// the open cursor only when the report gets there; the dataset's own current row moves
// only when a detail band needs its details (moveSourceToPosition) and is put back when
// the reader goes.
class DatasetRowReader : public RowReader {
public:
    explicit DatasetRowReader(db::Dataset& dataset);
    ~DatasetRowReader() override;
    DatasetRowReader(const DatasetRowReader&) = delete;
    DatasetRowReader& operator=(const DatasetRowReader&) = delete;

    bool hasField(const QString& name) const override;
    QVariant value(const QString& name) const override;
    bool seek(int row) override;
    int position() const override { return m_row; }
    void moveSourceToPosition() override;

private:
    int column(const QString& name) const;

    db::Dataset& m_dataset;
    int m_row;
    int m_originalRow;
    bool m_moved = false;
    mutable QHash<QString, int> m_columns; // field name as written in the template
};

} // namespace reports
