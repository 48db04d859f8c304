#pragma once

#include "data/number_format.h"
#include "ui/field_link.h"

#include <QLineEdit>
#include <QPointer>

namespace ui {

// A number editor bound to a numeric field of a dataset's current row. It shows the value
// through one of the shared number formats - its display format while the focus is
// elsewhere, its edit format while the user is in it - and draws again when that format
// changes, so a new decimals setting reaches every open screen. The value itself is never
// rounded by what is shown: 12,6 stays 12,6 behind a "13 ".
//
// The user types a number as it is written here ("1.234,5", "-0,5", "12,6"); the first
// keystroke brings the row into edit mode and the number is written, exactly, on Enter or
// when the focus leaves (or by commit()). A text that is no number raises the data layer's
// error, which the application shows; the field keeps its old value and the editor shows
// it again. An emptied editor stores NULL.
class DbNumberEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DbNumberEdit(QWidget* parent = nullptr);

    void bind(db::Dataset& dataset, const QString& field);
    FieldLink& link() { return m_link; }

    // The shared format to show the value with; not owned. Without one (a tax rate "shown
    // without a display format") the exact value is shown without grouping or padding.
    void setFormat(const data::NumberFormat* format);
    const data::NumberFormat* format() const { return m_format; }

    // Read-only for screens that only show a record; hides QLineEdit::setReadOnly, whose
    // look follows whether a change could be written at all.
    void setReadOnly(bool on) { m_link.setReadOnly(on); }

    // Writes what the user typed, if anything; throws db::Error for a text that is no
    // number. Screens that post without moving the focus call it first.
    void commit();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showValue();
    QString textFor(const QVariant& value) const;
    QVariant typedValue() const;

    FieldLink m_link;
    QPointer<const data::NumberFormat> m_format;
    QMetaObject::Connection m_formatConnection;
    bool m_typed = false; // the text is the user's, not yet written
};

} // namespace ui
