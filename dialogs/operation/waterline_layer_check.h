#pragma once
// Whether a waterline distance fits the roughing layers: each roughing layer should lie on a
// waterline. Lengths in mm.

namespace waterline {

// The distance differs from the stored one at the precision the user sees (hundredths of a mm,
// or ten-thousandths of an inch).
bool isDistanceChanged(double storedDistance, double distance, bool inch);

// layerHeight: the height in the dialog; storedLayerHeight: the operation's; roughingDepth: the
// depth the layers span. True when the layers do not fall on waterlines and the user changed
// either value.
bool isLayerHeightMismatch(double layerHeight, double storedLayerHeight, double roughingDepth, double distance,
                           double storedDistance, bool inch);

} // namespace waterline
