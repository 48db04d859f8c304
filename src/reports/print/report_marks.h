#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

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
// marked decides. The date is given in the short date form (dd.MM.yyyy). "Filtre" is the
// PrintedFilter in force. Nothing for any other name, when no open screen is marked, or
// when the deciding screen's date is empty.
std::optional<QString> reportVariable(const QString& name);

// What a printed list was filtered by, as its screen shows the filters, for the report
// variable "Filtre": the list's screen sets it around its print and design commands, so
// that the page says which rows it lists.
class PrintedFilter {
public:
    explicit PrintedFilter(const QString& text);
    ~PrintedFilter();
    PrintedFilter(const PrintedFilter&) = delete;
    PrintedFilter& operator=(const PrintedFilter&) = delete;

private:
    QString m_previous;
};

// A filter as its screen shows it: the editor's caption and what it holds.
struct ShownFilter {
    QString caption;
    QString value; // empty: the filter is not used
};

// What a filter editor shows: a line editor's text, a combo box's choice, a date editor's
// date (nothing while it is empty); "Tümü" (every direction) filters nothing.
QString shownText(const QWidget& editor);

// "Caption: value" of each filter in use, in the screen's order, separated by "; ".
QString filterLine(const std::vector<ShownFilter>& filters);
// Two date editors as they read: "01.02.2024 - 31.03.2024", or one side alone; empty when
// both are.
QString dateRangeText(const QString& first, const QString& last);

// reportVariable() as the report module asks for it: a variable without value is NULL and
// prints empty.
QVariant reportVariableValue(const QString& name);

} // namespace reports
