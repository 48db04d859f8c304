#pragma once

#include "ui/db_date_time_edit.h"

namespace ui {

// A date editor bound to a date field: "dd.MM.yyyy" with a calendar to choose from; a date
// is typed whole (ui::DateTyping).
class DbDateEdit : public DbDateTimeEdit {
    Q_OBJECT
public:
    explicit DbDateEdit(QWidget* parent = nullptr);
};

} // namespace ui
