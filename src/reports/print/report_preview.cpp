/*
 * A modal preview of laid-out report pages with paging, zoom, search, printing and export. It
 * holds either a finished PageModel or a ReportLayout, which a zero-interval timer advances in
 * short time slices between events. pageCount and model read from whichever of the two is present.
 * When the layout finishes, its model moves into m_model and the layout is freed. Printing, export
 * and a search past the laid-out pages first call completeLayout, which runs the rest under a
 * progress dialog. Every way of closing the dialog goes through done, which stops an unfinished
 * layout.
 */
#include "reports/print/report_preview.h"

#include "data/messages.h"
#include "db/error.h"
#include "reports/model/report_error.h"
#include "reports/render/page_painter.h"
#include "reports/render/report_output.h"
#include "reports/render/report_runner.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPen>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace reports {
namespace {
// Used for the percentage zooms: "%100" draws at 96 dots per inch.
constexpr double screenDpi = 96;
// How long the layout runs between events: short enough that paging and scrolling stay
// smooth, long enough that the pages come quickly.
constexpr int sliceMs = 40;
} // namespace

ReportPreview::ReportPreview(PageModel model, QWidget* parent)
    : QDialog(parent)
    , m_model(std::move(model)) {
    build();
}

// A finished layout is taken over at once. An unfinished one shows the progress row, and its
// slices start in showEvent. A null layout leaves the preview empty.
ReportPreview::ReportPreview(std::unique_ptr<ReportLayout> layout, QWidget* parent)
    : QDialog(parent)
    , m_layout(std::move(layout)) {
    build();
    if (m_layout && m_layout->isFinished()) {
        finishLayout();
    } else if (m_layout) {
        m_preparing->setVisible(true);
        m_cancel->setVisible(true);
    }
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::build() {
    setObjectName(u"ReportPreview"_s);
    setWindowTitle(u"Rapor Önizleme"_s);
    setModal(true);
    resize(1000, 760);

    auto* tools = new QHBoxLayout;
    QPushButton* first = toolButton(u"btIlkSayfa"_s, u"İlk Sayfa"_s);
    QPushButton* prior = toolButton(u"btOnceki"_s, u"Önceki"_s);
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(u"lbSayfa"_s);
    // room for long reports, whose page count grows while the preview is open
    m_pageLabel->setMinimumWidth(
        m_pageLabel->fontMetrics().horizontalAdvance(u"Sayfa 8888 / 8888"_s));
    QPushButton* next = toolButton(u"btSonraki"_s, u"Sonraki"_s);
    QPushButton* last = toolButton(u"btSonSayfa"_s, u"Son Sayfa"_s);
    m_zoom = new QComboBox(this);
    m_zoom->setObjectName(u"cbYakinlastir"_s);
    m_zoom->addItems({u"Tam Sayfa"_s, u"Sayfa Genişliği"_s, u"%50"_s, u"%75"_s, u"%100"_s,
                      u"%150"_s, u"%200"_s});
    // Index 1 ("Sayfa Genişliği") is the default. zoomDpi and resizeEvent treat indices 0 and 1 as
    // fitted zooms and all later indices as percentages.
    m_zoom->setCurrentIndex(1);
    m_search = new QLineEdit(this);
    m_search->setObjectName(u"edAra"_s);
    m_search->setPlaceholderText(u"Ara"_s);
    // Room for what is typed: twenty characters and more in sight.
    m_search->setMinimumWidth(m_search->fontMetrics().horizontalAdvance(QString(24, u'0')) + 12);
    QPushButton* find = toolButton(u"btBul"_s, u"Bul"_s);
    QPushButton* print = toolButton(u"btYazdir"_s, u"Yazdır"_s);
    QPushButton* pdf = toolButton(u"btPdf"_s, u"PDF Olarak Kaydet"_s);
    QPushButton* png = toolButton(u"btPng"_s, u"Resim Olarak Kaydet"_s);
    // Stays hidden until setRowsExport installs an exporter.
    m_csv = toolButton(u"btVeri"_s, u"Verileri Kaydet"_s);
    m_csv->setVisible(false);
    QPushButton* close = toolButton(u"btKapat"_s, u"Kapat"_s);
    // Paging, zoom and search in one row, printing and export in the next: in one row the
    // search box was squeezed to a few letters.
    for (QWidget* w : std::initializer_list<QWidget*>{first, prior, m_pageLabel, next, last, m_zoom,
                                                      m_search, find}) {
        tools->addWidget(w);
    }
    tools->addStretch();
    auto* outputs = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{print, pdf, png, m_csv})
        outputs->addWidget(w);
    outputs->addStretch();
    m_preparing = new QLabel(this);
    m_preparing->setObjectName(u"lbHazirlaniyor"_s);
    m_preparing->setVisible(false);
    m_preparing->setText(u"Sayfa hazırlanıyor..."_s);
    m_preparing->setMinimumWidth(
        m_preparing->fontMetrics().horizontalAdvance(u"Sayfa hazırlanıyor... 88888 sayfa hazır"_s));
    m_cancel = toolButton(u"btVazgec"_s, u"Vazgeç"_s);
    m_cancel->setVisible(false);
    tools->addWidget(close);

    m_pages = new QListWidget(this);
    m_pages->setObjectName(u"lstSayfalar"_s);
    // While a layout is running, only its finished pages are listed here; pagesArrived adds the
    // rest as they come.
    for (int i = 0; i < pageCount(); ++i) {
        m_pages->addItem(u"Sayfa %1"_s.arg(i + 1));
    }
    m_pages->setMaximumWidth(120);
    m_view = new QLabel;
    m_view->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(u"saSayfa"_s);
    m_scroll->setWidget(m_view);
    m_scroll->setWidgetResizable(true);
    m_scroll->setBackgroundRole(QPalette::Dark);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_pages);
    splitter->addWidget(m_scroll);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({120, 880});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addLayout(outputs);
    layout->addWidget(splitter, 1);
    // shown while later pages are still being laid out
    auto* preparingRow = new QHBoxLayout;
    preparingRow->addWidget(m_preparing);
    preparingRow->addStretch();
    preparingRow->addWidget(m_cancel);
    layout->addLayout(preparingRow);

    connect(first, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(prior, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(next, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(last, &QPushButton::clicked, this, [this] { showPage(pageCount() - 1); });
    // The check `row != m_page` stops the loop that would start when showPage itself sets the
    // current row. A row of -1 is ignored.
    connect(m_pages, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row != m_page)
            showPage(row);
    });
    connect(m_zoom, &QComboBox::currentIndexChanged, this, [this] { renderCurrent(); });
    connect(find, &QPushButton::clicked, this, &ReportPreview::search);
    connect(m_search, &QLineEdit::returnPressed, this, &ReportPreview::search);
    connect(print, &QPushButton::clicked, this, &ReportPreview::print);
    connect(pdf, &QPushButton::clicked, this, &ReportPreview::askPdf);
    connect(png, &QPushButton::clicked, this, &ReportPreview::askPng);
    connect(m_csv, &QPushButton::clicked, this, &ReportPreview::askCsv);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Vazgeç stops the pages still to come and closes the preview: a partial report with
    // no page count is not worth keeping.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_slices = new QTimer(this);
    // With an interval of 0 the timer fires each time the event loop is idle, so slices run back
    // to back with user events handled between them.
    m_slices->setInterval(0);
    connect(m_slices, &QTimer::timeout, this, &ReportPreview::layOutSlice);
    // showPage clamps the index, so 0 is valid even when there are no pages.
    showPage(0);
}

