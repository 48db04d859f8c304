/*
 * Holds one mark and one date reader per ReportSource in a static array shared by all callers.
 * setMarked() flips the mark, a DateFilterRegistration installs the reader for its lifetime, and
 * reportVariable() turns the deciding screen's dates into text.
 */
#include "reports/report_marks.h"

#include <array>

namespace reports {

namespace {

constexpr std::size_t sourceCount = 3;

struct Source {
    bool marked = false;
    DateFilterRegistration::Reader read;
};

std::array<Source, sourceCount>& sources() {
    static std::array<Source, sourceCount> all;
    return all;
}

Source& sourceOf(ReportSource source) {
    // The enum's value indexes the array, so every ReportSource must stay below sourceCount.
    return sources()[static_cast<std::size_t>(source)];
}

} // namespace

void setMarked(ReportSource source, bool marked) {
    sourceOf(source).marked = marked;
}

bool isMarked(ReportSource source) {
    return sourceOf(source).marked;
}

DateFilterRegistration::DateFilterRegistration(ReportSource source, Reader read)
    : m_source(source) {
    sourceOf(source).read = std::move(read);
}

DateFilterRegistration::~DateFilterRegistration() {
    Source& source = sourceOf(m_source);
    // Clearing the mark as well as the reader means a closed screen can never decide a date.
    source.read = nullptr;
    source.marked = false;
}

std::optional<QString> reportVariable(const QString& name) {
    const bool first = name.compare(QStringLiteral("Baslangic"), Qt::CaseInsensitive) == 0;
    const bool last = name.compare(QStringLiteral("Bitis"), Qt::CaseInsensitive) == 0;
    if (!first && !last)
        return std::nullopt;
    const Source* deciding = nullptr;
    // The loop has no break, so among the sources that are both marked and registered, the last in
    // array order decides.
    for (const Source& source : sources())
        if (source.marked && source.read)
            deciding = &source;
    if (!deciding)
        return std::nullopt;
    const auto [from, to] = deciding->read();
    const QDate date = first ? from : to;
    if (!date.isValid())
        return std::nullopt;
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace reports
