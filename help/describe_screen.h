#pragma once
// How the problem report names a screen: its name, size, place, resolution and pixel ratio.
// Start-up keeps the primary screen's description from before the interface scale applies.

#include <QString>

class QScreen;

namespace kelvora {

// "<name>: <w> x <h> at (<x>, <y>), logical DPI <l>, physical DPI <p>, pixel ratio <r>";
// "none" for a null screen.
QString describeScreen(const QScreen* screen);

} // namespace kelvora
