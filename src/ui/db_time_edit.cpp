/*
 * Sets the time editor's display format, using the program's time format when no format is given.
 */
#include "ui/db_time_edit.h"

#include "data/process_formats.h"

namespace ui {

DbTimeEdit::DbTimeEdit(QWidget* parent)
    : DbTimeEdit(data::timeFormat(), parent) {}

DbTimeEdit::DbTimeEdit(const QString& displayFormat, QWidget* parent)
    : DbDateTimeEdit(parent) {
    setDisplayFormat(displayFormat);
}

} // namespace ui
