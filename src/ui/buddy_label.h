#pragma once

class QLabel;
class QString;
class QWidget;

namespace ui {

// A caption for an editor: its mnemonic (an "&" in the text) moves the focus to the editor.
QLabel* buddyLabel(const QString& text, QWidget* buddy, QWidget* parent);

} // namespace ui
