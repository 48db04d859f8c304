#pragma once

#include "data/open_lists.h"
#include "import/card_import.h"
#include "import/import_dialog.h"

#include <QProgressDialog>
#include <QString>

#include <map>
#include <vector>

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class TFrm_DataModule;

namespace db {
class Dataset;
class Transaction;
} // namespace db

namespace import {

class ColumnNumberEdit;
class Worksheet;

// The file dialog of every import: all four workbook formats, "*.xls" first as the users
// know it, default suffix "xls". Returns the chosen file, empty when cancelled.
QString chooseWorkbook(QWidget* parent, const QString& preselected = {});

// Opens the workbook and shows its first rows with the mapped columns marked.
void previewWorkbook(QWidget* parent, const QString& fileName,
                     const std::map<int, QString>& mapped);

// The progress of a long import, shown once it takes longer than a moment, with its
// "İptal" button; callback() is what the import calls after each row.
class ImportProgressDialog : public QProgressDialog {
    Q_OBJECT
public:
    explicit ImportProgressDialog(QWidget* parent);
    ImportProgress callback();
};

// The hourglass for as long as it lives.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The common frame of the stock and account import screens: the group tree on the left,
// the hints and column-number editors, the first and last row, "Önizle", "Excel'den
// Aktar" and "Kapat". Esc and "Kapat" close it; it has no close box and Enter moves to
// the next editor.
class CardImportScreen : public ImportDialog {
    Q_OBJECT
public:
    using Run = ImportResult (*)(db::Transaction&, Worksheet&, const ImportSettings&,
                                 const ImportProgress&);

    struct Description {
        const std::vector<ImportField>* fields = nullptr;
        db::Dataset* groups = nullptr;
        QString groupHeading;
        QString upperHint;
        bool codeCheck = false;
        Run run = nullptr;
        data::OpenList listToReread = data::OpenList::StockList;
        // The fields of each editor column, by index into `fields`, with its heading.
        std::vector<std::pair<QString, std::vector<int>>> editorColumns;
    };

    CardImportScreen(TFrm_DataModule& company, Description description, QWidget* parent);

    ColumnNumberEdit* columnEditor(const QString& field) const;
    QSpinBox* firstRowEditor() const { return m_firstRow; }
    QSpinBox* lastRowEditor() const { return m_lastRow; }
    QCheckBox* codeCheck() const { return m_codeCheck; }
    QTreeWidget* groupTree() const { return m_tree; }
    ImportSettings settings() const;

    void aktar();
    void onizle();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::map<int, QString> mappedColumns() const;

    TFrm_DataModule& m_company;
    Description m_description;
    std::vector<ColumnNumberEdit*> m_editors; // one per field
    QSpinBox* m_firstRow = nullptr;
    QSpinBox* m_lastRow = nullptr;
    QCheckBox* m_codeCheck = nullptr;
    QTreeWidget* m_tree = nullptr;
};

// A whole-number editor of a row number, at least `minimum`.
QSpinBox* rowNumberEditor(QWidget* parent, const char* objectName, int minimum, int value);

} // namespace import
