#include "reports/render/page_flow.h"

#include "reports/model/report_error.h"
#include "reports/render/page_painter.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace reports {

namespace {

// What one run may produce: a template or its data asking for more is refused with a
// message rather than left to fill the memory and the disk.
constexpr int maxCopies = 10000;
constexpr int maxPages = 5000;

// How many times a label row prints: a whole number of its copies expression. Nothing
// to print - an empty value, 0, a negative number or a text that is no number - prints
// the row not at all, so a queued card with no copies gives no label. More than maxCopies
// stops the report.
int copiesFromValue(const QVariant& value, const QString& bandName) {
    bool ok = false;
    double n = toNumber(value, &ok);
    if (!ok && !value.isNull()) {
        n = value.toString().trimmed().replace(u',', u'.').toDouble(&ok);
    }
    if (!ok || std::isnan(n) || n < 1)
        return 0;
    if (n > maxCopies)
        throw ReportError(u"\"%1\" bandının kopya sayısı %2: bir satır en çok %3 kez "
                          u"basılabilir."_s.arg(
                              bandName, std::isfinite(n) ? QString::number(n, 'f', 0) : u"sonsuz"_s,
                              QString::number(maxCopies)));
    return int(std::floor(n));
}

} // namespace

PageFlow::PageFlow(QHash<QString, RowReader*> readers, ReportRunner::VariableResolver resolver,
                   const NumberSettings& numbers, const QDateTime& now,
                   ReportRunner::Progress progress, std::shared_ptr<const ReportTemplate> report)
    : m_readers(std::move(readers))
    , m_resolver(std::move(resolver))
    , m_numbers(numbers)
    , m_now(now.isValid() ? now : QDateTime::currentDateTime())
    , m_progress(std::move(progress))
    , m_report(std::move(report))
    , m_compiled(compileTemplate(*m_report))
    , m_aggregates(m_compiled) {
    checkBindings(m_compiled, m_readers);
    m_keys.resize(m_compiled.groupHeaders.size());
}

bool PageFlow::step() {
    switch (m_phase) {
    case Phase::Start:
        m_model.report = m_report;
        m_model.page = m_report->page;
        startPage();
        m_phase = m_compiled.master && beginMaster() ? Phase::Rows : Phase::End;
        if (m_phase == Phase::Rows)
            masterRow();
        break;
    case Phase::Rows:
        masterRow();
        break;
    case Phase::Details:
        detailRow();
        break;
    case Phase::End:
    case Phase::Done:
        break;
    }
    if (m_phase == Phase::End)
        end();
    return m_phase != Phase::Done;
}

int PageFlow::finishedPages() const {
    const int pages = int(m_model.pages.size());
    return finished() ? pages : std::max(0, pages - 1);
}

QVariant PageFlow::field(const QString& dataset, const QString& name) const {
    const RowReader* reader = m_readers.value(dataset.toLower());
    return reader ? reader->value(name) : QVariant();
}

QVariant PageFlow::variable(const QString& name) const {
    const QString key = name.toLower();
    if (key == u"page#")
        return int(m_model.pages.size());
    if (key == u"totalpages#")
        return totalPagesMark;
    if (key == u"line#")
        return m_at.line;
    if (key == u"date")
        return m_now.date();
    if (key == u"time")
        return m_now.time().toString(u"HH:mm:ss"_s);
    const auto own = m_compiled.variables.find(key);
    if (own != m_compiled.variables.end()) {
        if (m_depth > 16)
            return {}; // a variable defined through itself
        ++m_depth;
        const QVariant value = own->second.evaluate(*this);
        --m_depth;
        return value;
    }
    return m_resolver ? m_resolver(name) : QVariant();
}

QVariant PageFlow::aggregate(const AggregateCall& call) const {
    return m_aggregates.value(call);
}

RowReader* PageFlow::readerOf(const CompiledBand& band) const {
    return band.band->dataset.isEmpty() ? nullptr : m_readers.value(band.band->dataset.toLower());
}

// ---- pages and bands

double PageFlow::printableWidth() const {
    const PageSetup& p = m_report->page;
    return p.width - p.marginLeft - p.marginRight;
}

double PageFlow::dataBottom() const {
    const PageSetup& p = m_report->page;
    return p.height - p.marginBottom -
           (m_compiled.pageFooter ? m_compiled.pageFooter->band->height : 0);
}

void PageFlow::startPage() {
    if (int(m_model.pages.size()) >= maxPages)
        throw ReportError(u"Rapor %1 sayfayı aşıyor; bu kadar uzun bir rapor hazırlanmaz. "
                          u"Raporu daraltıp yeniden deneyiniz."_s.arg(maxPages));
    m_model.pages.emplace_back();
    m_at.y = m_report->page.marginTop;
    m_aggregates.resetPage();
    if (m_model.pages.size() == 1 && m_compiled.title)
        place(*m_compiled.title, m_report->page.marginLeft);
    if (m_compiled.pageHeader)
        place(*m_compiled.pageHeader, m_report->page.marginLeft);
    if (m_inData && m_compiled.columnHeader)
        place(*m_compiled.columnHeader, m_report->page.marginLeft);
    m_at.pageTop = m_at.y;
}