int ReportPreview::pageCount() const {
    return m_layout ? m_layout->finishedPages() : int(m_model.pages.size());
}

const PageModel& ReportPreview::model() const {
    return m_layout ? m_layout->model() : m_model;
}

void ReportPreview::layOutSlice() {
    // m_layingOut blocks re-entry, because completeLayout processes events and the timer could
    // fire inside it.
    if (!m_layout || m_layingOut)
        return;
    m_layingOut = true;
    const int before = pageCount();
    QElapsedTimer slice;
    slice.start();
    try {
        // step() returns false once nothing is left to do. Otherwise the loop stops after sliceMs,
        // and at least one step runs per slice.
        while (m_layout->step() && slice.elapsed() < sliceMs) {
        }
    } catch (const ReportCancelled&) {
        // Cancelling closes the dialog. reject reaches done, which frees the layout, so nothing
        // after this line may use it.
        m_layingOut = false;
        reject();
        return;
    } catch (const ReportError& error) {
        layoutFailed(error.message());
        return;
    } catch (const db::Error& error) {
        // a row the database could not give: the pages to come will never be there
        layoutFailed(error.message());
        return;
    }
    m_layingOut = false;
    if (m_layout->isFinished()) {
        finishLayout();
    } else {
        pagesArrived(before);
    }
}

