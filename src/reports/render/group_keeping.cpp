#include "reports/render/page_flow.h"

#include <QScopeGuard>

namespace reports {

// A group that fits on a page but not in what is left of this one starts on the next; a
// longer one breaks like any rows.
void PageFlow::keepGroupTogether(int level, int row) {
    if (m_at.y <= m_at.pageTop)
        return;
    const double height = trialGroupHeight(level, row);
    if (m_at.y + height > dataBottom() && m_at.pageTop + height <= dataBottom())
        newPage();
}

// The height the group of `level` starting at `row` prints at, found by laying it out on
// trial with the same code as the pages: its headers, its rows with their copies, columns
// and details, the inner groups' headers and footers, and its footers. Afterwards the
// position on the page, the aggregates and the readers are as they were.
double PageFlow::trialGroupHeight(int level, int row) {
    if (!m_reader)
        return 0;
    const Position saved = m_at;
    const ReportAggregates savedAggregates = m_aggregates;
    m_trial = true;
    const auto restore = qScopeGuard([&] {
        m_trial = false;
        m_at = saved;
        m_aggregates = savedAggregates;
        m_reader->seek(row);
        if (m_detailReader)
            m_reader->moveSourceToPosition();
    });
    m_at.y = 0;
    m_at.pageTop = 0;
    m_at.column = 0;

    const auto groups = int(m_compiled.groupHeaders.size());
    startGroups(level, row);
    std::vector<QVariant> keys = groupKeys();
    int r = row;
    for (;;) {
        layMasterRow(r);
        if (m_compiled.detail && m_detailReader) {
            for (int d = 0; layDetailRow(d); ++d) {
            }
        }
        const bool more = m_reader->seek(r + 1);
        const std::vector<QVariant> next = more ? groupKeys() : keys;
        const int changed = more ? firstChangedLevel(next, keys) : -1;
        if (!more || changed <= level) {
            m_reader->seek(r); // footers show the group's last row
            endGroups(level);
            break;
        }
        if (changed < groups) {
            // an inner group ends and the next begins inside this one
            m_reader->seek(r);
            endGroups(changed);
            m_reader->seek(r + 1);
            startGroups(changed, r + 1);
        }
        keys = next;
        ++r;
    }
    closeColumns();
    return m_at.y;
}

} // namespace reports
