#pragma once

#include "ui/field_link.h"

#include <QLineEdit>

namespace ui {

// A one-line editor with an input mask (QLineEdit::setInputMask), bound to a text field of
// a dataset's current row. The field stores the mask's literals with what was typed and a
// blank for each position left blank (see input_mask_text.h); every keystroke is written
// at once, and an editor without a single typed position stores NULL.
class DbMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DbMaskEdit(QWidget* parent = nullptr);

    void bind(db::Dataset& dataset, const QString& field);
    FieldLink& link() { return m_link; }

    // Read-only for screens that only show a record; hides QLineEdit::setReadOnly, whose
    // look follows whether a change could be written at all.
    void setReadOnly(bool on) { m_link.setReadOnly(on); }

    // What the field would store for the editor's text as it stands.
    QVariant storedValue() const;

private:
    void showValue();

    FieldLink m_link;
};

} // namespace ui
