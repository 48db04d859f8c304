#pragma once

#include "ui/field_link.h"

#include <QTextEdit>

namespace ui {

// A rich-text editor bound to a text blob of a dataset's current row (a product's notes).
// What the user writes is stored as HTML, every change at once, and NULL when emptied; a
// field holding plain text (written by an import or by hand) is shown as that text.
class DbRichEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit DbRichEdit(QWidget* parent = nullptr);

    void bind(db::Dataset& dataset, const QString& field);
    FieldLink& link() { return m_link; }

    // Read-only for screens that only show a record; hides QTextEdit::setReadOnly, whose
    // look follows whether a change could be written at all.
    void setReadOnly(bool on) { m_link.setReadOnly(on); }

    // On a card where Enter moves to the next field, Enter and Tab leave the editor as in
    // every other field; Shift+Enter still starts a new line.
    void setEnterMovesFocus(bool on);
    bool enterMovesFocus() const { return m_enterMovesFocus; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showValue();

    FieldLink m_link;
    QString m_shown;        // the stored text the editor shows, to tell a new value apart
    bool m_showing = false; // setHtml also signals textChanged: that is no user change
    bool m_enterMovesFocus = false;
};

} // namespace ui
