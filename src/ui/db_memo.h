#pragma once

#include "ui/field_link.h"

#include <QPlainTextEdit>

namespace ui {

// A multi-line plain text editor bound to a text blob or a long text field of a dataset's
// current row (notes, descriptions, addresses). Like the one-line editor it writes every
// change at once and stores NULL when emptied.
class DbMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DbMemo(QWidget* parent = nullptr);

    void bind(db::Dataset& dataset, const QString& field);
    FieldLink& link() { return m_link; }

    // Read-only for screens that only show a record; hides QPlainTextEdit::setReadOnly,
    // whose look follows whether a change could be written at all.
    void setReadOnly(bool on) { m_link.setReadOnly(on); }

private:
    void showValue();

    FieldLink m_link;
    bool m_showing = false; // setPlainText also signals textChanged: that is no user change
};

} // namespace ui
