/*
 * Builds the whole about dialog in its constructor: a drawn picture on the left, a bold heading
 * and a two-column list of product and contact details beside it, a sunken rule below, and a close
 * button under that. The picture and the text column form a top row, and the rule and the button
 * row are stacked beneath it. The fixed size constraint makes the dialog take exactly the size its
 * contents ask for.
 */
#include "app/about_box.h"

#include "app/drawn_icons.h"
#include "ui/contact_info.h"
#include "ui/window_kind.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent) {
    // Setting object names here and on the heading, the list and the button lets findChild()
    // locate those widgets by a stable name. The window title is only the visible text.
    setObjectName(QStringLiteral("TFRMHAKKINDA"));
    setWindowTitle(QStringLiteral("Hakkında"));
    ui::setWindowKind(*this, ui::WindowKind::CloseBox);

    auto* picture = new QLabel(this);
    picture->setPixmap(aboutIcon().pixmap(64, 64));
    picture->setAlignment(Qt::AlignTop);

    auto* heading = new QLabel(QStringLiteral("Depo Stok Hakkında"), this);
    heading->setObjectName(QStringLiteral("baslik"));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    // Scaling the inherited point size keeps the heading in proportion to the user's font: a 9 pt
    // default becomes 11.7 pt.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    heading->setFont(headingFont);

    // A read-only property list: names on the left, values (each after ": ") on the right.
    auto* properties = new QFormLayout;
    properties->setObjectName(QStringLiteral("ozellikler"));
    properties->setLabelAlignment(Qt::AlignLeft);
    properties->setHorizontalSpacing(16);
    const QString rows[][2] = {
        {QStringLiteral("Ürün Adı"), QStringLiteral("Vizo Ruva Zaziviz Programı")},
        {QStringLiteral("Ürün Sürümü"), QStringLiteral("1.0.4")},
        {QStringLiteral("Telif Hakkı"), QStringLiteral("© Depo Stok. Tüm hakları saklıdır.")},
        {QStringLiteral("E-Mail"), ui::contactMailAddress()},
        {QStringLiteral("Web Adresi"), ui::contactWebAddress()},
        {QStringLiteral("Gsm No"), ui::contactMobileNumber()},
        {QStringLiteral("Telefon"), ui::contactTelephoneNumber()},
    };
    // Each pair becomes one form row. The value label gets the ": " prefix and can be selected
    // with the mouse, so an address or number can be copied; the name label stays plain.
    for (const auto& [name, value] : rows) {
        auto* valueLabel = new QLabel(QStringLiteral(": ") + value, this);
        valueLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        properties->addRow(new QLabel(name, this), valueLabel);
    }

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("kapat"));
    // As the default button it is pressed by Enter, and accept() closes the dialog with an
    // accepted result.
    kapat->setDefault(true);
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->addWidget(heading);
    text->addSpacing(8);
    text->addLayout(properties);

    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(text, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(kapat);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(line);
    layout->addLayout(buttons);
    // SetFixedSize holds the dialog at its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace app
