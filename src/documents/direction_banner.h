#pragma once

#include "ui/field_link.h"

#include <QLabel>

namespace documents {

// The read-only banner above the lines that names the document's direction:
// "( Ürün Giriş İşlemi )" for 1, "( Ürün Çıkış İşlemi )" for 2, nothing otherwise. A
// receipt is drawn in a light colour, an issue in the normal text colour; it follows
// every change of GIRIS_CIKIS.
class DirectionBanner : public QLabel {
    Q_OBJECT
public:
    explicit DirectionBanner(QWidget* parent = nullptr);

    void bind(db::Dataset& dataset, const QString& field);

    // The colour a receipt's text is drawn in.
    static QColor receiptColour();

private:
    void showValue();

    ui::FieldLink m_link;
};

} // namespace documents
