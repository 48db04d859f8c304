#pragma once

#include "line_fixture.h"

#include "reports/designer/report_designer.h"
#include "reports/print/tfrm_datamodule_rapor.h"
#include "reports/render/page_model.h"
#include "support/temp_databases.h"

#include <QPoint>
#include <QPointF>
#include <QString>

#include <functional>
#include <vector>

namespace designertest {

// A word of a PDF page as pdftotext -bbox reads it: its text and top left corner in
// millimetres from the page's corner.
struct PdfWord {
    QString text;
    QPointF at;
};
std::vector<PdfWord> pdfWords(const QString& pdfPath);

// A signed-in company with three cards (with barcodes) and an open receipt of three
// lines; its program folder holds the shipped templates. The designer opens through the
// module as the screens open it, and `drive` works it with real mouse and key events.
class DesignerFixture : public linetest::LineFixture {
protected:
    void SetUp() override;

    // Runs `open` (a design command); when the designer shows, it is made the active
    // window and handed to `drive`. A preview opened from it is handed to `onPreview`.
    void design(const std::function<void()>& open,
                const std::function<void(reports::designer::ReportDesigner&)>& drive);

    // A point of a band (millimetres within the band) in the view's viewport.
    static QPoint pointIn(reports::designer::ReportDesigner& designer, int band, const QPointF& mm);
    static void click(reports::designer::ReportDesigner& designer, const QPoint& at,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    static void drag(reports::designer::ReportDesigner& designer, const QPoint& from,
                     const QPoint& to);
    // Presses the tool bar or menu command as a user does: its tool button when it has
    // one on a tool bar, else through its menu.
    static void command(reports::designer::ReportDesigner& designer, const QString& name);
    // Drags a field of the data tree and drops it at a point of the view.
    static void dropField(reports::designer::ReportDesigner& designer, const QString& dataset,
                          const QString& field, const QPoint& at);

    QString reportFile(const QString& name) const;

    test::TempFolder program;
    TFrm_DataModule_Rapor module;
    std::function<void(const reports::PageModel&)> onPreview;
};

} // namespace designertest
