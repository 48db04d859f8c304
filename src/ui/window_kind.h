#pragma once

class QDialog;

namespace ui {

// The title bars of the program's windows.
enum class WindowKind {
    // A title with only the close box: the close box and Esc close the window.
    CloseBox,
    // The same on a fixed border.
    FixedCloseBox,
    // A title without buttons: the window manager's close request and Esc are ignored,
    // the window is left through its own buttons only.
    NoCloseBox,
    // The same on a fixed border.
    FixedNoCloseBox,
};

// Sets the window's title-bar buttons and border; for the kinds without a close box it
// also makes the window ignore the close request and Esc.
void setWindowKind(QDialog& window, WindowKind kind);

} // namespace ui