void PageFlow::finishPage() {
    if (m_compiled.pageFooter) {
        const double saved = m_at.y;
        m_at.y = dataBottom();
        place(*m_compiled.pageFooter, m_report->page.marginLeft);
        m_at.y = saved;
    }
    if (m_progress && !m_progress(int(m_model.pages.size())))
        throw ReportCancelled();
}

void PageFlow::newPage() {
    if (m_trial)
        return; // a trial measures the bands one below the other
    closeColumns();
    finishPage();
    startPage();
}

// Renders a band's objects relative to the band; gives the band's height.
double PageFlow::render(const CompiledBand& band, std::vector<PageItem>& items) const {
    items.clear();
    double bottom = 0;
    for (const CompiledObject& compiled : band.objects) {
        const ReportObject& object = *compiled.object;
        PageItem item;
        item.object = &object;
        item.box = object.box;
        switch (object.kind) {
        case ObjectKind::Text: {
            item.text = compiled.text.render(*this, object.format);
            if (object.canGrow && !item.text.isEmpty()) {
                const double needed = textHeight(object, item.text);
                item.box.setHeight(std::max(object.box.height(), needed));
            }
            break;
        }
        case ObjectKind::Barcode:
            item.text = compiled.text.render(*this, object.format);
            break;
        case ObjectKind::Picture:
            item.picture = pictureOf(compiled, *band.band);
            break;
        case ObjectKind::CheckBox:
            if (const Expression* e = compiled.text.single()) {
                item.checked = toBool(e->evaluate(*this));
            } else {
                item.checked = toBool(compiled.text.render(*this, {}));
            }
            break;
        case ObjectKind::Line:
        case ObjectKind::Rectangle:
            break;
        }
        bottom = std::max(bottom, item.box.bottom());
        items.push_back(std::move(item));
    }
    const Band& b = *band.band;
    double height = b.height;
    if (b.canGrow)
        height = std::max(height, bottom);
    if (b.canShrink)
        height = std::min(height, bottom);
    return height;
}

QImage PageFlow::pictureOf(const CompiledObject& compiled, const Band& band) const {
    const Expression* e = compiled.text.single();
    const QVariant value = e ? e->evaluate(*this) : QVariant(compiled.text.render(*this, {}));
    const ReportObject& object = *compiled.object;
    if (value.typeId() == QMetaType::QByteArray) {
        return m_pictures.fromBytes(value.toByteArray(), object.box.size(),
                                    objectLabel(object, band));
    }
    const QString path = value.toString();
    return path.isEmpty() ? QImage()
                          : m_pictures.fromFile(path, object.box.size(), objectLabel(object, band));
}

void PageFlow::emitItems(std::vector<PageItem>& items, double x, double y) {
    if (m_trial) {
        items.clear();
        return;
    }
    Page& page = m_model.pages.back();
    for (PageItem& item : items) {
        item.box.translate(x, y);
        if (item.object->kind == ObjectKind::Text && item.text.contains(totalPagesMark))
            m_deferred.emplace_back(m_model.pages.size() - 1, page.items.size());
        page.items.push_back(std::move(item));
    }
    items.clear();
}

// Places a band at the current position without looking at the space left.
void PageFlow::place(const CompiledBand& band, double x) {
    const double height = render(band, m_items);
    emitItems(m_items, x, m_at.y);
    m_at.y += height;
}

// Places a band in the flow: on a new page when it does not fit on this one.
void PageFlow::emitBand(const CompiledBand& band) {
    closeColumns();
    if (band.band->startNewPage && m_at.y > m_at.pageTop)
        newPage();
    double height = render(band, m_items);
    if (!m_trial && m_at.y + height > dataBottom() && m_at.y > m_at.pageTop) {
        newPage();
        height = render(band, m_items); // [Page#] of the new page
    }
    emitItems(m_items, m_report->page.marginLeft, m_at.y);
    m_at.y += height;
}

int PageFlow::copiesOf(const CompiledBand& band) const {
    return band.copies.isEmpty()
               ? 1
               : copiesFromValue(band.copies.evaluate(*this), bandLabel(*band.band));
}

void PageFlow::emitMasterRow(const CompiledBand& band) {
    const int copies = copiesOf(band);
    const int columns = band.band->columns;
    if (columns <= 1) {
        for (int i = 0; i < copies; ++i) {
            emitBand(band);
            m_at.y += band.band->rowGap;
        }
        return;
    }
    const double gap = band.band->columnGap;
    const double columnWidth = (printableWidth() - (columns - 1) * gap) / columns;
    for (int i = 0; i < copies; ++i) {
        double height = render(band, m_items);
        if (m_at.column == 0) {
            if (band.band->startNewPage && m_at.y > m_at.pageTop && i == 0)
                newPage();
            if (!m_trial && m_at.y + height > dataBottom() && m_at.y > m_at.pageTop) {
                newPage();
                height = render(band, m_items);
            }
            m_at.rowTop = m_at.y;
            m_at.rowHeight = 0;
        }
        emitItems(m_items, m_report->page.marginLeft + m_at.column * (columnWidth + gap),
                  m_at.rowTop);
        m_at.rowHeight = std::max(m_at.rowHeight, height);
        m_at.rowGap = band.band->rowGap;
        m_at.y = m_at.rowTop + m_at.rowHeight;
        if (++m_at.column == columns)
            closeColumns();
    }
}

