#pragma once

#include "ui/db_date_time_edit.h"

namespace ui {

// A time-of-day editor bound to a time field: "HH:mm:ss", or the format given (a document's
// time shows "HH:mm"). Delete empties the field.
class DbTimeEdit : public DbDateTimeEdit {
    Q_OBJECT
public:
    explicit DbTimeEdit(QWidget* parent = nullptr);
    explicit DbTimeEdit(const QString& displayFormat, QWidget* parent = nullptr);
};

} // namespace ui
