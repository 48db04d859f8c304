#pragma once

#include "reports/model/display_format.h"
#include "reports/model/expression.h"
#include "reports/render/page_model.h"
#include "reports/render/picture_loader.h"
#include "reports/render/report_aggregates.h"
#include "reports/render/report_runner.h"
#include "reports/render/template_compiler.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

namespace reports {

// Lays a compiled template out over the bound readers into pages, a row a step: bands
// placed down the page and moved to the next one when they do not fit, label rows side by
// side in columns, page headers and footers around every page, "[TotalPages#]" filled in
// once the last page is known. It is the context the template's expressions are evaluated
// in. A group that keeps together is measured by laying it out on trial through this same
// flow (group_keeping.cpp).
class PageFlow : public ExpressionContext {
public:
    PageFlow(QHash<QString, RowReader*> readers, ReportRunner::VariableResolver resolver,
             const NumberSettings& numbers, const QDateTime& now, ReportRunner::Progress progress,
             std::shared_ptr<const ReportTemplate> report);

    // The report's start with its first row, then a row a step, then its end.
    bool step();
    bool finished() const { return m_phase == Phase::Done; }
    int finishedPages() const;
    const PageModel& model() const { return m_model; }
    PageModel takeModel() { return std::move(m_model); }

    // ---- ExpressionContext
    QVariant field(const QString& dataset, const QString& name) const override;
    QVariant variable(const QString& name) const override;
    QVariant aggregate(const AggregateCall& call) const override;
    NumberSettings numberSettings() const override { return m_numbers; }

private:
    // Where the flow stands on the page; a trial layout puts it back afterwards.
    struct Position {
        double y = 0;
        double pageTop = 0; // below the page's headers
        int line = 0;       // [Line#]
        int column = 0;     // of the next label in a line of labels
        double rowTop = 0;  // of the current line of labels
        double rowHeight = 0;
        double rowGap = 0;
    };

    RowReader* readerOf(const CompiledBand& band) const;

    // ---- pages and bands (page_flow.cpp)
    double printableWidth() const;
    double dataBottom() const;
    void startPage();
    void finishPage();
    void newPage();
    double render(const CompiledBand& band, std::vector<PageItem>& items) const;
    QImage pictureOf(const CompiledObject& compiled, const Band& band) const;
    void emitItems(std::vector<PageItem>& items, double x, double y);
    void place(const CompiledBand& band, double x);
    void emitBand(const CompiledBand& band);
    int copiesOf(const CompiledBand& band) const;
    void emitMasterRow(const CompiledBand& band);
    void closeColumns();
    void end();

    // ---- rows and groups (page_flow.cpp)
    std::vector<QVariant> groupKeys() const;
    // The outermost level whose key differs between the two; the number of groups if none.
    int firstChangedLevel(const std::vector<QVariant>& a, const std::vector<QVariant>& b) const;
    void startGroups(int fromLevel, int row);
    void endGroups(int downToLevel);
    void layMasterRow(int row);
    bool layDetailRow(int detailRow);
    bool beginMaster();
    void masterRow();
    void detailRow();
    void nextMasterRow();

    // ---- keeping groups together (group_keeping.cpp)
    void keepGroupTogether(int level, int row);
    double trialGroupHeight(int level, int row);

    const QHash<QString, RowReader*> m_readers;
    const ReportRunner::VariableResolver m_resolver;
    NumberSettings m_numbers;
    QDateTime m_now;
    const ReportRunner::Progress m_progress;
    std::shared_ptr<const ReportTemplate> m_report;
    const CompiledTemplate m_compiled;
    ReportAggregates m_aggregates;

    enum class Phase { Start, Rows, Details, End, Done };
    Phase m_phase = Phase::Start;
    RowReader* m_reader = nullptr;       // of the main data band
    RowReader* m_detailReader = nullptr; // of the detail band
    bool m_rowless = false;              // a main band without a dataset prints once
    int m_row = 0;                       // the main dataset's row the next step lays out
    int m_detailRow = 0;                 // the detail row the next step lays out
    std::vector<QVariant> m_keys;        // of the groups the last row belonged to

    PageModel m_model;
    std::vector<std::pair<std::size_t, std::size_t>> m_deferred; // items with "[TotalPages#]"
    std::vector<PageItem> m_items;
    mutable PictureLoader m_pictures; // filled as rows are laid out
    Position m_at;
    bool m_inData = false;
    // Laying out on trial: nothing reaches the pages and no page breaks, so that m_at.y
    // ends at the height the laid-out bands take.
    bool m_trial = false;
    mutable int m_depth = 0;
};

} // namespace reports
