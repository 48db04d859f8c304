/*
 * Keeps process-wide state for the report variables: a mark and a date reader for each report
 * source, and the printed filter text. DateFilterRegistration and PrintedFilter each install a
 * value and restore the previous one on destruction, so nested instances must end in reverse
 * order. reportVariable reads this state when a template asks for a variable. shownText,
 * filterLine and dateRangeText build the filter text that screens pass to PrintedFilter.
 */
#include "reports/print/report_marks.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QStringList>

#include <array>
#include <cstddef>

namespace reports {

namespace {

// Must equal the number of ReportSource enumerators, because stateOf indexes by the enum value
// without a bounds check.
constexpr std::size_t sourceCount = 3;

struct SourceState {
    bool marked = false;
    DateFilterRegistration::Reader read;
};

// One user-interface thread reads and writes these.
std::array<SourceState, sourceCount>& sources() {
    // A function-local static is built on first use, so no other translation unit can reach it
    // before it exists.
    static std::array<SourceState, sourceCount> states;
    return states;
}

SourceState& stateOf(ReportSource source) {
    return sources()[static_cast<std::size_t>(source)];
}

QString& printedFilter() {
    static QString text;
    return text;
}

} // namespace

void setMarked(ReportSource source, bool marked) {
    stateOf(source).marked = marked;
}

bool isMarked(ReportSource source) {
    return stateOf(source).marked;
}

DateFilterRegistration::DateFilterRegistration(ReportSource source, Reader read)
    : m_source(source)
    , m_previous(std::move(stateOf(source).read)) {
    stateOf(source).read = std::move(read);
}

DateFilterRegistration::~DateFilterRegistration() {
    SourceState& state = stateOf(m_source);
    state.read = std::move(m_previous);
    // The mark is cleared even when an earlier registration's reader is restored.
    state.marked = false;
}

PrintedFilter::PrintedFilter(const QString& text)
    : m_previous(std::exchange(printedFilter(), text)) {}

PrintedFilter::~PrintedFilter() {
    printedFilter() = m_previous;
}

QString shownText(const QWidget& editor) {
    QString text;
    if (const auto* line = qobject_cast<const QLineEdit*>(&editor))
        text = line->text();
    else if (const auto* combo = qobject_cast<const QComboBox*>(&editor))
        text = combo->currentText();
    else if (const auto* date = qobject_cast<const QDateTimeEdit*>(&editor))
        text = date->text(); // an empty editor shows a blank
    text = text.trimmed();
    // The text is trimmed before the comparison with "Tümü", and the comparison is case-sensitive.
    return text == QStringLiteral("Tümü") ? QString() : text;
}

QString filterLine(const std::vector<ShownFilter>& filters) {
    QStringList used;
    for (const ShownFilter& filter : filters) {
        const QString value = filter.value.trimmed();
        if (!value.isEmpty())
            used << filter.caption.trimmed() + QStringLiteral(": ") + value;
    }
    return used.join(QStringLiteral("; "));
}

QString dateRangeText(const QString& first, const QString& last) {
    const QString from = first.trimmed();
    const QString to = last.trimmed();
    // With one side empty, only the other side is returned: ("01.02.2024", "") gives "01.02.2024".
    // Two empty sides give "".
    if (from.isEmpty() || to.isEmpty())
        return from + to;
    return from + QStringLiteral(" - ") + to;
}

std::optional<QString> reportVariable(const QString& name) {
    if (name.compare(QStringLiteral("Filtre"), Qt::CaseInsensitive) == 0)
        return printedFilter().isEmpty() ? std::nullopt : std::optional(printedFilter());
    const bool first = name.compare(QStringLiteral("Baslangic"), Qt::CaseInsensitive) == 0;
    const bool last = name.compare(QStringLiteral("Bitis"), Qt::CaseInsensitive) == 0;
    if (!first && !last)
        return std::nullopt;
    // Each marked screen overwrites what an earlier one gave, an empty date included.
    std::optional<QString> value;
    // Sources are visited in enum order and the last marked source with a reader wins. Example:
    // StockStatus gives 01.02.2024 and DocumentList has an empty first date; Baslangic then yields
    // nullopt.
    for (const SourceState& state : sources()) {
        if (!state.marked || !state.read)
            continue;
        const auto [from, to] = state.read();
        const QDate date = first ? from : to;
        value = date.isValid() ? std::optional(date.toString(QStringLiteral("dd.MM.yyyy")))
                               : std::nullopt;
    }
    return value;
}

QVariant reportVariableValue(const QString& name) {
    const std::optional<QString> value = reportVariable(name);
    return value ? QVariant(*value) : QVariant();
}

} // namespace reports
