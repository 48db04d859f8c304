#pragma once

#include <QDialog>
#include <QString>

#include <map>

class QTableWidget;

namespace import {

class Worksheet;

// The first rows of a workbook's first sheet, to check the column numbers before an import:
// each column headed by its number and letters, the columns an import would read marked
// with the name of their field. It reads the sheet only; the import asks for its file anew.
class WorkbookPreview : public QDialog {
    Q_OBJECT
public:
    static constexpr int rowsShown = 20;

    // `mapped`: field names by column number.
    WorkbookPreview(const QString& fileName, Worksheet& sheet, const std::map<int, QString>& mapped,
                    QWidget* parent = nullptr);

    QTableWidget* table() const { return m_table; }

private:
    QTableWidget* m_table = nullptr;
};

} // namespace import
