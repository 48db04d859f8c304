#pragma once

#include "ui/field_link.h"

#include <QComboBox>
#include <QStringList>

namespace ui {

// A drop-down bound to one field of a dataset's current row, offering fixed items (the
// decimals "0".."6" of the settings screen). It shows the field's value whenever the row
// moves, changes or is re-read. Choosing an item writes it at once. When editable, the user
// may also type: the first keystroke brings the row into edit mode and the text is written
// on Enter or by commit(), which the screen calls before it posts; a text the field cannot
// hold (no number for a numeric field) raises the data layer's error there.
class DbComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DbComboBox(QWidget* parent = nullptr);

    void bind(db::Dataset* dataset, const QString& field);
    void setFixedItems(const QStringList& items);
    FieldLink& link() { return m_link; }

    // Writes the typed text when it differs from what the field holds; nothing to do for a
    // drop-down list, whose choices are written when made.
    void commit();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showValue();
    QString fieldText() const;

    FieldLink m_link;
    bool m_showing = false; // our own update of the text is no user change
};

} // namespace ui
