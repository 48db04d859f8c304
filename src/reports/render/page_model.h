#pragma once

#include "reports/model/report_template.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

namespace reports {

// Stands in a text for [TotalPages#] until the last page is laid out; the layout then
// writes the count into every page, and a page painted before that shows "…" instead.
inline const QString totalPagesMark = QStringLiteral("\x01TP\x01");

// A laid-out report: positioned primitives on pages, in millimetres from the page's top
// left corner. The look of each primitive (font, frame, colours, barcode type) is its
// template object's, so pages of many rows share it rather than copy it.
struct PageItem {
    const ReportObject* object = nullptr; // kind and look
    QRectF box;
    QString text;   // text as printed; barcode value
    QImage picture; // pictures
    bool checked = false;
};

struct Page {
    std::vector<PageItem> items;
};

struct PageModel {
    std::shared_ptr<const ReportTemplate> report; // owns the objects the items point to
    PageSetup page;
    std::vector<Page> pages;
};

} // namespace reports
