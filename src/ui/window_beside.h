#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace ui {

// Where a window of frame size `wanted` goes so that `keep` (what it must not cover,
// in screen coordinates) stays in sight inside the work area `area`: in the largest free
// band beside, below, above or to the left of `keep`, shrunk to the band if need be but
// never below `minimum`. When no band is large enough, the spot of the preferred size (at
// most the work area's) that covers the least of `keep`. Returns the frame's rectangle.
QRect spotBeside(const QSize& wanted, const QSize& minimum, const QRect& keep, const QRect& area);

// Opens `window` (a picker over a document) beside `keep`, the global rectangle of what
// it adds to, as spotBeside() finds, when the window is shown. Once the user has moved or
// resized a window of the same `key`, the next one opens where that one was left.
void openBeside(QWidget& window, const QRect& keep, const QString& key);

} // namespace ui
