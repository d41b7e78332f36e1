/*
 * Compares layer heights with waterline distances, without any state. A mismatch needs several
 * layers, a positive distance, a height that is no multiple of it, and a change to either value.
 */
#include "dialogs/operation/waterline_layer_check.h"

#include <cmath>

namespace waterline {

namespace {

constexpr double kTolerance = 1e-4;

bool near(double a, double b)
{
    // The equality test also accepts two equal infinities, whose difference is not a number.
    return a == b || std::fabs(a - b) <= kTolerance;
}

} // namespace

bool isDistanceChanged(double storedDistance, double distance, bool inch)
{
    if (inch) {
        // 3 mm rounds to 0.1181 inch, so a dialog value of 2.99974 mm, also 0.1181 inch, counts as
        // unchanged. The limit lies just below one step of 0.0001.
        const double stored = std::floor(storedDistance / 25.4 * 10000.0 + 0.5) / 10000.0;
        return std::fabs(stored - distance / 25.4) > 9.9e-5;
    }
    return std::fabs(std::floor(storedDistance * 100.0 + 0.5) / 100.0 - distance) > 0.0099;
}

bool isLayerHeightMismatch(double layerHeight, double storedLayerHeight, double roughingDepth, double distance,
                           double storedDistance, bool inch)
{
    if (layerHeight > roughingDepth || near(layerHeight, roughingDepth))
        return false; // one layer only
    if (distance <= 0.0)
        return false;
    // A true multiple can leave a remainder just below the step (2.0 over 0.1 gives 0.0999...).
    const double r = std::fmod(layerHeight, distance);
    if (near(r, 0.0) || near(r, distance))
        return false;
    if (isDistanceChanged(storedDistance, distance, inch))
        return true;
    return !near(layerHeight, storedLayerHeight);
}

} // namespace waterline
