/*
 * Shows the direction held in a bound field as centred bold text. A read-only FieldLink calls
 * showValue on every change, and showValue picks the text and the text colour.
 */
#include "documents/direction_banner.h"

#include <QPalette>

namespace documents {

DirectionBanner::DirectionBanner(QWidget* parent)
    : QLabel(parent) {
    // The banner only displays; it never writes the field.
    m_link.setReadOnly(true);
    setAlignment(Qt::AlignCenter);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    connect(&m_link, &ui::FieldLink::valueChanged, this, &DirectionBanner::showValue);
}

void DirectionBanner::bind(db::Dataset& dataset, const QString& field) {
    m_link.bind(&dataset, field);
}

QColor DirectionBanner::receiptColour() {
    return QColor(0xA0, 0xA0, 0xA4);
}

void DirectionBanner::showValue() {
    const QVariant value = m_link.value();
    // A null value counts as 0, which shows no text.
    const qlonglong direction = value.isNull() ? 0 : value.toLongLong();
    QPalette colours = palette();
    if (direction == 1) {
        setText(QStringLiteral("( Ürün Giriş İşlemi )"));
        colours.setColor(QPalette::WindowText, receiptColour());
    } else {
        setText(direction == 2 ? QStringLiteral("( Ürün Çıkış İşlemi )") : QString());
        // A default QPalette gives the application's normal text colour, so leaving a receipt
        // restores it.
        colours.setColor(QPalette::WindowText,
                         QPalette().color(QPalette::Active, QPalette::WindowText));
    }
    setPalette(colours);
}

} // namespace documents
