#pragma once

#include "ui/field_link.h"

#include <QLineEdit>

namespace ui {

// A one-line text editor bound to a text field of a dataset's current row. Every keystroke
// is written to the row at once (the first one brings it into edit mode), so a save that
// posts the row never misses what was typed; an emptied editor stores NULL. The editor
// takes no more characters than the field holds.
class DbTextEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DbTextEdit(QWidget* parent = nullptr);

    void bind(db::Dataset& dataset, const QString& field);
    FieldLink& link() { return m_link; }

    // Read-only for screens that only show a record; hides QLineEdit::setReadOnly, whose
    // look follows whether a change could be written at all.
    void setReadOnly(bool on) { m_link.setReadOnly(on); }

private:
    void showValue();

    FieldLink m_link;
};

} // namespace ui
