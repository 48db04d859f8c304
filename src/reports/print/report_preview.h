#pragma once

#include "reports/engine/page_model.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;

namespace reports {

// The preview of a prepared report: pages listed on the left, the page on the right at
// the chosen zoom; paging, search, printing through the system's print dialog (the
// default printer chosen) and export of the pages to PDF or PNG pictures.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreview(PageModel model, QWidget* parent = nullptr);

    int currentPage() const { return m_page; }
    int pageCount() const { return int(m_model.pages.size()); }
    const PageModel& model() const { return m_model; }
    void showPage(int index);
    // Finds the next page, after the current one and round again, whose text holds
    // `text` (letter case ignored); false when none does.
    bool findNext(const QString& text);
    void exportPdf(const QString& path);
    // One picture per page: "name.png" for one page, "name-1.png", "name-2.png"... else.
    void exportPng(const QString& path);
    // Offers "Verileri Kaydet" for the report's data rows (.xlsx or .csv by the chosen
    // name), written by `exporter`.
    void setRowsExport(std::function<void(const QString& path)> exporter);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* toolButton(const QString& objectName, const QString& caption);
    double zoomDpi() const;
    void renderCurrent();
    void search();
    void print();
    void askPdf();
    void askPng();
    void askCsv();

    PageModel m_model;
    int m_page = 0;
    QListWidget* m_pages = nullptr;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_view = nullptr;
    QLabel* m_pageLabel = nullptr;
    QComboBox* m_zoom = nullptr;
    QLineEdit* m_search = nullptr;
    QPushButton* m_csv = nullptr;
    std::function<void(const QString&)> m_rowsExport;
};

} // namespace reports
