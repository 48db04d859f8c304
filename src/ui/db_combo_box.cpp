/*
 * Keeps a drop-down in step with one dataset field through its FieldLink: valueChanged redraws the
 * box, a chosen item is written at once, and typed text is written by commit() or on Enter. The
 * m_showing flag marks the box's own text changes.
 */
#include "ui/db_combo_box.h"

#include "db/dataset.h"

#include <QKeyEvent>
#include <QScopeGuard>

#include <utility>

namespace ui {

DbComboBox::DbComboBox(QWidget* parent)
    : QComboBox(parent) {
    // A typed text is a value for the field, never a new item of the list.
    setInsertPolicy(QComboBox::NoInsert);
    connect(&m_link, &FieldLink::valueChanged, this, &DbComboBox::showValue);
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            m_link.write(itemText(index));
    });
    // Only the user's typing puts the row into edit mode, because showValue() and setFixedItems()
    // set m_showing first.
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (!m_showing)
            m_link.beginEdit();
    });
}

void DbComboBox::bind(db::Dataset* dataset, const QString& field) {
    m_link.bind(dataset, field);
}

void DbComboBox::setFixedItems(const QStringList& items) {
    // Using exchange keeps the flag of an outer update, and the guard restores it on return.
    const bool wasShowing = std::exchange(m_showing, true);
    const auto restore = qScopeGuard([&] { m_showing = wasShowing; });
    clear();
    addItems(items);
    showValue();
}

QString DbComboBox::fieldText() const {
    const QVariant value = m_link.value();
    return value.isNull() ? QString() : value.toString();
}

void DbComboBox::showValue() {
    const bool wasShowing = std::exchange(m_showing, true);
    const auto restore = qScopeGuard([&] { m_showing = wasShowing; });
    const QString text = fieldText();
    // A value that is not among the items gives index -1, so no item is selected; an editable box
    // still shows the text.
    setCurrentIndex(findText(text));
    if (isEditable())
        setEditText(text);
}

void DbComboBox::commit() {
    if (isEditable() && currentText() != fieldText())
        m_link.write(currentText());
}

void DbComboBox::keyPressEvent(QKeyEvent* event) {
    if (isEditable() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        commit();
    QComboBox::keyPressEvent(event);
}

} // namespace ui
