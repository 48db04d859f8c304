#pragma once

#include "ui/field_link.h"

#include <QDateTimeEdit>

namespace ui {

// A date and time editor bound to a DATE, TIME or TIMESTAMP field of a dataset's current
// row, in the program's formats ("dd.MM.yyyy HH:mm:ss" unless another display format is
// set). Each valid date or time the user makes is written at once; the field keeps what
// the column holds (a date, a time of day or both).
//
// A field may be empty: NULL shows as an empty editor. Typing into it starts from today
// (from midnight in a time editor), so the sections fill in as usual; a step (arrow keys,
// wheel) gives that starting value itself. Delete empties the field again.
class DbDateTimeEdit : public QDateTimeEdit {
    Q_OBJECT
public:
    explicit DbDateTimeEdit(QWidget* parent = nullptr);

    void bind(db::Dataset& dataset, const QString& field);
    FieldLink& link() { return m_link; }

    // Read-only for screens that only show a record; hides QAbstractSpinBox::setReadOnly,
    // whose look follows whether a change could be written at all.
    void setReadOnly(bool on) { m_link.setReadOnly(on); }

    // Whether the editor shows an empty field.
    bool isNull() const { return m_null; }

    void stepBy(int steps) override;

protected:
    // A whole date typed (ui::DateTyping): the field is written at once, with the time
    // the editor holds (midnight in an empty field).
    void takeTypedDate(const QDate& day);

    // Tab and Shift+Tab go to the next or previous field, as in every other editor of the
    // program, never through the sections (which typing fills and the arrow keys reach);
    // Qt's own section stepping also never left an empty field.
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showValue();
    void startTyping();
    QDateTime startValue() const;
    QDateTime toEditorValue(const QVariant& value) const;
    QVariant storedValue() const;
    QTime shownTime() const;
    bool showsDate() const;
    bool onCalendarButton(const QPoint& position) const;

    FieldLink m_link;
    bool m_null = false;
    bool m_showing = false; // our own setDateTime is no user change
};

} // namespace ui