// The flag is reset before reject so that done can stop the layout. The message appears after the
// preview has closed.
void ReportPreview::layoutFailed(const QString& message) {
    m_layingOut = false;
    reject();
    data::showMessage({u"Uyarı"_s, message, data::MessageIcon::Warning});
}

void ReportPreview::pagesArrived(int before) {
    const int count = pageCount();
    // Only pages beyond those already listed are added, so repeated calls never list a page twice.
    for (int i = m_pages->count(); i < count; ++i) {
        m_pages->addItem(u"Sayfa %1"_s.arg(i + 1));
    }
    m_preparing->setText(u"Sayfa hazırlanıyor... %1 sayfa hazır"_s.arg(count));
    updatePageLabel();
    // Pages from `before` up to count - 1 are new. Example: before 3, count 7 and page 5 shown, so
    // page 5 is drawn again, now finished.
    if (m_page >= before && m_page < count)
        renderCurrent(); // the page shown was unfinished
}

void ReportPreview::finishLayout() {
    m_slices->stop();
    // `before` is read while the layout still exists. After the reset, pageCount reads
    // m_model.pages, which holds every page.
    const int before = pageCount();
    m_model = m_layout->takeModel();
    m_layout.reset();
    m_preparing->setVisible(false);
    m_cancel->setVisible(false);
    pagesArrived(before);
    renderCurrent(); // its "[TotalPages#]" is known now
    emit layoutFinished();
}

void ReportPreview::stopLayout() {
    m_slices->stop();
    m_layout.reset(); // puts the datasets' rows back
    // The model is emptied as well, so no partial pages remain.
    m_model = {};
}

void ReportPreview::done(int result) {
    // accept, reject and Vazgeç all arrive here, so an unfinished layout never outlives the
    // dialog.
    if (m_layout)
        stopLayout();
    QDialog::done(result);
}

bool ReportPreview::completeLayout() {
    // true means every page is now in m_model.
    if (!m_layout)
        return true;
    // A slice is running, or this function is already running further up through processEvents.
    // The caller gets false and does nothing.
    if (m_layingOut)
        return false;
    m_slices->stop();
    m_layingOut = true;
    // The range 0..0 makes the bar a busy indicator. With a minimum duration of 500 ms it appears
    // only for long layouts.
    QProgressDialog progress(u"Rapor hazırlanıyor..."_s, u"Vazgeç"_s, 0, 0, this);
    progress.setWindowTitle(u"Rapor"_s);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    QElapsedTimer slice;
    slice.start();
    bool cancelled = false;
    try {
        while (m_layout->step()) {
            if (slice.elapsed() >= sliceMs) {
                progress.setLabelText(
                    u"Rapor hazırlanıyor... %1 sayfa"_s.arg(m_layout->finishedPages()));
                // Events are processed once per slice so the progress dialog's cancel button
                // works. A preview closed during this call resets m_layout through done, which the
                // next check sees.
                QApplication::processEvents();
                slice.restart();
                if (progress.wasCanceled() || !m_layout) {
                    cancelled = true;
                    break;
                }
            }
        }
    } catch (const ReportCancelled&) {
        cancelled = true;
    } catch (const ReportError& error) {
        progress.close();
        data::showMessage({u"Uyarı"_s, error.message(), data::MessageIcon::Warning});
        cancelled = true;
    } catch (const db::Error& error) {
        progress.close();
        data::showMessage({u"Uyarı"_s, error.message(), data::MessageIcon::Warning});
        cancelled = true;
    }
    m_layingOut = false;
    progress.close();
    // The dialog closed during the run and the layout is gone, so nothing more is touched.
    if (!m_layout)
        return false; // the preview was closed meanwhile
    if (cancelled) {
        // Only the wait is cancelled. Background slices resume and the pages laid out so far are
        // listed.
        m_slices->start(); // the pages go on coming as before
        pagesArrived(pageCount());
        return false;
    }
    finishLayout();
    return true;
}

