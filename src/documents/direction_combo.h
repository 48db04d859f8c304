#pragma once

#include "ui/field_link.h"

#include <QComboBox>

namespace documents {

// "Giriş/Çıkış :": the document's direction as a choice of "Ürün Giriş" (1) and
// "Ürün Çıkış" (2), bound to GIRIS_CIKIS. A choice is written at once; a value that is
// neither shows no choice.
class DirectionCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DirectionCombo(QWidget* parent = nullptr);

    void bind(db::Dataset& dataset, const QString& field);
    ui::FieldLink& link() { return m_link; }

signals:
    // The user chose a direction and it was written to the header.
    void directionChosen();

private:
    void showValue();

    ui::FieldLink m_link;
    bool m_showing = false;
};

} // namespace documents
