/*
 * Offers directions 1 and 2 bound to a field through a FieldLink. showValue mirrors the field into
 * the selection. A user's choice is written back, with m_showing keeping the two from feeding each
 * other.
 */
#include "documents/direction_combo.h"

#include <QScopeGuard>

#include <utility>

namespace documents {

DirectionCombo::DirectionCombo(QWidget* parent)
    : QComboBox(parent) {
    addItem(QStringLiteral("Ürün Giriş"), 1);
    addItem(QStringLiteral("Ürün Çıkış"), 2);
    // Nothing is selected until the field shows a value.
    setCurrentIndex(-1);
    connect(&m_link, &ui::FieldLink::valueChanged, this, &DirectionCombo::showValue);
    connect(this, &QComboBox::activated, this, [this](int index) {
        // activated comes only from the user, and index -1 means nothing is chosen.
        if (m_showing || index < 0)
            return;
        if (m_link.write(itemData(index)))
            emit directionChosen();
    });
}

void DirectionCombo::bind(db::Dataset& dataset, const QString& field) {
    m_link.bind(&dataset, field);
}

void DirectionCombo::showValue() {
    // The previous flag is restored rather than cleared, so a nested call leaves an outer one
    // guarded.
    const bool wasShowing = std::exchange(m_showing, true);
    const auto restore = qScopeGuard([&] { m_showing = wasShowing; });
    const QVariant value = m_link.value();
    bool number = false;
    const qlonglong direction = value.toLongLong(&number);
    // A value such as 3 is not found in the items and leaves the combo with no choice.
    setCurrentIndex(value.isNull() || !number ? -1 : findData(int(direction)));
}

} // namespace documents
