/*
 * Serves in-memory rows one current row at a time: seek() picks the row, and value() reads a field
 * of that row by name, matching it exactly first and otherwise without regard to case.
 */
#include "reports/render/row_reader.h"

namespace reports {

MemoryRowReader::MemoryRowReader(QStringList fields, std::vector<std::vector<QVariant>> rows)
    : m_fields(std::move(fields))
    , m_rows(std::move(rows))
    , m_row(m_rows.empty() ? -1 : 0) {}

bool MemoryRowReader::hasField(const QString& name) const {
    return m_fields.contains(name, Qt::CaseInsensitive);
}

QVariant MemoryRowReader::value(const QString& name) const {
    const auto column = m_fields.indexOf(name);
    int index = int(column);
    if (index < 0) {
        // The loop has no break, so the last case-insensitive match wins; for example, fields "Ad"
        // and "AD" with the name "ad" give column 1.
        for (int i = 0; i < m_fields.size(); ++i) {
            if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
                index = i;
        }
    }
    // A row shorter than the field list yields NULL for a column past its end.
    if (m_row < 0 || index < 0 || index >= int(m_rows[std::size_t(m_row)].size())) {
        return {};
    }
    return m_rows[std::size_t(m_row)][std::size_t(index)];
}

bool MemoryRowReader::seek(int row) {
    m_row = row >= 0 && row < int(m_rows.size()) ? row : -1;
    return m_row >= 0;
}

} // namespace reports
