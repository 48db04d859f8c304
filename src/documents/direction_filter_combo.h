#pragma once

#include "ui/field_link.h"

#include <QComboBox>

namespace documents {

// "Giriş/Çıkış" of a list's filter: "Ürün Giriş" (1), "Ürün Çıkış" (2) or "Tümü" (empty,
// every direction), bound to the filter record's field. An empty field shows "Tümü".
class DirectionFilterCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DirectionFilterCombo(QWidget* parent = nullptr);

    void bind(db::Dataset& dataset, const QString& field);
    ui::FieldLink& link() { return m_link; }

private:
    void showValue();

    ui::FieldLink m_link;
    bool m_showing = false;
};

} // namespace documents
