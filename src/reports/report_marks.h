#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace reports {

// The screens whose date filters a printed template shows through the report variables
// "Baslangic" and "Bitis", in the order in which they are consulted.
enum class ReportSource { StockStatus, MovementList, DocumentList };

// The report-source marks: the main window marks a screen just before it opens it from its
// menu; the screen's DateFilterRegistration clears the mark when the screen closes.
void setMarked(ReportSource source, bool marked);
bool isMarked(ReportSource source);

// While a screen is open it publishes how to read its two date filters (first and last;
// a null date is an empty editor). Destroying the registration - the screen closing -
// withdraws the reader and clears the screen's mark.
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

// "Baslangic" (first date) or "Bitis" (last date), without regard to letter case, of the
// marked open screens consulted in the order of ReportSource, the last marked one
// deciding; as text in the short date form dd.MM.yyyy. Nothing for other names, without a
// mark or when the deciding screen's date is empty.
std::optional<QString> reportVariable(const QString& name);

} // namespace reports
