#pragma once

#include "reports/model/display_format.h"
#include "reports/model/report_template.h"
#include "reports/render/page_model.h"
#include "reports/render/row_reader.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace reports {

class PageFlow;

// The names of the report datasets a print command may bind.
inline const QStringList reportDatasetNames{
    QStringLiteral("Fr_Firma"), QStringLiteral("Fr_Rapor_Ust"), QStringLiteral("Fr_Rapor_Alt"),
    QStringLiteral("Fr_FU"),    QStringLiteral("Fr_FT"),        QStringLiteral("Fr_Rapor")};

// Thrown out of run() when the progress callback asks to stop.
class ReportCancelled : public std::runtime_error {
public:
    ReportCancelled()
        : std::runtime_error("report cancelled") {}
};

// A report being laid out a piece at a time, so that a preview can show the first pages
// while the rest follow. Each step lays out one row of the main dataset (with the group
// headers and footers around it) or one of its detail rows, on the thread that owns the
// readers' data.
class ReportLayout {
public:
    ~ReportLayout();
    ReportLayout(const ReportLayout&) = delete;
    ReportLayout& operator=(const ReportLayout&) = delete;

    // Lays out the next row; false once the last page is finished. Throws ReportCancelled
    // when the progress callback stops it.
    bool step();
    bool isFinished() const;
    // Pages complete with their footers: all of them once finished, else all but the one
    // being filled. Until then "[TotalPages#]" holds totalPagesMark.
    int finishedPages() const;
    const PageModel& model() const;
    PageModel takeModel();
    // Keeps a reader the layout reads from for as long as the layout lives.
    void keep(std::unique_ptr<RowReader> reader);

private:
    friend class ReportRunner;
    ReportLayout() = default;

    std::vector<std::unique_ptr<RowReader>> m_kept; // outlive m_layout, which reads them
    std::unique_ptr<PageFlow> m_layout;
};

// Lays a template out over the bound report datasets into pages. Layout depends only on
// the template, the data and the settings given here, so it runs without any window.
class ReportRunner {
public:
    // The value of a name the template uses but does not define; an invalid QVariant when
    // the program has no value for it (the name prints empty).
    using VariableResolver = std::function<QVariant(const QString& name)>;
    // Called after each finished page with the number of pages so far; false stops.
    using Progress = std::function<bool(int pages)>;

    // The reader is not owned and must outlive run(). Names compare without regard to case.
    void bind(const QString& datasetName, RowReader* reader);
    void unbindAll() { m_readers.clear(); }
    void setVariableResolver(VariableResolver resolver) { m_resolver = std::move(resolver); }
    void setNumberSettings(const NumberSettings& settings) { m_numbers = settings; }
    void setNow(const QDateTime& now) { m_now = now; }
    void setProgress(Progress progress) { m_progress = std::move(progress); }

    // Checks the template against the bindings first: a dataset nobody bound or a field
    // it lacks throws ReportError naming the object, the dataset and the field; so does an
    // expression that does not parse.
    PageModel run(std::shared_ptr<const ReportTemplate> report) const;
    // The same checks, then a layout to be stepped through. It copies the bindings, the
    // resolver and the progress callback; the readers must outlive it (or be kept by it).
    std::unique_ptr<ReportLayout> start(std::shared_ptr<const ReportTemplate> report) const;

    RowReader* reader(const QString& datasetName) const;

private:
    QHash<QString, RowReader*> m_readers; // by lower-case name
    VariableResolver m_resolver;
    NumberSettings m_numbers;
    QDateTime m_now;
    Progress m_progress;
};

} // namespace reports