void PageFlow::closeColumns() {
    if (m_at.column > 0) {
        m_at.y = m_at.rowTop + m_at.rowHeight + m_at.rowGap;
        m_at.column = 0;
    }
}

void PageFlow::end() {
    closeColumns();
    if (m_compiled.summary)
        emitBand(*m_compiled.summary);
    finishPage();
    const QString total = QString::number(m_model.pages.size());
    for (const auto& [pageIndex, itemIndex] : m_deferred) {
        QString& text = m_model.pages[pageIndex].items[itemIndex].text;
        text.replace(totalPagesMark, total);
    }
    m_phase = Phase::Done;
}

// ---- rows and groups

std::vector<QVariant> PageFlow::groupKeys() const {
    std::vector<QVariant> keys;
    keys.reserve(m_compiled.groupHeaders.size());
    for (const CompiledBand* header : m_compiled.groupHeaders)
        keys.push_back(header->condition.evaluate(*this));
    return keys;
}

int PageFlow::firstChangedLevel(const std::vector<QVariant>& a,
                                const std::vector<QVariant>& b) const {
    const auto groups = int(m_compiled.groupHeaders.size());
    for (int level = 0; level < groups; ++level) {
        if (a[std::size_t(level)] != b[std::size_t(level)])
            return level;
    }
    return groups;
}

void PageFlow::startGroups(int fromLevel, int row) {
    for (int level = fromLevel; level < int(m_compiled.groupHeaders.size()); ++level) {
        m_aggregates.resetGroup(level);
        const CompiledBand& header = *m_compiled.groupHeaders[std::size_t(level)];
        if (header.band->keepTogether && !m_trial)
            keepGroupTogether(level, row);
        emitBand(header);
    }
}

void PageFlow::endGroups(int downToLevel) {
    for (int level = int(m_compiled.groupFooters.size()) - 1; level >= downToLevel; --level) {
        if (const CompiledBand* footer = m_compiled.groupFooters[std::size_t(level)])
            emitBand(*footer);
    }
}

// The main dataset's row (positioned on it) with its copies.
void PageFlow::layMasterRow(int row) {
    m_at.line = row + 1;
    emitMasterRow(*m_compiled.master);
    m_aggregates.accumulate(AggregateTarget::Master, *this);
}

// A row of the detail band of the current main row; false past its last.
bool PageFlow::layDetailRow(int detailRow) {
    if (m_reader)
        m_reader->moveSourceToPosition(); // the details are those of the main row
    if (!m_detailReader->seek(detailRow))
        return false;
    m_at.line = detailRow + 1;
    emitBand(*m_compiled.detail);
    m_aggregates.accumulate(AggregateTarget::Detail, *this);
    return true;
}

// Positions the main dataset on its first row; false when it has none.
bool PageFlow::beginMaster() {
    m_reader = readerOf(*m_compiled.master);
    m_rowless = m_compiled.master->band->dataset.isEmpty();
    if (!m_rowless && (!m_reader || !m_reader->seek(0)))
        return false;
    m_inData = true;
    if (m_compiled.columnHeader)
        emitBand(*m_compiled.columnHeader);
    m_detailReader = m_compiled.detail ? readerOf(*m_compiled.detail) : nullptr;
    m_row = 0;
    return true;
}

// One row of the main dataset: the footers of the groups it ends, the headers of those
// it starts, the row; its details follow a step each.
void PageFlow::masterRow() {
    const int row = m_row;
    const std::vector<QVariant> keys = groupKeys();
    const int changed = row == 0 ? 0 : firstChangedLevel(keys, m_keys);
    if (row > 0 && changed < int(m_compiled.groupHeaders.size())) {
        m_reader->seek(row - 1); // footers show the group's last row
        endGroups(changed);
        m_reader->seek(row);
    }
    m_keys = keys;
    startGroups(changed, row);
    layMasterRow(row);
    if (m_compiled.detail && m_detailReader) {
        m_detailRow = 0;
        m_phase = Phase::Details; // a detail row a step: a long document comes in pages too
        return;
    }
    nextMasterRow();
}

// A row of the detail band; after the last, on to the next row of the main dataset.
void PageFlow::detailRow() {
    if (layDetailRow(m_detailRow)) {
        ++m_detailRow;
        return;
    }
    m_phase = Phase::Rows;
    nextMasterRow();
}

// Moves to the main dataset's next row; after the last, the closing footers.
void PageFlow::nextMasterRow() {
    const int row = m_row;
    if (!m_rowless && m_reader->seek(row + 1)) {
        ++m_row;
        return;
    }
    if (m_reader && !m_rowless)
        m_reader->seek(row);
    m_at.line = row + 1;
    endGroups(0);
    m_inData = false;
    m_phase = Phase::End;
}

} // namespace reports
