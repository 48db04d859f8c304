#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace reports {

// How the report engine reads a report dataset: rows by position, read as they are
// needed, so a long list is never copied. A reader starts on the row its data source was
// on (the company record stays the signed-in company's).
class RowReader {
public:
    virtual ~RowReader() = default;
    virtual bool hasField(const QString& name) const = 0; // regardless of case
    // The value of a field of the current row; NULL when there is no current row.
    virtual QVariant value(const QString& name) const = 0;
    // Goes to a row (0 is the first); false, and no current row, when there is no such row.
    virtual bool seek(int row) = 0;
    virtual int position() const = 0; // -1: no current row
    // The row becomes the data source's own current row too, so that its details follow.
    virtual void moveSourceToPosition() {}
};

// Rows held in memory: the tool's small records and tests.
class MemoryRowReader : public RowReader {
public:
    MemoryRowReader(QStringList fields, std::vector<std::vector<QVariant>> rows);
    bool hasField(const QString& name) const override;
    QVariant value(const QString& name) const override;
    bool seek(int row) override;
    int position() const override { return m_row; }

private:
    QStringList m_fields;
    std::vector<std::vector<QVariant>> m_rows;
    int m_row = -1;
};

} // namespace reports
