#pragma once
// The settings the strategies' shared pipeline starts a calculation with.

#include "toolpath/core/root_settings.h"

#include "foundation/math/point2d.h"
#include "grid/bit_array.h"

#include <functional>

namespace kelvora {
class DoubleArray2D;
} // namespace kelvora

namespace kelvora::toolpath {

// What the pipeline takes from the operation, its part, cutter and machine at init. The
// operation fills it (readSettings); a test fills it by hand.
struct PipelineSettings {
    RootSettings root;
    bool useRoughingLayers = false;
    double roughingLayerHeight = 0.0; // mm between roughing layers
    double feedRate = 0.0;            // mm/min, rounded by the postprocessor
    int plungeRatePercent = 100;
    bool alwaysStayLow = false;
    bool neverStayLow = false;       // the user setting "NeverStayLow" of "Custom"
    double freeMovementHeight = 0.0; // mm above the material for links
    double materialTopZ = 0.0;
    bool checkColletCollision = false;
    Point2D areaOrigin;
    bool cutterIsConical = false;
    double cutterFlatWidth = 0.0;   // mm
    double cutterMaxDiameter = 0.0; // mm
    // The machine has a rotation axis and subdivides large angle steps.
    bool subdivideLargeAngles = false;
    // The operation's intermediate grid and its skipped cells; both not owned, may be null.
    const DoubleArray2D* grid = nullptr;
    const BitBooleanArray2D* skipMask = nullptr;
    // The tool tilt of a 3D operation on a part that uses the tilt option: its angle and the
    // rotated pivot (mm); an angle of 0 without tilt. The layer array carries them to NC output.
    double tiltAngleDeg = 0.0;
    double tiltPivotX = 0.0;
    double tiltPivotZ = 0.0;
    // With the collet check: keeps the holder contacts of the cells the toolpath passes over
    // (rows and columns of the grid above) and drops the rest. Empty: nothing to restrict.
    // A crosswise strategy's two passes share one: it restricts once both have reported.
    std::function<void(const BitBooleanArray2D& visited)> restrictHolderContacts;
    // Rotary strategies other than lines along X thin their movements near the axis: within
    // half this radius (mm; the material block's top) and by the operation's toolpath
    // subsampling. 0 leaves them as they are.
    double axisThinningDistance = 0.0;
    int axisThinningSubsampling = 0;
    // The postprocessor's Z output rounding; identity when empty.
    std::function<double(double)> roundZ;
};

} // namespace kelvora::toolpath
