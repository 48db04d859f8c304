#pragma once

#include "ui/field_link.h"

#include <QComboBox>

namespace app {

// "Eksi stok :" of the settings screen: what saving a document that takes a warehouse below
// zero does, as a choice of "İzin ver" (0), "Uyar" (1) and "İzin verme" (2) bound to
// TANIMLAR.EKSI_STOK. A choice is written at once; an empty value shows "İzin ver", the
// rule it stands for.
class NegativeStockCombo : public QComboBox {
    Q_OBJECT
public:
    explicit NegativeStockCombo(QWidget* parent = nullptr);

    void bind(db::Dataset& dataset, const QString& field);

private:
    void showValue();

    ui::FieldLink m_link;
    bool m_showing = false;
};

} // namespace app
