#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace reports {

// The screens whose date filters a report can be asked for.
enum class ReportSource { StockStatus, MovementList, DocumentList };

// The main window marks a screen before opening it from its menu; the screen's closing
// clears the mark again.
void setMarked(ReportSource source, bool marked);
bool isMarked(ReportSource source);

// While open, a screen publishes how to read its two date filters (first and last date).
// The registration unregisters on destruction and clears the screen's mark: the screen
// closing.
class DateFilterRegistration {
public:
    using Reader = std::function<std::pair<QDate, QDate>()>;

    DateFilterRegistration(ReportSource source, Reader read);
    ~DateFilterRegistration();
    DateFilterRegistration(const DateFilterRegistration&) = delete;
    DateFilterRegistration& operator=(const DateFilterRegistration&) = delete;

private:
    ReportSource m_source;
};

// The report variables "Baslangic" and "Bitis" (letter case ignored): the first or the last
// date of the marked screen's filter, the marks taken in the order stock status report,
// movement list, document list, the last marked one winning; as text in the short date
// form dd.MM.yyyy. Nothing for another name, with no screen marked or an empty date.
std::optional<QString> reportVariable(const QString& name);

} // namespace reports
