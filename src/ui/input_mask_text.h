#pragma once

#include <QString>
#include <QVariant>

namespace ui {

// What a field stores for text typed through an input mask, and back. The mask's literals
// (the parentheses and dash of "(532)555-0104") are stored with what was typed, and a
// position left blank - shown as the mask's blank character, "_" in "(000)999-9999;_" -
// is stored as a blank, so every stored value has the shape of the mask and the typed
// characters keep their positions.

// The stored value for the masked editor's display text: the text with a blank for each
// blank position, or NULL when not a single position was typed.
QVariant maskedStoredValue(const QString& displayText, const QString& inputMask);

// The text to give the masked editor for a stored value: stored blanks in typed positions
// become the mask's blank character again. NULL gives an empty editor.
QString maskedEditorText(const QVariant& stored, const QString& inputMask);

} // namespace ui
