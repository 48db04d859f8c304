/*
 * Two outputs of a laid-out PageModel: a PDF of every page and a white raster picture of a single
 * page. Both scale the painter to the device with scaleToDevice and then paint each page with
 * paintPage, so they show the same page.
 */
#include "reports/render/report_output.h"

#include "reports/model/report_error.h"
#include "reports/render/page_painter.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>

using namespace Qt::StringLiterals;

namespace reports {

void writePdf(const PageModel& model, const QString& path,
              const std::function<bool(int)>& progress) {
    bool stopped = false;
    {
        QPdfWriter writer(path);
        writer.setCreator(u"Depo Stok"_s);
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QSizeF(model.page.width, model.page.height),
                                     QPageSize::Millimeter, {}, QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        QPainter painter;
        if (!painter.begin(&writer)) {
            throw ReportError(
                u"\"%1\" PDF dosyası yazılamadı."_s.arg(QDir::toNativeSeparators(path)));
        }
        scaleToDevice(painter, writer.resolution(), writer.resolution());
        // At least one page, so an empty model still gives a PDF with one blank page.
        const int pages = std::max<int>(1, int(model.pages.size()));
        for (int i = 0; i < pages; ++i) {
            if (i > 0)
                writer.newPage();
            paintPage(painter, model, i);
            if (progress && !progress(i + 1)) {
                stopped = true;
                break;
            }
        }
        painter.end();
    }
    if (stopped) {
        QFile::remove(path);
        return;
    }
    // Checked only after the writer has closed the file.
    if (!QFile::exists(path)) {
        throw ReportError(u"\"%1\" PDF dosyası yazılamadı."_s.arg(QDir::toNativeSeparators(path)));
    }
}

QImage renderPage(const PageModel& model, int pageIndex, double dpi) {
    // Millimetres to pixels, rounded: a page 210 mm wide at 96 dpi gives 210 / 25.4 × 96 = 793.7,
    // which becomes 794.
    const QSize size(int(model.page.width / 25.4 * dpi + 0.5),
                     int(model.page.height / 25.4 * dpi + 0.5));
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    image.fill(Qt::white);
    QPainter painter(&image);
    scaleToDevice(painter, dpi, dpi);
    paintPage(painter, model, pageIndex);
    return image;
}

} // namespace reports
