/*
 * Lays out a report template over bound row readers and produces a PageModel of pages holding
 * positioned items. ReportRunner keeps the dataset bindings and settings; start builds a Layout,
 * whose constructor parses every expression and checks every field reference, and wraps it in a
 * ReportLayout that forwards step calls. Each step moves a phase machine on by one unit: the first
 * step places the page top and the first master row, later steps place one master row (with the
 * group footers and headers around it) or one detail row, and the final step places the summary,
 * closes the last page and fills in the total-page mark. Layout is also the ExpressionContext
 * every expression reads fields, variables, line numbers and aggregates from, so what prints
 * depends on where its readers and accumulators stand at that moment.
 */
#include "reports/engine/report_runner.h"

#include "reports/engine/expression.h"
#include "reports/engine/page_painter.h"
#include "reports/engine/picture_loader.h"
#include "reports/engine/report_error.h"
#include "reports/engine/text_template.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

using namespace Qt::StringLiterals;

namespace reports {
namespace {

// What one run may produce: a template or its data asking for more is refused with a
// message rather than left to fill the memory and the disk.
constexpr int maxCopies = 10000;
// startPage checks this before adding a page, so a run can hold up to this many pages before it
// throws.
constexpr int maxPages = 5000;

// How many times a label row prints: a whole number of its copies expression. Nothing
// to print - an empty value, 0, a negative number or a text that is no number - prints
// the row not at all, so a queued card with no copies gives no label. More than maxCopies
// stops the report.
int copiesFromValue(const QVariant& value, const QString& bandName) {
    // If toNumber fails on a non-null value, its text is read again with the comma taken as the
    // decimal sign. For example, "3,7" becomes 3.7 and prints 3 copies, and 0.5 prints none.
    bool ok = false;
    double n = toNumber(value, &ok);
    if (!ok && !value.isNull()) {
        n = value.toString().trimmed().replace(u',', u'.').toDouble(&ok);
    }
    // NaN and values below 1 give 0, so the row is skipped and no error is raised.
    if (!ok || std::isnan(n) || n < 1)
        return 0;
    // An infinite value also lands here, and the message shows a word in place of the number.
    if (n > maxCopies)
        throw ReportError(u"\"%1\" bandının kopya sayısı %2: bir satır en çok %3 kez "
                          u"basılabilir."_s.arg(
                              bandName, std::isfinite(n) ? QString::number(n, 'f', 0) : u"sonsuz"_s,
                              QString::number(maxCopies)));
    return int(std::floor(n));
}

// Pairs a template object with its parsed text. The pointer refers into the template that m_report
// keeps alive for as long as the Layout exists.
struct CompiledObject {
    const ReportObject* object = nullptr;
    TextTemplate text;
};

// One template band with its parsed expressions. For a group header, condition is the group key
// that masterRow compares from row to row. copies is read only for the master band.
struct CompiledBand {
    const Band* band = nullptr;
    std::vector<CompiledObject> objects;
    Expression condition;
    Expression copies;
};

// Selects which rows feed an accumulator: each master row or each detail row.
enum class Target { Master, Detail };

// Running state of one aggregate call. sum takes only numeric values, while count takes every
// value it accepts. min and max keep numbers as double and other values as they are.
struct Accumulator {
    const AggregateCall* call = nullptr;
    Target target = Target::Master;
    int resetLevel = -1; // group level; -1 never; pageReset every page
    double sum = 0;
    int count = 0;
    QVariant min;
    QVariant max;
    void reset() {
        sum = 0;
        count = 0;
        min = {};
        max = {};
    }
};
// Kept apart from -1 (never reset) and from the group levels, which start at 0.
constexpr int pageReset = -2;

// Builds the name used in error messages. It is the object's own name, or, when the object has
// none, a phrase made from the band label and the object kind.
QString objectLabel(const ReportObject& object, const Band& band) {
    return object.name.isEmpty() ? u"%1 bandındaki %2"_s.arg(
                                       band.name.isEmpty() ? bandKindCaption(band.kind) : band.name,
                                       objectKindName(object.kind))
                                 : object.name;
}

QString bandLabel(const Band& band) {
    return band.name.isEmpty() ? bandKindCaption(band.kind) : band.name;
}

} // namespace

class Layout : public ExpressionContext {
public:
    // compile and check run here, so a bad template or a missing field throws before any page
    // exists. The time is taken once, so Date and Time are the same on every page.
    Layout(QHash<QString, RowReader*> readers, ReportRunner::VariableResolver resolver,
           const NumberSettings& numbers, const QDateTime& now, ReportRunner::Progress progress,
           std::shared_ptr<const ReportTemplate> report)
        : m_readers(std::move(readers))
        , m_resolver(std::move(resolver))
        , m_numbers(numbers)
        , m_now(now.isValid() ? now : QDateTime::currentDateTime())
        , m_progress(std::move(progress))
        , m_report(std::move(report)) {
        compile();
        check();
    }

