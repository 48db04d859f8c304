#include "ui/db_date_edit.h"

#include "data/process_formats.h"

namespace ui {

DbDateEdit::DbDateEdit(QWidget* parent)
    : DbDateTimeEdit(parent) {
    setDisplayFormat(data::dateFormat());
    setCalendarPopup(true);
}

} // namespace ui
