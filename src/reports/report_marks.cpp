#include "reports/report_marks.h"

#include <array>
#include <cstddef>

namespace reports {

namespace {

struct Mark {
    bool marked = false;
    DateFilterRegistration::Reader read;
};

constexpr std::array order{ReportSource::StockStatus, ReportSource::MovementList,
                           ReportSource::DocumentList};

std::array<Mark, order.size()>& marks() {
    static std::array<Mark, order.size()> all;
    return all;
}

Mark& markOf(ReportSource source) {
    return marks()[static_cast<std::size_t>(source)];
}

} // namespace

void setMarked(ReportSource source, bool marked) {
    markOf(source).marked = marked;
}

bool isMarked(ReportSource source) {
    return markOf(source).marked;
}

DateFilterRegistration::DateFilterRegistration(ReportSource source, Reader read)
    : m_source(source) {
    markOf(source).read = std::move(read);
}

DateFilterRegistration::~DateFilterRegistration() {
    Mark& mark = markOf(m_source);
    mark.read = nullptr;
    mark.marked = false;
}

std::optional<QString> reportVariable(const QString& name) {
    const bool first = name.compare(QStringLiteral("Baslangic"), Qt::CaseInsensitive) == 0;
    const bool last = name.compare(QStringLiteral("Bitis"), Qt::CaseInsensitive) == 0;
    if (!first && !last)
        return std::nullopt;
    std::optional<QDate> date;
    for (const ReportSource source : order) {
        const Mark& mark = markOf(source);
        if (!mark.marked)
            continue;
        date = QDate(); // a marked screen without its reader answers nothing
        if (mark.read) {
            const auto [from, to] = mark.read();
            date = first ? from : to;
        }
    }
    if (!date || !date->isValid())
        return std::nullopt;
    return date->toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace reports
