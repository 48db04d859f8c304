/*
 * Creates a parented QLabel whose mnemonic moves the focus to the given editor.
 */
#include "ui/buddy_label.h"

#include <QLabel>

namespace ui {

QLabel* buddyLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace ui
