#pragma once

class QWidget;

namespace app {

// Moves a window to the middle of the desktop work area of its screen (the part not
// covered by task bars), as the fixed-size screens open.
void centerOnDesktop(QWidget& window);

// Places the main window over the whole work area: at its top-left corner, one pixel
// wider and higher than the area, with a fixed size.
void coverDesktop(QWidget& window);

} // namespace app
