/*
 * ReportRunner collects dataset readers by lower-case name, the variable resolver, the number
 * settings, the time and the progress callback, then copies them into a PageFlow wrapped in a
 * ReportLayout. Each ReportLayout method passes the call straight on to that PageFlow. run() is
 * start() followed by stepping until step() returns false.
 */
#include "reports/render/report_runner.h"

#include "reports/render/page_flow.h"

namespace reports {

ReportLayout::~ReportLayout() = default;

bool ReportLayout::step() {
    return m_layout->step();
}

bool ReportLayout::isFinished() const {
    return m_layout->finished();
}

int ReportLayout::finishedPages() const {
    return m_layout->finishedPages();
}

const PageModel& ReportLayout::model() const {
    return m_layout->model();
}

PageModel ReportLayout::takeModel() {
    return m_layout->takeModel();
}

void ReportLayout::keep(std::unique_ptr<RowReader> reader) {
    m_kept.push_back(std::move(reader));
}

void ReportRunner::bind(const QString& datasetName, RowReader* reader) {
    if (reader) {
        m_readers.insert(datasetName.toLower(), reader);
    } else {
        m_readers.remove(datasetName.toLower());
    }
}

RowReader* ReportRunner::reader(const QString& datasetName) const {
    return m_readers.value(datasetName.toLower());
}

std::unique_ptr<ReportLayout>
ReportRunner::start(std::shared_ptr<const ReportTemplate> report) const {
    // Created with new because ReportLayout's constructor is private; make_unique could not reach
    // it, while ReportRunner is a friend.
    std::unique_ptr<ReportLayout> layout(new ReportLayout);
    layout->m_layout = std::make_unique<PageFlow>(m_readers, m_resolver, m_numbers, m_now,
                                                  m_progress, std::move(report));
    return layout;
}

PageModel ReportRunner::run(std::shared_ptr<const ReportTemplate> report) const {
    const std::unique_ptr<ReportLayout> layout = start(std::move(report));
    // The empty loop only repeats step() until it returns false.
    while (layout->step()) {
    }
    return layout->takeModel();
}

} // namespace reports
