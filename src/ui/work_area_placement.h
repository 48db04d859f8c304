#pragma once

class QWidget;

namespace ui {

// Places a fixed-size window so that its frame - the window manager's title bar and
// borders included - fills the desktop work area of its screen (the part not covered by
// task bars). Before the window is shown its frame is not known, so the window first takes
// the work area as its client size; it is measured again once shown and whenever the
// window manager reports the frame later, and shrinks and moves to fit. Placed again for
// the window's life whenever the work area or the frame changes.
void fillWorkArea(QWidget& window);

} // namespace ui
