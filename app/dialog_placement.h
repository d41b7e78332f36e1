#pragma once
// Where a small window goes so that it leaves an area of the screen free: beside the area
// (right, left, below, above, in that order) where it fits on the screen, else at the screen's
// corner that covers the least of the area.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace kelvora {

// frame: the window's size with its frame; avoided and screen in the same (global) coordinates.
// The top left corner of the frame.
QPoint placeBeside(const QSize& frame, const QRect& avoided, const QRect& screen);

} // namespace kelvora