    // The report's start with its first row, then a row a step, then its end.
    bool step() {
        // Returns false only once the phase is Done, which lets run loop on it until the report is
        // complete.
        switch (m_phase) {
        case Phase::Start:
            m_model.report = m_report;
            m_model.page = m_report->page;
            startPage();
            // With no master band, or a dataset without rows, the run goes straight to End.
            // Otherwise the first row is laid out in this same step.
            m_phase = m_master && beginMaster() ? Phase::Rows : Phase::End;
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
        // A step that reaches End also runs end(), so the step that places the last rows also
        // places the summary and returns false.
        if (m_phase == Phase::End)
            end();
        return m_phase != Phase::Done;
    }

    bool finished() const { return m_phase == Phase::Done; }
    // Until the run finishes, the last page can still receive bands, so it is left out of the
    // count. For example, 3 pages in progress give 2.
    int finishedPages() const {
        const int pages = int(m_model.pages.size());
        return finished() ? pages : std::max(0, pages - 1);
    }
    const PageModel& model() const { return m_model; }
    // Leaves m_model moved-from, so it belongs after the run; run calls it once, after stepping to
    // the end.
    PageModel takeModel() { return std::move(m_model); }

    // ---- ExpressionContext
    QVariant field(const QString& dataset, const QString& name) const override {
        // The dataset name is lowercased, matching how bind stores it. An unbound dataset yields
        // an invalid QVariant rather than an error.
        const RowReader* reader = m_readers.value(dataset.toLower());
        return reader ? reader->value(name) : QVariant();
    }

    // The built-in names are tested before template variables, so a template variable cannot
    // replace them. Page# is the number of pages so far, which is the current page counting from
    // 1.
    QVariant variable(const QString& name) const override {
        const QString key = name.toLower();
        if (key == u"page#")
            return int(m_model.pages.size());
        // Returns a mark, not a number. Text that contains it is recorded in emitItems and
        // rewritten in end() once the page count is known.
        if (key == u"totalpages#")
            return totalPagesMark;
        if (key == u"line#")
            return m_line;
        if (key == u"date")
            return m_now.date();
        if (key == u"time")
            return m_now.time().toString(u"HH:mm:ss"_s);
        // Template variables are evaluated again on each use, so they follow the current row. A
        // name that matches none of them goes to the resolver with its original case.
        const auto own = m_variables.find(key);
        if (own != m_variables.end()) {
            // m_depth is mutable because this method is const. Past 16 nested lookups, an empty
            // value ends the recursion.
            if (m_depth > 16)
                return {}; // a variable defined through itself
            ++m_depth;
            const QVariant value = own->second.evaluate(*this);
            --m_depth;
            return value;
        }
        return m_resolver ? m_resolver(name) : QVariant();
    }

    QVariant aggregate(const AggregateCall& call) const override {
        // Looks the accumulator up by the AggregateCall's address, so each aggregate written in a
        // text has its own totals. A call that was not collected gives an empty value.
        const auto found = m_accumulatorOf.find(&call);
        if (found == m_accumulatorOf.end())
            return {};
        const Accumulator& a = m_accumulators[found->second];
        switch (call.function) {
        case AggregateCall::Function::Sum:
            return a.sum;
        case AggregateCall::Function::Count:
            return a.count;
        case AggregateCall::Function::Avg:
            // Avg is null when count is 0, which avoids dividing by zero.
            return a.count ? QVariant(a.sum / a.count) : QVariant();
        case AggregateCall::Function::Min:
            return a.min;
        case AggregateCall::Function::Max:
            return a.max;
        }
        return {};
    }

    NumberSettings numberSettings() const override { return m_numbers; }

private:
    // ---- preparing

    void compile() {
        // The object count is checked before anything is parsed, and the check throws ReportError
        // when the limit is exceeded.
        std::size_t objects = 0;
        for (const Band& band : m_report->bands)
            objects += band.objects.size();
        if (objects > std::size_t(maxTemplateObjects))
            throw ReportError(
                u"Şablonda %1 nesne var; bir şablonda en çok %2 nesne olabilir."_s.arg(objects).arg(
                    maxTemplateObjects));
        // Names are lowercased to match variable(). If two variables share a name regardless of
        // case, the later one replaces the earlier.
        for (const ReportVariable& variable : m_report->variables) {
            m_variables[variable.name.toLower()] =
                Expression::parse(variable.expression, variable.name);
        }
        m_bands.reserve(m_report->bands.size());
        for (const Band& band : m_report->bands) {
            CompiledBand compiled;
            compiled.band = &band;
            for (const ReportObject& object : band.objects) {
                compiled.objects.push_back(
                    {&object, TextTemplate::parse(object.text, objectLabel(object, band))});
            }
            if (!band.condition.isEmpty()) {
                compiled.condition = Expression::parse(band.condition, bandLabel(band));
            }
            if (!band.copies.isEmpty()) {
                compiled.copies = Expression::parse(band.copies, bandLabel(band));
            }
            m_bands.push_back(std::move(compiled));
        }
        // For each single-band kind, setOnce keeps the first band in template order. Later
        // duplicates are still compiled and checked but never printed. Group headers keep template
        // order, and a header's index is its level.
        std::vector<CompiledBand*> footers;
        for (CompiledBand& band : m_bands) {
            switch (band.band->kind) {
            case BandKind::ReportTitle:
                setOnce(m_title, band);
                break;
            case BandKind::PageHeader:
                setOnce(m_pageHeader, band);
                break;
            case BandKind::ColumnHeader:
                setOnce(m_columnHeader, band);
                break;
            case BandKind::GroupHeader:
                m_groupHeaders.push_back(&band);
                break;
            case BandKind::MasterData:
                setOnce(m_master, band);
                break;
            case BandKind::DetailData:
                setOnce(m_detail, band);
                break;
            case BandKind::GroupFooter:
                footers.push_back(&band);
                break;
            case BandKind::PageFooter:
                setOnce(m_pageFooter, band);
                break;
            case BandKind::ReportSummary:
                setOnce(m_summary, band);
                break;
            }
        }
        // the first header pairs with the last footer: the outermost group
        m_groupFooters.assign(m_groupHeaders.size(), nullptr);
        // Footers pair with headers in reverse order. With headers H0, H1 and footers Fa, Fb, H0
        // gets Fb and H1 gets Fa. Footers beyond the header count are dropped. With one footer and
        // two headers, level 0 gets it and level 1 gets none.
        for (std::size_t i = 0; i < footers.size() && i < m_groupHeaders.size(); ++i) {
            m_groupFooters[i] = footers[footers.size() - 1 - i];
        }
        m_keys.resize(m_groupHeaders.size());
        // Must follow the slot assignments above, because targetOf reads m_master and m_detail.
        collectAggregates();
    }

    static void setOnce(CompiledBand*& slot, CompiledBand& band) {
        if (!slot)
            slot = &band;
    }

    // Gives the level whose header or footer is this band, or -1 for other bands and for footers
    // that paired with no header.
    int groupLevelOf(const CompiledBand* band) const {
        for (std::size_t i = 0; i < m_groupHeaders.size(); ++i) {
            if (m_groupHeaders[i] == band || m_groupFooters[i] == band)
                return int(i);
        }
        return -1;
    }

    // A page-footer aggregate resets on every page and a group band's aggregate at its level.
    // Aggregates in any other band never reset, so a summary's aggregates cover the whole run.
    void collectAggregates() {
        for (CompiledBand& band : m_bands) {
            int reset = -1;
            if (band.band->kind == BandKind::PageFooter)
                reset = pageReset;
            if (band.band->kind == BandKind::GroupFooter ||
                band.band->kind == BandKind::GroupHeader) {
                reset = groupLevelOf(&band);
            }
            for (const CompiledObject& object : band.objects) {
                for (const auto& part : object.text.parts()) {
                    // Every aggregate call in every text part gets its own accumulator, indexed
                    // through m_accumulatorOf.
                    for (const AggregateCall* call : part.expression.aggregates()) {
                        Accumulator a;
                        a.call = call;
                        a.resetLevel = reset;
                        a.target = targetOf(*call, *object.object, *band.band);
                        m_accumulatorOf[call] = m_accumulators.size();
                        m_accumulators.push_back(a);
                    }
                }
            }
        }
    }

    // An explicit band name is matched without regard to case, first against the detail band and
    // then the master. A name matching neither throws. Without a name, an argument that reads a
    // field of the detail dataset targets Detail. Anything else, including a Count with no
    // argument, targets Master.
    Target targetOf(const AggregateCall& call, const ReportObject& object, const Band& band) const {
        if (!call.band.isEmpty()) {
            if (m_detail && m_detail->band->name.compare(call.band, Qt::CaseInsensitive) == 0) {
                return Target::Detail;
            }
            if (m_master && m_master->band->name.compare(call.band, Qt::CaseInsensitive) == 0) {
                return Target::Master;
            }
            throw ReportError(
                u"\"%1\" nesnesi \"%2\" bandı üzerinden toplam alıyor; şablonda "
                u"bu adda bir veri bandı yok."_s.arg(objectLabel(object, band), call.band));
        }
        if (m_detail && call.argument) {
            const QString detailSet = m_detail->band->dataset;
            // an aggregate of a detail field runs over the detail rows
            bool usesDetail = false;
            for (const FieldReference& ref : Expression::fieldsOf(*call.argument)) {
                if (ref.dataset.compare(detailSet, Qt::CaseInsensitive) == 0)
                    usesDetail = true;
            }
            if (usesDetail)
                return Target::Detail;
        }
        return Target::Master;
    }

    void check() const {
        // Every expression's fields are resolved against the bound readers here, so these errors
        // appear before layout starts rather than halfway through.
        auto requireDataset = [&](const QString& dataset, const QString& who) -> const RowReader* {
            const RowReader* reader = m_readers.value(dataset.toLower());
            if (!reader) {
                throw ReportError(u"\"%1\" nesnesi \"%2\" veri kümesini kullanıyor; bu veri "
                                  u"kümesi bağlanmamış."_s.arg(who, dataset));
            }
            return reader;
        };
        auto checkFields = [&](const std::vector<FieldReference>& fields, const QString& who) {
            for (const FieldReference& ref : fields) {
                const RowReader* reader = requireDataset(ref.dataset, who);
                if (!reader->hasField(ref.field)) {
                    throw ReportError(u"\"%1\" nesnesi \"%2\" veri kümesinin \"%3\" alanını "
                                      u"kullanıyor; bu alan veri kümesinde yok."_s.arg(
                                          who, ref.dataset, ref.field));
                }
            }
        };
        for (const auto& [name, expression] : m_variables) {
            checkFields(expression.fields(), name);
        }
        for (const CompiledBand& band : m_bands) {
            const QString label = bandLabel(*band.band);
            // A data band with an empty dataset is allowed: it prints once, without rows.
            if ((band.band->kind == BandKind::MasterData ||
                 band.band->kind == BandKind::DetailData) &&
                !band.band->dataset.isEmpty() && !m_readers.value(band.band->dataset.toLower())) {
                throw ReportError(u"\"%1\" bandı \"%2\" veri kümesini kullanıyor; bu veri kümesi "
                                  u"bağlanmamış."_s.arg(label, band.band->dataset));
            }
            checkFields(band.condition.fields(), label);
            checkFields(band.copies.fields(), label);
            for (const CompiledObject& object : band.objects) {
                for (const auto& part : object.text.parts()) {
                    checkFields(part.expression.fields(), objectLabel(*object.object, *band.band));
                }
            }
        }
    }

    // Returns null both for a band without a dataset and for a dataset name that is not bound.
    RowReader* readerOf(const CompiledBand& band) const {
        return band.band->dataset.isEmpty() ? nullptr
                                            : m_readers.value(band.band->dataset.toLower());
    }

    // ---- laying out

    double printableWidth() const {
        const PageSetup& p = m_report->page;
        return p.width - p.marginLeft - p.marginRight;
    }
    // Reserves the page footer's height at the bottom, so flowing bands stop above it.
    double dataBottom() const {
        const PageSetup& p = m_report->page;
        return p.height - p.marginBottom - (m_pageFooter ? m_pageFooter->band->height : 0);
    }

    void startPage() {
        // The check comes before the page is added. The page counted here is also the Page# value
        // its header will show.
        if (int(m_model.pages.size()) >= maxPages)
            throw ReportError(u"Rapor %1 sayfayı aşıyor; bu kadar uzun bir rapor hazırlanmaz. "
                              u"Raporu daraltıp yeniden deneyiniz."_s.arg(maxPages));
        m_model.pages.emplace_back();
        m_y = m_report->page.marginTop;
        // Page-level accumulators reset before any band of the new page renders.
        for (Accumulator& a : m_accumulators) {
            if (a.resetLevel == pageReset)
                a.reset();
        }
        // The title prints only on the first page. The column header repeats only while rows are
        // being laid out; its first copy comes from beginMaster.
        if (m_model.pages.size() == 1 && m_title) {
            place(*m_title, m_report->page.marginLeft);
        }
        if (m_pageHeader) {
            place(*m_pageHeader, m_report->page.marginLeft);
        }
        if (m_inData && m_columnHeader) {
            place(*m_columnHeader, m_report->page.marginLeft);
        }
        // m_pageTop is where the page's rows start. The break checks require m_y to be below it,
        // so a page is never left without a row.
        m_pageTop = m_y;
    }

    // The footer is placed at dataBottom, and m_y is restored afterwards, because end() and
    // newPage still need the flow position.
    void finishPage() {
        if (m_pageFooter) {
            const double saved = m_y;
            m_y = dataBottom();
            place(*m_pageFooter, m_report->page.marginLeft);
            m_y = saved;
        }
        // The progress callback gets the number of pages so far. Returning false throws
        // ReportCancelled, which ends the run.
        if (m_progress && !m_progress(int(m_model.pages.size()))) {
            throw ReportCancelled();
        }
    }

    void newPage() {
        // Closing an open label line first means the next label starts in the first column of the
        // new page.
        closeColumns();
        finishPage();
        startPage();
    }

    // Renders a band's objects relative to the band; gives the band's height.
    double render(const CompiledBand& band, std::vector<PageItem>& items) const {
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
                // Only non-empty text grows its box, and it never shrinks below the box height set
                // in the template.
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
                // A single expression is evaluated directly, so its value is converted to bool
                // without first being formatted as text.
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

    QImage pictureOf(const CompiledObject& compiled, const Band& band) const {
        const Expression* e = compiled.text.single();
        const QVariant value = e ? e->evaluate(*this) : QVariant(compiled.text.render(*this, {}));
        const ReportObject& object = *compiled.object;
        // A byte-array value is decoded as image data; any other value is taken as a file path. An
        // empty path gives a null image and no error.
        if (value.typeId() == QMetaType::QByteArray) {
            return m_pictures.fromBytes(value.toByteArray(), object.box.size(),
                                        objectLabel(object, band));
        }
        const QString path = value.toString();
        return path.isEmpty()
                   ? QImage()
                   : m_pictures.fromFile(path, object.box.size(), objectLabel(object, band));
    }

    // Boxes are moved to page coordinates. Text holding the total-pages mark is recorded by page
    // index and item index; those indices stay valid because items are only ever appended.
    void emitItems(std::vector<PageItem>& items, double x, double y) {
        Page& page = m_model.pages.back();
        for (PageItem& item : items) {
            item.box.translate(x, y);
            if (item.object->kind == ObjectKind::Text && item.text.contains(totalPagesMark)) {
                m_deferred.emplace_back(m_model.pages.size() - 1, page.items.size());
            }
            page.items.push_back(std::move(item));
        }
        items.clear();
    }

    // Places a band at the current position without looking at the space left.
    void place(const CompiledBand& band, double x) {
        const double height = render(band, m_items);
        emitItems(m_items, x, m_y);
        m_y += height;
    }

    // Places a band in the flow: on a new page when it does not fit on this one.
    void emitBand(const CompiledBand& band) {
        // Closing an open label line first makes this band start below the tallest label of that
        // line.
        closeColumns();
        // startNewPage only breaks when a row already sits on the page, so it never produces a
        // page with only headers.
        if (band.band->startNewPage && m_y > m_pageTop) {
            newPage();
        }
        double height = render(band, m_items);
        // A band that does not fit moves to a new page unless the page is still empty. A band
        // taller than an empty page is placed anyway and runs past dataBottom.
        if (m_y + height > dataBottom() && m_y > m_pageTop) {
            newPage();
            height = render(band, m_items); // [Page#] of the new page
        }
        emitItems(m_items, m_report->page.marginLeft, m_y);
        m_y += height;
    }

    // An empty copies expression prints the row once.
    int copiesOf(const CompiledBand& band) const {
        return band.copies.isEmpty()
                   ? 1
                   : copiesFromValue(band.copies.evaluate(*this), bandLabel(*band.band));
    }

    void emitMasterRow(const CompiledBand& band) {
        const int copies = copiesOf(band);
        const int columns = band.band->columns;
        // In one column, each copy flows as its own band followed by rowGap.
        if (columns <= 1) {
            for (int i = 0; i < copies; ++i) {
                emitBand(band);
                m_y += band.band->rowGap;
            }
            return;
        }
        const double gap = band.band->columnGap;
        // For example, with a printable width of 190, 3 columns and a gap of 5, each column is
        // (190 - 10) / 3 = 60, and the columns start at offsets 0, 65 and 130 from the left
        // margin. The items are not resized to this width.
        const double columnWidth = (printableWidth() - (columns - 1) * gap) / columns;
        for (int i = 0; i < copies; ++i) {
            double height = render(band, m_items);
            // Page breaks are decided only when a line is opened at column 0. The rest of the line
            // shares m_rowTop. startNewPage applies only to the row's first copy.
            if (m_column == 0) {
                if (band.band->startNewPage && m_y > m_pageTop && i == 0) {
                    newPage();
                }
                if (m_y + height > dataBottom() && m_y > m_pageTop) {
                    newPage();
                    height = render(band, m_items);
                }
                m_rowTop = m_y;
                m_rowHeight = 0;
            }
            emitItems(m_items, m_report->page.marginLeft + m_column * (columnWidth + gap),
                      m_rowTop);
            // The line is as tall as its tallest label. m_y follows the line's bottom, while the
            // gap is added once, when the line closes.
            m_rowHeight = std::max(m_rowHeight, height);
            m_rowGap = band.band->rowGap;
            m_y = m_rowTop + m_rowHeight;
            if (++m_column == columns) {
                closeColumns();
            }
        }
    }

    // Adds the row gap once per line and resets the column. It does nothing when no line is open.
    void closeColumns() {
        if (m_column > 0) {
            m_y = m_rowTop + m_rowHeight + m_rowGap;
            m_column = 0;
        }
    }

    void accumulate(Target target) {
        for (Accumulator& a : m_accumulators) {
            if (a.target != target)
                continue;
            // Count counts every row of its target, whatever its argument's value.
            if (a.call->function == AggregateCall::Function::Count) {
                ++a.count;
                continue;
            }
            const QVariant value = Expression::evaluate(*a.call->argument, *this);
            // Other functions skip null and invalid values. A value that is not a number still
            // counts, but adds nothing to the sum.
            if (value.isNull() || !value.isValid())
                continue;
            bool numeric = false;
            const double n = toNumber(value, &numeric);
            if (numeric)
                a.sum += n;
            ++a.count;
            const QVariant kept = numeric ? QVariant(n) : value;
            // The comparison follows the type of the value being added: numbers compare
            // numerically, other values as text.
            auto less = [numeric](const QVariant& x, const QVariant& y) {
                return numeric ? toNumber(x) < toNumber(y) : x.toString() < y.toString();
            };
            if (!a.min.isValid() || less(kept, a.min))
                a.min = kept;
            if (!a.max.isValid() || less(a.max, kept))
                a.max = kept;
        }
    }

    // Runs from fromLevel inward. Each level's accumulators reset just before its header prints,
    // and the header prints before any row of the new group is accumulated.
    void startGroups(int fromLevel, int row) {
        for (int level = fromLevel; level < int(m_groupHeaders.size()); ++level) {
            for (Accumulator& a : m_accumulators) {
                if (a.resetLevel == level)
                    a.reset();
            }
            const CompiledBand& header = *m_groupHeaders[std::size_t(level)];
            if (header.band->keepTogether && m_y > m_pageTop) {
                // A group that fits on a page but not in what is left of this one starts
                // on the next; a longer one breaks like any rows.
                const double height = groupHeight(level, row);
                // For example, with dataBottom 280, m_y 200, m_pageTop 30 and a group 100 high:
                // 300 exceeds 280 and 130 fits, so the group moves to a new page. A group 300 high
                // gives 330 and does not move, because it would break on any page.
                if (m_y + height > dataBottom() && m_pageTop + height <= dataBottom())
                    newPage();
            }
            emitBand(header);
        }
    }

    // The height the group of `level` starting at `row` prints at: its headers, its rows
    // with their copies and details, the inner groups' headers and footers, and its
    // footers; rows side by side (labels) by their lines. The rows are read ahead and the
    // readers put back on `row`.
    double groupHeight(int level, int row) {
        RowReader* reader = readerOf(*m_master);
        if (!reader)
            return 0;
        const int columns = std::max(1, m_master->band->columns);
        const double rowGap = m_master->band->rowGap;
        int column = 0;        // of the next label in the current line
        double lineHeight = 0; // the tallest label of the current line
        // Gives the open line's height plus rowGap, or 0 when no label is open. For example, with
        // 3 columns and 5 copies 20 high with a gap of 2, the third copy adds 22, and the two left
        // over add another 22 when the line closes.
        const auto closeLine = [&] {
            if (column == 0)
                return 0.0;
            column = 0;
            return std::exchange(lineHeight, 0.0) + rowGap;
        };
        RowReader* detail = m_detail ? readerOf(*m_detail) : nullptr;
        const int line = m_line;
        const auto groups = int(m_groupHeaders.size());
        const auto keysAt = [&] {
            std::vector<QVariant> keys;
            for (int l = 0; l < groups; ++l)
                keys.push_back(m_groupHeaders[std::size_t(l)]->condition.evaluate(*this));
            return keys;
        };
        const auto footers = [&](int downTo) {
            double sum = 0;
            for (int l = groups - 1; l >= downTo; --l)
                if (m_groupFooters[std::size_t(l)])
                    sum += render(*m_groupFooters[std::size_t(l)], m_measured);
            return sum;
        };
        double height = 0;
        for (int l = level; l < groups; ++l)
            height += render(*m_groupHeaders[std::size_t(l)], m_measured);
        std::vector<QVariant> keys = keysAt();
        int r = row;
        for (;;) {
            m_line = r + 1;
            const double rowHeight = render(*m_master, m_measured);
            const int copies = copiesOf(*m_master);
            if (columns == 1) {
                // In one column each copy adds its height plus the gap, as emitMasterRow does.
                height += copies * (rowHeight + rowGap);
            } else {
                for (int i = 0; i < copies; ++i) {
                    lineHeight = std::max(lineHeight, rowHeight);
                    if (++column == columns)
                        height += closeLine();
                }
            }
            // emitBand closes the label line before any detail, so the measure closes it too. The
            // master reader is set up as in detailRow before the details are read.
            if (detail) {
                height += closeLine();
                reader->moveSourceToPosition();
                for (int d = 0; detail->seek(d); ++d) {
                    m_line = d + 1;
                    height += render(*m_detail, m_measured);
                }
            }
            if (!reader->seek(r + 1))
                break;
            const std::vector<QVariant> next = keysAt();
            // changed becomes the outermost level whose key differs from the previous row, or the
            // number of levels when none differs. A change at this level or an outer one ends the
            // group.
            int changed = groups;
            for (int l = 0; l < groups && changed == groups; ++l)
                if (next[std::size_t(l)] != keys[std::size_t(l)])
                    changed = l;
            if (changed <= level)
                break;
            if (changed < groups) {
                // an inner group ends and the next begins inside this one
                height += closeLine();
                // Inner footers are measured on the last row of the inner group, as endGroups
                // prints them, and the new inner headers on the row that follows.
                reader->seek(r);
                height += footers(changed);
                reader->seek(r + 1);
                for (int l = changed; l < groups; ++l)
                    height += render(*m_groupHeaders[std::size_t(l)], m_measured);
            }
            keys = next;
            ++r;
        }
        height += closeLine();
        // The group's own footers are measured on its last row, r. The reader then returns to row,
        // and the detail reader is set up again from it.
        reader->seek(r);
        height += footers(level);
        reader->seek(row);
        if (detail)
            reader->moveSourceToPosition();
        m_line = line;
        return height;
    }

    // Prints from the innermost level out to downToLevel; levels without a footer are skipped.
    void endGroups(int downToLevel) {
        for (int level = int(m_groupFooters.size()) - 1; level >= downToLevel; --level) {
            if (m_groupFooters[std::size_t(level)]) {
                emitBand(*m_groupFooters[std::size_t(level)]);
            }
        }
    }

    // The summary flows like any band and may open a new page. The total is known only after the
    // last page closes. For example, with 7 pages every recorded total-pages mark becomes "7".
    void end() {
        closeColumns();
        if (m_summary) {
            emitBand(*m_summary);
        }
        finishPage();
        const QString total = QString::number(m_model.pages.size());
        for (const auto& [pageIndex, itemIndex] : m_deferred) {
            QString& text = m_model.pages[pageIndex].items[itemIndex].text;
            text.replace(totalPagesMark, total);
        }
        m_phase = Phase::Done;
    }

    // Positions the main dataset on its first row; false when it has none.
    bool beginMaster() {
        // A master band without a dataset is laid out once, with no reader. A bound dataset
        // without rows returns false, so neither the column header nor any row prints.
        m_reader = readerOf(*m_master);
        m_rowless = m_master->band->dataset.isEmpty();
        if (!m_rowless && (!m_reader || !m_reader->seek(0))) {
            return false;
        }
        // m_inData is set before the column header is placed, so each page started from here on
        // repeats the header.
        m_inData = true;
        if (m_columnHeader) {
            emitBand(*m_columnHeader);
        }
        m_detailReader = m_detail ? readerOf(*m_detail) : nullptr;
        m_row = 0;
        return true;
    }

    // One row of the main dataset: the footers of the groups it ends, the headers of those
    // it starts, the row and its details; after the last row the closing footers.
    void masterRow() {
        RowReader* reader = m_reader;
        RowReader* detail = m_detailReader;
        const int row = m_row;
        // Row 0 starts every group. On later rows, changed stays at the number of levels unless
        // some key differs, and then it is the outermost level that differs.
        int changed = row == 0 ? 0 : int(m_groupHeaders.size());
        std::vector<QVariant> keys(m_groupHeaders.size());
        for (std::size_t level = 0; level < m_groupHeaders.size(); ++level) {
            keys[level] = m_groupHeaders[level]->condition.evaluate(*this);
            if (row > 0 && changed == int(m_groupHeaders.size()) && keys[level] != m_keys[level]) {
                changed = int(level);
            }
        }
        if (row > 0 && changed < int(m_groupHeaders.size())) {
            // The footers print with the reader on the previous row, so they show that group's
            // last row and its totals, which do not yet include the new row.
            reader->seek(row - 1); // footers show the group's last row
            endGroups(changed);
            reader->seek(row);
        }
        m_keys = keys;
        // When no key changed, changed equals the number of levels and no header prints.
        startGroups(changed, row);
        // Line# counts from 1. The row prints before it is accumulated, so an aggregate in the
        // master row shows the totals of the rows before it.
        m_line = row + 1;
        emitMasterRow(*m_master);
        accumulate(Target::Master);
        // Without a bound reader for the detail band, the row has no details and the run moves
        // straight on.
        if (m_detail && detail) {
            m_detailRow = 0;
            m_phase = Phase::Details; // a detail row a step: a long document comes in pages too
            return;
        }
        nextMasterRow();
    }

    // A row of the detail band; after the last, on to the next row of the main dataset.
    void detailRow() {
        // Runs on every detail step before the detail reader is read, so the details follow the
        // current master row.
        if (m_reader)
            m_reader->moveSourceToPosition(); // the details are those of the main row
        // Detail rows restart at 0 for each master row, and Line# numbers them from 1 within that
        // row.
        if (m_detailReader->seek(m_detailRow)) {
            m_line = m_detailRow + 1;
            emitBand(*m_detail);
            accumulate(Target::Detail);
            ++m_detailRow;
            return;
        }
        m_phase = Phase::Rows;
        nextMasterRow();
    }

    // Moves to the main dataset's next row; after the last, the closing footers.
    void nextMasterRow() {
        const int row = m_row;
        // A master band without a dataset has a single row, so it goes straight to the closing
        // footers.
        if (!m_rowless && m_reader->seek(row + 1)) {
            ++m_row;
            return;
        }
        // The reader returns to the last row and Line# to its number, so the closing footers show
        // the last row's values.
        if (m_reader && !m_rowless)
            m_reader->seek(row);
        m_line = row + 1;
        endGroups(0);
        // Leaving data mode keeps a page opened by the summary from repeating the column header.
        m_inData = false;
        m_phase = Phase::End;
    }

    // Keyed by lowercased dataset name; the map is a copy taken in start.
    const QHash<QString, RowReader*> m_readers;
    const ReportRunner::VariableResolver m_resolver;
    NumberSettings m_numbers;
    QDateTime m_now;
    const ReportRunner::Progress m_progress;
    std::shared_ptr<const ReportTemplate> m_report;

    enum class Phase { Start, Rows, Details, End, Done };
    Phase m_phase = Phase::Start;
    RowReader* m_reader = nullptr;       // of the main data band
    RowReader* m_detailReader = nullptr; // of the detail band
    bool m_rowless = false;              // a main band without a dataset prints once
    int m_row = 0;                       // the main dataset's row the next step lays out
    int m_detailRow = 0;                 // the detail row the next step lays out

    // Template variables by lowercased name, parsed once in compile.
    std::unordered_map<QString, Expression> m_variables;
    // The band slots below point into this vector, so it must not change size after compile.
    std::vector<CompiledBand> m_bands;
    CompiledBand* m_title = nullptr;
    CompiledBand* m_pageHeader = nullptr;
    CompiledBand* m_columnHeader = nullptr;
    CompiledBand* m_master = nullptr;
    CompiledBand* m_detail = nullptr;
    CompiledBand* m_pageFooter = nullptr;
    CompiledBand* m_summary = nullptr;
    std::vector<CompiledBand*> m_groupHeaders;
    std::vector<CompiledBand*> m_groupFooters; // by level, may hold null
    // Group keys of the last master row laid out, by level.
    std::vector<QVariant> m_keys;
    std::vector<Accumulator> m_accumulators;
    // Index into m_accumulators for each aggregate call, keyed by its address.
    std::unordered_map<const AggregateCall*, std::size_t> m_accumulatorOf;

    PageModel m_model;
    // Page index and item index of each text that waits for the total page count.
    std::vector<std::pair<std::size_t, std::size_t>> m_deferred;
    // Scratch buffer that render fills and emitItems empties, reused for every band.
    std::vector<PageItem> m_items;
    mutable PictureLoader m_pictures; // filled as rows are laid out
    double m_y = 0;
    // Kept apart from m_items, so measuring a group never reuses the buffer that flowing bands
    // fill.
    std::vector<PageItem> m_measured; // bands rendered only to be measured
    double m_pageTop = 0;
    bool m_inData = false;
    int m_line = 0;
    // Column of the next label in the open line; 0 means no line is open.
    int m_column = 0;
    // Top of the open label line. m_rowHeight is its tallest label so far, and m_rowGap is the gap
    // closeColumns adds below it.
    double m_rowTop = 0;
    double m_rowHeight = 0;
    double m_rowGap = 0;
    mutable int m_depth = 0;
};

ReportLayout::~ReportLayout() = default;

// Forwards one step; returns false once the report is complete.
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

// Takes ownership of a reader and keeps it alive until the layout is destroyed.
void ReportLayout::keep(std::unique_ptr<RowReader> reader) {
    m_kept.push_back(std::move(reader));
}

// A null reader removes the binding. Names are lowercased, so dataset lookups ignore case.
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
    // The Layout takes a copy of the bindings, so bind calls made after start do not affect it.
    // Template and field errors throw here, from the Layout's constructor.
    std::unique_ptr<ReportLayout> layout(new ReportLayout);
    layout->m_layout = std::make_unique<Layout>(m_readers, m_resolver, m_numbers, m_now, m_progress,
                                                std::move(report));
    return layout;
}

// Steps until the report is complete and then moves the model out. ReportError and ReportCancelled
// pass to the caller.
PageModel ReportRunner::run(std::shared_ptr<const ReportTemplate> report) const {
    const std::unique_ptr<ReportLayout> layout = start(std::move(report));
    while (layout->step()) {
    }
    return layout->takeModel();
}

} // namespace reports
