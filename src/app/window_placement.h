#pragma once

class QWidget;

namespace app {

// Moves a window to the middle of the desktop work area of its screen (the part not
// covered by task bars), as the fixed-size screens open.
void centerOnDesktop(QWidget& window);

// Places the main window over the whole work area with a fixed size: its frame, title bar
// included, fills the area, so that no edge lies past the screen (ui::fillWorkArea).
void coverDesktop(QWidget& window);

} // namespace app
