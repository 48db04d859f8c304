/*
 * Reads a screen's dataset by row position, with its own row separate from the dataset's current
 * row. The current row moves only in moveSourceToPosition, and the destructor restores it. Field
 * indices are cached by name. seek fetches 500 rows at a time until the wanted row is loaded or
 * the cursor has no more.
 */
#include "reports/render/dataset_row_reader.h"

#include "db/dataset.h"

namespace reports {

DatasetRowReader::DatasetRowReader(db::Dataset& dataset)
    : m_dataset(dataset)
    , m_row(dataset.isOpen() ? dataset.currentRow() : -1)
    , m_originalRow(m_row) {}

DatasetRowReader::~DatasetRowReader() {
    if (m_moved && m_dataset.isOpen() && m_originalRow < m_dataset.recordCount()) {
        m_dataset.setCurrentRow(m_originalRow);
    }
}

int DatasetRowReader::column(const QString& name) const {
    const auto found = m_columns.constFind(name);
    if (found != m_columns.cend()) {
        return found.value();
    }
    const int index = m_dataset.fieldIndex(name);
    // A negative index is cached as well, so an unknown name is looked up only once and value()
    // returns empty for it.
    m_columns.insert(name, index);
    return index;
}

bool DatasetRowReader::hasField(const QString& name) const {
    // A list printed before its first search has neither rows nor columns yet: its fields
    // print empty rather than failing the template.
    if (!m_dataset.isOpen() && m_dataset.fields().empty())
        return true;
    return m_dataset.hasField(name);
}

QVariant DatasetRowReader::value(const QString& name) const {
    const int index = column(name);
    if (m_row < 0 || index < 0 || m_row >= m_dataset.recordCount()) {
        return {};
    }
    return m_dataset.value(m_row, index);
}

bool DatasetRowReader::seek(int row) {
    if (!m_dataset.isOpen() || row < 0) {
        m_row = -1;
        return false;
    }
    // Example: seek(1200) with 500 rows loaded fetches twice, reaching 1500; a fetch that returns
    // no rows ends the loop, leaving the row at -1.
    while (row >= m_dataset.recordCount() && !m_dataset.allFetched()) {
        if (m_dataset.fetchMore(500) == 0)
            break;
    }
    m_row = row < m_dataset.recordCount() ? row : -1;
    return m_row >= 0;
}

void DatasetRowReader::moveSourceToPosition() {
    if (m_row >= 0 && m_dataset.currentRow() != m_row) {
        m_dataset.setCurrentRow(m_row);
        m_moved = true;
    }
}

} // namespace reports
