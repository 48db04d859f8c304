#pragma once

#include "ui/field_link.h"

#include <QCheckBox>

namespace ui {

// A check box bound to a yes/no field kept as text, as the user rights are: ticking writes
// "True", clearing writes "False", and only the exact text "True" (or a true boolean
// column) shows ticked, so that anything else - NULL, "true", "1" - grants nothing. A click
// or Space writes at once; the box then shows what the field holds.
class DbCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit DbCheckBox(QWidget* parent = nullptr);
    explicit DbCheckBox(const QString& text, QWidget* parent = nullptr);

    void bind(db::Dataset& dataset, const QString& field);
    FieldLink& link() { return m_link; }

    // Read-only for screens that only show a record: clicks change nothing.
    void setReadOnly(bool on) { m_link.setReadOnly(on); }
    bool isReadOnly() const { return m_link.isReadOnly(); }

protected:
    // The box never ticks itself: it writes the other value, and shows the field.
    void nextCheckState() override;

private:
    void showValue();

    FieldLink m_link;
};

} // namespace ui