void ReportPreview::updatePageLabel() {
    // The count is at least 1, so an empty report reads "Sayfa 1 / 1" rather than "/ 0".
    m_pageLabel->setText(u"Sayfa %1 / %2"_s.arg(m_page + 1).arg(std::max(1, pageCount())));
}

QPushButton* ReportPreview::toolButton(const QString& objectName, const QString& caption) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    return button;
}

void ReportPreview::showPage(int index) {
    // Clamps the index to the existing pages. With 5 pages, 7 becomes 4 and -1 becomes 0; with no
    // pages, 0.
    m_page = std::clamp(index, 0, std::max(0, pageCount() - 1));
    updatePageLabel();
    if (m_pages->currentRow() != m_page)
        m_pages->setCurrentRow(m_page);
    renderCurrent();
}

double ReportPreview::zoomDpi() const {
    // Example for the width fit: an A4 page is 210 mm = 8.27 in wide. With a viewport 900 pixels
    // wide, the area is 884 pixels, which gives about 107 dpi.
    const QSize area = m_scroll->viewport()->size() - QSize(16, 16);
    const double pageWidthInches = model().page.width / 25.4;
    const double pageHeightInches = model().page.height / 25.4;
    switch (m_zoom->currentIndex()) {
    case 0:
        // The full-page zoom takes the smaller of the width fit and the height fit so the whole
        // page is visible. Both fitted zooms stay at 10 dpi or more.
        return std::max(10.0,
                        std::min(area.width() / pageWidthInches, area.height() / pageHeightInches));
    case 1:
        return std::max(10.0, area.width() / pageWidthInches);
    default:
        break;
    }
    // The "%" is dropped and the rest parsed: "%150" gives 150, so 96 × 150 / 100 = 144 dpi.
    const double percent = m_zoom->currentText().mid(1).toDouble();
    return screenDpi * percent / 100;
}

void ReportPreview::renderCurrent() {
    const double dpi = zoomDpi();
    QImage image = renderPage(model(), m_page, dpi);
    // The page is checked against pageCount because a search mark may point at a page that is no
    // longer there.
    if (m_found.page == m_page && m_found.page < pageCount()) {
        const std::vector<PageItem>& items = model().pages[std::size_t(m_page)].items;
        if (m_found.item >= 0 && m_found.item < int(items.size())) {
            // The text found, marked as a highlighter marks it on paper.
            QPainter painter(&image);
            painter.scale(dpi / 25.4, dpi / 25.4); // the items' boxes are in millimetres
            const QRectF box = items[std::size_t(m_found.item)].box;
            painter.fillRect(box, QColor(255, 230, 0, 110));
            QPen frame(QColor(230, 120, 0));
            frame.setCosmetic(true);
            frame.setWidth(2);
            painter.setPen(frame);
            painter.drawRect(box);
        }
    }
    m_view->setPixmap(QPixmap::fromImage(image));
    emit pageShown(m_page);
}

void ReportPreview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The zoom to the page's width needs the laid-out size of the window; the page is
    // drawn before the next pages are laid out.
    QTimer::singleShot(0, this, &ReportPreview::renderCurrent);
    // This start is queued after the renderCurrent call above, so the first page is drawn before
    // any slice runs.
    if (m_layout)
        QTimer::singleShot(0, m_slices, qOverload<>(&QTimer::start));
}

void ReportPreview::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Only the two fitted zooms depend on the window's size; a percentage zoom keeps its picture.
    if (m_zoom && m_zoom->currentIndex() < 2)
        renderCurrent();
}

