#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>

namespace reports {

// The screens whose date filters a printed template can show through the report variables
// "Baslangic" and "Bitis", in the order in which they are consulted.
enum class ReportSource { StockStatus, MovementList, DocumentList };

// The report-source marks. The main window marks a screen just before it opens that screen
// from its menu; the screen's DateFilterRegistration clears the mark when the screen closes.
// A screen opened from another screen is not marked and delivers no dates.
void setMarked(ReportSource source, bool marked);
bool isMarked(ReportSource source);

// While a screen is open it publishes how to read its two date filters (first and last
// date; a null date is an empty editor). Destroying the registration - the screen closing -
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
    Reader m_previous; // a registration made before this one of the same screen
};

// The value of a report variable a template uses without defining it. "Baslangic" is the
// first and "Bitis" the last date filter of a marked, open screen, compared without regard
// to letter case; the screens are consulted in the order of ReportSource and the last one
// marked decides. The date is given in the short date form (dd.MM.yyyy). Nothing for any
// other name, when no open screen is marked, or when the deciding screen's date is empty.
std::optional<QString> reportVariable(const QString& name);

// reportVariable() as the report module asks for it: a variable without value is NULL and
// prints empty.
QVariant reportVariableValue(const QString& name);

} // namespace reports
