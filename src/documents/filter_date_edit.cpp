#include "documents/filter_date_edit.h"

#include "ui/date_typing.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>

namespace documents {

FilterDateEdit::FilterDateEdit(QWidget* parent)
    : QDateEdit(parent) {
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
    // The lowest date stands for "no date" and shows as an empty editor; no document is
    // dated that early.
    setMinimumDate(emptyMark());
    setSpecialValueText(QStringLiteral(" "));
    setValue(QDate());
    ui::DateTyping::install(
        *this, {[this] { return value(); }, [this](const QDate& day) { setValue(day); }});
}

QDate FilterDateEdit::emptyMark() {
    return QDate(1900, 1, 1);
}

QDate FilterDateEdit::value() const {
    return date() == emptyMark() ? QDate() : date();
}

void FilterDateEdit::setValue(const QDate& date) {
    setDate(date.isValid() ? date : emptyMark());
}

void FilterDateEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        setValue(QDate());
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

void FilterDateEdit::mousePressEvent(QMouseEvent* event) {
    // The calendar of an empty editor opens on this month, not on the empty mark's.
    if (!value().isValid())
        calendarWidget()->setSelectedDate(QDate::currentDate());
    QDateEdit::mousePressEvent(event);
}

} // namespace documents
