#pragma once

#include "reports/render/page_model.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QTimer;

namespace reports {

class ReportLayout;

// The preview of a prepared report: pages listed on the left, the page on the right at
// the chosen zoom; paging, search, printing through the system's print dialog (the
// default printer chosen) and export of the pages to PDF or PNG pictures.
//
// Given a report still being laid out, it shows the pages done so far while the rest are
// laid out on this thread in short slices between events (the report reads the screens'
// datasets, which belong to this thread), with "Sayfa hazırlanıyor..." and "Vazgeç" until
// the last page is done. Printing and export first wait for the complete report.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreview(PageModel model, QWidget* parent = nullptr);
    explicit ReportPreview(std::unique_ptr<ReportLayout> layout, QWidget* parent = nullptr);
    ~ReportPreview() override;

    int currentPage() const { return m_page; }
    // The pages finished so far; all of them once the report is complete.
    int pageCount() const;
    bool isComplete() const { return !m_layout; }
    const PageModel& model() const;
    void showPage(int index);
    // Lays out the rest of the report at once, with progress and cancel; false when
    // cancelled (or stopped by a fault), the preview then going on as before.
    bool completeLayout();
    // Finds the next text of the pages that holds `text` (letter case ignored), shows its
    // page and marks it there; false when none does. A new text is looked for from the top
    // of the page shown, the same text again after the one marked, page after page and
    // round again. Before going round it waits for the pages still to come.
    bool findNext(const QString& text);
    // Both wait for the complete report; false when that wait was cancelled.
    bool exportPdf(const QString& path);
    // One picture per page: "name.png" for one page, "name-1.png", "name-2.png"... else.
    bool exportPng(const QString& path);
    // Offers "Verileri Kaydet" for the report's data rows (.xlsx or .csv by the chosen
    // name), written by `exporter`.
    void setRowsExport(std::function<void(const QString& path)> exporter);

    void done(int result) override;

signals:
    void pageShown(int index);
    void layoutFinished();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void layOutSlice();
    void stopLayout();
    void pagesArrived(int before);
    // Ends a layout that failed: the preview closes and the message says why.
    void layoutFailed(const QString& message);
    void finishLayout();
    void updatePageLabel();
    QPushButton* toolButton(const QString& objectName, const QString& caption);
    double zoomDpi() const;
    void renderCurrent();
    // The item of `page`, from `fromItem` on, whose text holds `text`; -1 when none does.
    int itemHolding(int page, int fromItem, const QString& text) const;
    void markFound(int page, int item, const QString& text);
    void search();
    void print();
    void askPdf();
    void askPng();
    void askCsv();

    std::unique_ptr<ReportLayout> m_layout; // while pages are still being laid out
    PageModel m_model;                      // the complete report
    bool m_layingOut = false;               // a slice or completeLayout() is running
    QTimer* m_slices = nullptr;
    QLabel* m_preparing = nullptr;
    QPushButton* m_cancel = nullptr;
    int m_page = 0;
    QListWidget* m_pages = nullptr;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_view = nullptr;
    QLabel* m_pageLabel = nullptr;
    QComboBox* m_zoom = nullptr;
    QLineEdit* m_search = nullptr;
    QPushButton* m_csv = nullptr;
    std::function<void(const QString&)> m_rowsExport;
    // What the search found last: the page and the item on it, marked when shown.
    struct Found {
        int page = -1;
        int item = -1;
        QString text;
    };
    Found m_found;
};

} // namespace reports
