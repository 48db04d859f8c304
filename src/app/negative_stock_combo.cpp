/*
 * Binds the combo to a dataset field through a FieldLink. A change of the field's value selects
 * the item with the matching rule number, and a user's choice writes that item's number back.
 * m_showing marks the time spent selecting, so the activation handler writes nothing then.
 */
#include "app/negative_stock_combo.h"

#include "data/document_settings.h"

#include <QScopeGuard>

#include <utility>

namespace app {

NegativeStockCombo::NegativeStockCombo(QWidget* parent)
    : QComboBox(parent) {
    for (const data::NegativeStock rule :
         {data::NegativeStock::Allow, data::NegativeStock::Warn, data::NegativeStock::Refuse})
        addItem(data::negativeStockText(rule), static_cast<int>(rule));
    connect(&m_link, &ui::FieldLink::valueChanged, this, &NegativeStockCombo::showValue);
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!m_showing && index >= 0)
            m_link.write(itemData(index));
    });
}

void NegativeStockCombo::bind(db::Dataset& dataset, const QString& field) {
    m_link.bind(&dataset, field);
}

void NegativeStockCombo::showValue() {
    // std::exchange keeps the earlier flag, so a nested call puts it back instead of clearing it.
    const bool wasShowing = std::exchange(m_showing, true);
    const auto restore = qScopeGuard([&] { m_showing = wasShowing; });
    setCurrentIndex(findData(static_cast<int>(data::negativeStockOf(m_link.value()))));
}

} // namespace app
