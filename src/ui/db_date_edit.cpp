/*
 * Sets the date format and calendar, and lets DateTyping read an empty field as a null date and
 * write a typed date through takeTypedDate().
 */
#include "ui/db_date_edit.h"

#include "data/process_formats.h"
#include "ui/date_typing.h"

namespace ui {

DbDateEdit::DbDateEdit(QWidget* parent)
    : DbDateTimeEdit(parent) {
    setDisplayFormat(data::dateFormat());
    setCalendarPopup(true);
    DateTyping::install(*this, {[this] { return isNull() ? QDate() : date(); },
                                [this](const QDate& day) { takeTypedDate(day); }});
}

} // namespace ui
