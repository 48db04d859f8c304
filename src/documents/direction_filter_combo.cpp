/*
 * A combo that keeps a filter field and its selection in step through a FieldLink: link changes
 * redraw the choice, and user choices write the item's data back.
 */
#include "documents/direction_filter_combo.h"

#include <QScopedValueRollback>

namespace documents {

DirectionFilterCombo::DirectionFilterCombo(QWidget* parent)
    : QComboBox(parent) {
    addItem(QStringLiteral("Ürün Giriş"), 1);
    addItem(QStringLiteral("Ürün Çıkış"), 2);
    addItem(QStringLiteral("Tümü"), QVariant());
    connect(&m_link, &ui::FieldLink::valueChanged, this, &DirectionFilterCombo::showValue);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        // m_showing is set while showValue moves the selection, so a redraw is never written back
        // to the record as if the user had chosen it.
        if (m_showing || index < 0)
            return;
        // A refused write redraws the stored value, so the combo returns to what the record holds.
        if (!m_link.write(itemData(index)))
            showValue();
    });
    showValue();
}

void DirectionFilterCombo::bind(db::Dataset& dataset, const QString& field) {
    m_link.bind(&dataset, field);
}

void DirectionFilterCombo::showValue() {
    const QScopedValueRollback showing(m_showing, true);
    const QVariant value = m_link.value();
    bool number = false;
    const int direction = value.toInt(&number);
    // A null, non-numeric or unlisted value such as 3 gives -1 and falls to the last item, Tümü; 2
    // finds index 1.
    const int index = value.isNull() || !number ? -1 : findData(direction);
    setCurrentIndex(index < 0 ? count() - 1 : index);
}

} // namespace documents