int ReportPreview::itemHolding(int page, int fromItem, const QString& text) const {
    const std::vector<PageItem>& items = model().pages[std::size_t(page)].items;
    for (int index = std::max(0, fromItem); index < int(items.size()); ++index) {
        const PageItem& item = items[std::size_t(index)];
        // Only text items are searched, by case-insensitive substring. A negative fromItem counts
        // as 0, and -1 means no match on this page.
        if (item.object->kind == ObjectKind::Text && item.text.contains(text, Qt::CaseInsensitive))
            return index;
    }
    return -1;
}

void ReportPreview::markFound(int page, int item, const QString& text) {
    // The page, item and text are kept for the highlight in renderCurrent and for findNext to
    // decide whether a new search goes on.
    m_found = {page, item, text};
    if (page == m_page)
        renderCurrent();
    else
        showPage(page);
    // A page taller than the window: scrolled to the text marked, once the scroll area has
    // taken the new picture's size.
    QTimer::singleShot(0, this, [this, page, item] {
        // This runs later, once the scroll area has the new picture's size. If another match or
        // another page was chosen in between, the scroll is skipped.
        if (m_found.page != page || m_found.item != item || m_page != page)
            return;
        const QRectF box = model().pages[std::size_t(page)].items[std::size_t(item)].box;
        const double pixelsPerMm = zoomDpi() / 25.4;
        // The picture stands in the middle of a label that may be wider than it.
        const QSize picture = m_view->pixmap().size();
        const int left = std::max(0, (m_view->width() - picture.width()) / 2);
        const int top = std::max(0, (m_view->height() - picture.height()) / 2);
        // The margins are half the box plus 20 pixels, so the whole box and some space around it
        // come into view.
        m_scroll->ensureVisible(
            left + int(box.center().x() * pixelsPerMm), top + int(box.center().y() * pixelsPerMm),
            int(box.width() * pixelsPerMm / 2) + 20, int(box.height() * pixelsPerMm / 2) + 20);
    });
}

// Returns true when a match is marked. It returns false for empty text, an empty report, a match
// not found, or a layout whose completion was cancelled or failed.
bool ReportPreview::findNext(const QString& text) {
    if (text.isEmpty() || pageCount() == 0)
        return false;
    // "Bul" again goes on after the text marked; a new text, or one marked on a page the
    // user has left, is looked for from the top of the page shown.
    const bool goesOn = m_found.page == m_page && m_found.item >= 0 &&
                        m_found.text.compare(text, Qt::CaseInsensitive) == 0;
    const int startPage = m_page;
    const int startItem = goesOn ? m_found.item + 1 : 0;
    int page = startPage;
    // Searches from the start page through the laid-out pages. If the layout is unfinished, it
    // completes the layout and goes on from the page it reached, since `page` keeps its value.
    // Once the report is complete, it breaks out to wrap around.
    for (int fromItem = startItem;; fromItem = 0) {
        for (; page < pageCount(); ++page, fromItem = 0) {
            if (const int item = itemHolding(page, fromItem, text); item >= 0) {
                markFound(page, item, text);
                return true;
            }
        }
        // The text may be on a page still to come, before the search goes round.
        if (isComplete())
            break;
        // If completion is cancelled or fails, false is returned, the same result as a text not
        // found.
        if (!completeLayout())
            return false;
    }
    for (page = 0; page <= startPage && page < pageCount(); ++page) {
        // Round again, up to the text marked itself when it is the only one.
        if (const int item = itemHolding(page, 0, text);
            item >= 0 && (page < startPage || item < std::max(startItem, 1))) {
            markFound(page, item, text);
            return true;
        }
    }
    return false;
}

void ReportPreview::search() {
    if (!findNext(m_search->text()) && !m_search->text().isEmpty()) {
        data::showMessage({u"Bilgi"_s, u"\"%1\" bulunamadı."_s.arg(m_search->text()),
                           data::MessageIcon::Information});
    }
}

void ReportPreview::print() {
    if (!completeLayout())
        return;
    QPrinter printer(QPrinter::HighResolution); // the system's default printer
    printer.setFullPage(true);
    // The paper size is the model's page in millimetres. ExactMatch keeps that size rather than
    // taking the nearest standard size.
    printer.setPageSize(QPageSize(QSizeF(m_model.page.width, m_model.page.height),
                                  QPageSize::Millimeter, {}, QPageSize::ExactMatch));
    // The range offered in the dialog runs from page 1 to the last page, and is at least 1.
    printer.setFromTo(1, std::max(1, pageCount()));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(u"Yazdır"_s);
    if (dialog.exec() != QDialog::Accepted)
        return;
    int from = 1;
    int to = pageCount();
    // A chosen range is clamped to the existing pages, "current page" prints the page shown, and
    // any other choice prints all pages.
    if (printer.printRange() == QPrinter::PageRange) {
        from = std::max(1, printer.fromPage());
        to = std::min(pageCount(), printer.toPage());
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        from = to = m_page + 1;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        data::showMessage({u"Uyarı"_s, u"Yazıcıya yazdırılamadı."_s, data::MessageIcon::Warning});
        return;
    }
    scaleToDevice(painter, printer.resolution(), printer.resolution());
    for (int page = from; page <= to; ++page) {
        // newPage is called only between pages, so no blank page follows the last one.
        if (page > from)
            printer.newPage();
        // m_model is used directly because completeLayout has moved every page into it.
        paintPage(painter, m_model, page - 1);
    }
}

bool ReportPreview::exportPdf(const QString& path) {
    if (!completeLayout())
        return false;
    writePdf(m_model, path);
    return true;
}

bool ReportPreview::exportPng(const QString& path) {
    if (!completeLayout())
        return false;
    const QFileInfo info(path);
    const QString base = info.dir().filePath(info.completeBaseName());
    // Writes one file per page at 150 dpi. Example: "rapor.png" with 3 pages gives rapor-1.png,
    // rapor-2.png and rapor-3.png. A single page, or an empty report, writes rapor.png.
    for (int i = 0; i < std::max(1, pageCount()); ++i) {
        const QString name =
            pageCount() <= 1 ? base + u".png"_s : u"%1-%2.png"_s.arg(base).arg(i + 1);
        if (!renderPage(m_model, i, 150).save(name, "PNG")) {
            // Stops at the first file that cannot be written; files already written stay.
            throw ReportError(u"\"%1\" dosyası yazılamadı."_s.arg(QDir::toNativeSeparators(name)));
        }
    }
    return true;
}

void ReportPreview::setRowsExport(std::function<void(const QString&)> exporter) {
    m_rowsExport = std::move(exporter);
    // The button is shown only while a non-empty exporter is set.
    m_csv->setVisible(static_cast<bool>(m_rowsExport));
}

void ReportPreview::askCsv() {
    const QString path =
        QFileDialog::getSaveFileName(this, u"Verileri Kaydet"_s, u"rapor.xlsx"_s,
                                     u"Microsoft Excel Belgesi (*.xlsx);;CSV dosyası (*.csv)"_s);
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty() || !m_rowsExport)
        return;
    try {
        m_rowsExport(path);
    } catch (const ReportError& error) {
        data::showMessage({u"Uyarı"_s, error.message(), data::MessageIcon::Warning});
    }
}

void ReportPreview::askPdf() {
    const QString path = QFileDialog::getSaveFileName(this, u"PDF Olarak Kaydet"_s, u"rapor.pdf"_s,
                                                      u"PDF dosyası (*.pdf)"_s);
    if (path.isEmpty())
        return;
    try {
        exportPdf(path);
    } catch (const ReportError& error) {
        data::showMessage({u"Uyarı"_s, error.message(), data::MessageIcon::Warning});
    }
}

void ReportPreview::askPng() {
    const QString path = QFileDialog::getSaveFileName(this, u"Resim Olarak Kaydet"_s,
                                                      u"rapor.png"_s, u"PNG resmi (*.png)"_s);
    if (path.isEmpty())
        return;
    try {
        exportPng(path);
    } catch (const ReportError& error) {
        data::showMessage({u"Uyarı"_s, error.message(), data::MessageIcon::Warning});
    }
}

} // namespace reports
